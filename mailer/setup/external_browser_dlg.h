#pragma once
// CExternalBrowserDlg: "Start external internet browser" with one of the Internet resources found in the mail.
// The program line of "exbrowse.cfg" holds "%1" where the resource goes; it is split into words once and the
// resource becomes one whole argument, never passing through a shell.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

inline constexpr const char* kBrowserFile = "exbrowse.cfg";
// The program used when none is set.
inline constexpr const char* kDefaultBrowser = "xdg-open %1";

// The start line shown: the program (at most 999 characters) with its first "%1" replaced by the resource.
std::string BrowserStartLine(std::string_view program, std::string_view resource);
// Whether a resource may be handed to a browser: http, https, ftp and mailto resources, and the host names
// ("www.", "ftp.") the mail scan finds without a scheme.
bool BrowsableResource(std::string_view resource);
// The argument vector that starts the program on the resource: its words, "%1" inside one replaced by the
// resource; an empty program is kDefaultBrowser.
std::vector<std::string> BrowserArguments(std::string_view program, std::string_view resource);

class CExternalBrowserDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExecute = 1,
        kCancel = 2,
        kHelp = 9,
        kResources = 1002,
        kBrowse = 1093,
        kSave = 1017,
        kProgram = 1458,
        kStart = 1460,
        kProgramLabel = 1300,
        kStartLabel = 1301,
        kNotice = 1302,
    };
    static constexpr const char* kDialogKey = "IDD_INTERNET_EXTERNAL";
    static constexpr int kHelpContext = 79;
    static constexpr int kNoticeTimer = 1;
    static constexpr int kNoticeMs = 400;

    // resources: the lines of the URL list.
    explicit CExternalBrowserDlg(std::vector<std::string> resources);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string SelectedResource() const;
    void OnSelect();
    void OnBrowse();
    void OnSave();

    std::vector<std::string> m_resources;
};

}  // namespace mailer
