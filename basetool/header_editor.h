#pragma once
// The header editor: the mails of one area as a list read from its header file, the selected mail's header
// fields and its text (as text or as a hexadecimal dump), the save of the edited header into both files, the
// moves through the list and by a position of the text file, the search, and the commands on the whole area
// (header_bulk.h). Between actions no file of the area is open.

#include <memory>
#include <string>

#include "basetool/header_editor_base.h"
#include "platform/ui/dialog.h"
#include "platform/ui/find_dialog.h"

namespace basetool {

class ToolProgram;

class HeaderEditor : public platform::ui::Dialog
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
        kOffset,
        kLength,
        kStatus,
        kAttributes,
        kTime,
        kEcho,
        kText = 1030,
        kPanel0 = 1040,
        kPanel1,
        // Buttons and menu commands.
        kOpen = 1100,
        kSave,
        kExit,
        kHelp,
        kSource,
        kCodePage,
        kHex,
        kFlags,
        kGoTo,
        kFirst,
        kLast,
        kForward100,
        kBack100,
        kGoToOffset,
        kFind,
        kCut,
        kDelete,
        kAppend,
        kImport,
        kCopy,
        kPaste,
        // The text view's look and the search.
        kAttributeSwitch,
        kTextFont,
        kListFont,
        kBackground,
        kFindDone,  // not a command: the end of the range
    };
    static constexpr int kHelpContext = 10;
    static constexpr const char* kDialogKey = "VESKTOOL_HEADER_EDITOR";

    // file: the area's header or text file (the other one is the same name with the other extension), or empty
    // for the open dialogs.
    HeaderEditor(ToolProgram& program, std::string file);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;       // Return in a field: nothing is saved without the command
    void OnDestroy() override;  // the find window goes with this one

    // Opens the area and lists it; false when the editor closes instead.
    bool Start(std::string file);
    void ShowMail();
    void SelectRow(int row);
    int Row() const;
    const AreaFilePaths& Paths() const { return m_paths; }
    bool FromPrefix() const { return m_from_prefix; }
    bool Converted() const { return m_converted; }
    bool HexView() const { return m_hex; }
    bool AttributesShown() const { return m_attributes; }
    platform::ui::FindDialog* FindWindow() const { return m_find_dialog.get(); }

private:
    void Wire();
    void Run(int command);
    bool ListArea();
    void FillFields();
    void ShowText();
    void Save();
    bool ChooseFile(std::string& path, const char* filter_first);
    void GoTo();
    void GoToOffset();
    void Find();
    void FindNext(const platform::ui::FindRequest& request);
    void ChooseTextFont();
    void ChooseListFont();
    void ChooseBackground();
    void ShowAttributeSwitch();
    void EditFlags();
    void CheckEcho(bool with_cancel, bool& cancelled);
    bool BuildHeader(HdrRecord& header);
    void Cut();
    void DeleteSelected();
    void Append();
    void Import();
    void CopyToBuffer();
    void Paste();
    void Relist(int row);
    std::string ListTag();
    void ShowSwitches();

    ToolProgram& m_program;
    std::string m_file;
    AreaFilePaths m_paths;
    int m_count = 0;
    HdrRecord m_header{};
    MesPrefix m_prefix{};
    bool m_from_prefix = true;
    bool m_converted = true;
    bool m_hex = false;
    bool m_attributes = true;
    std::unique_ptr<platform::ui::FindDialog> m_find_dialog;
    int m_find_from = 0;
};

}  // namespace basetool
