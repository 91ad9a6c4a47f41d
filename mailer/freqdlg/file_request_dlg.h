#pragma once
// CFileRequestDlg: "File requests". The systems with requests waiting in the outbound and the lines of each
// system's "files.req"; new requests for an address with its nodelist information; the imported file lists of
// remote systems; a request handed to the event manager; and the exchange with the external request tool.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "mailer/freqdlg/request_systems.h"
#include "platform/ui/dialog.h"
#include "platform/win/process.h"

namespace mailer {

// Opens the nodelist information of an address ("Info address"); the reader installs it. Without one the
// button does nothing.
void SetAddressInfoOpener(std::function<void(const std::string& address)> opener);

class CFileRequestDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 1,
        kHelp = 9,
        kImportFileList = 1016,
        kDeleteFileList = 1017,
        kRequests = 1036,
        kAdd = 1046,
        kDelete = 1047,
        kInfoAddress = 1048,
        kSchedule = 1049,
        kOtherLines = 1050,
        kPatternSearch = 1051,
        kNames = 1079,
        kInformation = 1080,
        kSystems = 1145,
        kAddress = 1147,
        kPassword = 1150,
        kFileLists = 1191,
        kExternalTool = 1427,
        kToolConfig = 1428,
        kSystemsLabel = 1300,
        kRequestsLabel = 1301,
        kAddressLabel = 1302,
        kNamesLabel = 1303,
        kPasswordLabel = 1304,
        kInformationLabel = 1305,
        kFileListsLabel = 1306,
    };
    static constexpr const char* kDialogKey = "IDD_FREQ";
    static constexpr int kHelpContext = 17;
    static constexpr int kNoticeMs = 400;
    static constexpr std::size_t kLayoutSize = 27;

    // outbound: OutboundPath; util: UtilPath; folder, when not empty, the system whose requests are shown.
    CFileRequestDlg(std::string outbound, std::string util, std::string folder = {});
    ~CFileRequestDlg() override;
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // The handlers, public for the headless tests.
    bool OnAdd();
    void OnDelete();
    void OnSystemSelected();
    void UpdateAddressInfo();
    void OnFileListSelected();
    void OnFileListOpen();
    void OnDeleteFileList();
    void OnOtherLines();
    void OnPatternSearch();
    void OnSchedule();
    void RunExternalFreqTool();

    const std::vector<RequestSystem>& Systems() const { return m_systems; }

private:
    void RefreshSystems();
    void ShowRequests();
    void FillFileLists();
    void SelectSystem(const std::string& address);
    void AddToolAnswers(const std::string& answer_path);
    void Close();

    std::string m_outbound;
    std::string m_util;
    std::string m_first_folder;
    std::vector<RequestSystem> m_systems;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_file_lists;
    // "Other Lines" keeps what was shown, put back when the system's name finds nothing.
    struct SavedEntry
    {
        std::string address;
        std::string information;
        std::string names;
        bool valid = false;
    } m_saved;
    std::array<core::ControlLayout, kLayoutSize> m_layout;
    // A tool started by "External program" runs on until it ends or the dialog closes.
    std::unique_ptr<platform::win::RunningProcess> m_tool;
};

}  // namespace mailer
