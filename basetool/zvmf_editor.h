#pragma once
// The archive editor: the mails of a ZVMF archive in a list read from its working copy, the selected mail's
// header and its text in either code page, rendered or plain, with or without kludges; saving (beside the
// archive and renamed over, its other members kept), the text as RTF, appending another archive, the message
// buffer both ways, deleting, the search through all mails, and the archive's description.

#include <memory>
#include <string>

#include "basetool/zvmf_working_copy.h"
#include "platform/ui/dialog.h"
#include "platform/ui/find_dialog.h"

namespace basetool {

class ToolProgram;

class ZvmfEditor : public platform::ui::Dialog
{
public:
    enum : int {
        kList = 1001,
        kFromName = 1010,
        kFromAddress,
        kToName,
        kToAddress,
        kSubject,
        kDate,
        kEcho,
        kAttributeSwitch = 1020,
        kKludgeSwitch,
        kSplitter = 1029,  // between the list and the text
        kText = 1030,
        kPanel0 = 1040,
        kPanel1,
        // Buttons and menu commands.
        kOpen = 1100,
        kSave,
        kSaveAs,
        kSaveRtf,
        kInfo,
        kClose,
        kCopyClipboard,
        kAppendArchive,
        kCopyToBuffer,
        kPasteBuffer,
        kDelete,
        kFind,
        kDosWin,
        kBackground,
        kHelp,
        kTextFont,
        kListFont,
        kEvenFont,
        kOddFont,
        kOriginFont,
        kKludgeFont,
        kTearFont,
        kKludges,
        kAttributes,
        kHelpContents,
        kCommandEnd,  // not a command: the end of the range
    };
    static constexpr int kHelpContext = 70;
    static constexpr const char* kDialogKey = "VESKTOOL_ZVMF_EDITOR";

    // file: the archive to open once the window is shown, or empty for an empty editor.
    ZvmfEditor(ToolProgram& program, std::string file);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;       // Return does nothing
    void OnDestroy() override;  // the find window goes with this one
    void OnCancel() override;   // the close question
    void OnClose() override;

    void OpenArchive(const std::string& path);
    void LoadIndex();
    void ShowRecord();
    // The close question and the release of the working copy; false when the user stays.
    bool CloseQuery();

    const std::string& ArchiveName() const { return m_archive; }
    bool Modified() const { return m_modified; }
    bool WinMode() const { return m_win; }
    bool KludgesShown() const { return m_kludges; }
    bool AttributesShown() const { return m_attributes; }
    int Count() const { return m_copy.Count(); }
    platform::ui::FindDialog* FindWindow() const { return m_find_dialog.get(); }

private:
    void Wire();
    void Run(int command);
    void Busy(const char* status);
    void Ready();
    int Row() const;
    void SelectRow(int row);
    void SelectedRange(int& first, int& last) const;
    bool Save();
    bool SaveAs();
    bool WriteArchive(const std::string& target);
    void SaveRtf();
    void ShowInfo();
    void CopyToClipboard();
    void AppendArchive();
    void CopyToBuffer();
    void PasteBuffer();
    void Delete();
    void Find();
    void FindNext(const platform::ui::FindRequest& request);
    void ChooseFont(int command);
    void ApplyListFont();
    void ChooseBackground();
    void ShowSwitches();
    void UpdateCommands();
    std::string ChooseArchive();
    // Runs an archive step with the progress window; false (after the box) when it raised.
    template <class Step> bool WithProgress(Step&& step);

    ToolProgram& m_program;
    std::string m_file;
    ZvmfWorkingCopy m_copy;
    std::string m_archive;
    std::string m_last_folder;
    bool m_modified = false;
    bool m_win = true;
    bool m_attributes = true;
    bool m_kludges = false;
    int m_find_from = 0;
    std::unique_ptr<platform::ui::FindDialog> m_find_dialog;
};

}  // namespace basetool
