#pragma once
// The tool's main window: the areas of the loaded area list on the left, the editor of the selected area's
// record on the right, a row of tool buttons, the menus and the list's context menu, and a status line of two
// panels (the number of areas, and the hint of the control under the mouse). Its commands edit the area list,
// act on the selected areas' files and open the tool's other windows.

#include <optional>
#include <string>
#include <vector>

#include "basetool/check_dlg.h"
#include "basetool/export_dlg.h"
#include "basetool/idle_rules.h"
#include "platform/ui/dialog.h"

namespace basetool {

class ToolProgram;

class ToolMainWindow : public platform::ui::Dialog
{
public:
    // Controls; the commands use the ids of MainCommand from kCommandBase on.
    enum : int {
        kAreaFrame = 2001,
        kAreaList = 2002,
        kEditorFrame = 2010,
        kEchoTag = 2011,
        kIndex = 2012,
        kFileName = 2013,
        kBrowse = 2014,
        kAka = 2015,
        kUplink = 2016,
        kDescription = 2017,
        kGroup = 2018,
        kMessages = 2019,
        kCopies = 2020,
        kCheckCreate = 2021,
        kDaysCreate = 2022,
        kCheckRecv = 2023,
        kDaysRecv = 2024,
        kCheckMax = 2025,
        kMaxMessages = 2026,
        kAddDays = 2027,
        kCreated = 2028,
        kStoreButton = 2030,
        kAddButton = 2031,
        kDeleteButton = 2032,
        kPanel0 = 2040,
        kPanel1 = 2041,
        kToolButtons = 2100,  // + index of the button
        kCommandBase = 3000,  // + MainCommand
    };
    static constexpr int kHelpContext = 1;
    static constexpr const char* kDialogKey = "VESKTOOL_MAIN";

    explicit ToolMainWindow(ToolProgram& program);
    static const platform::ui::DialogTemplate& Template();
    static int CommandId(MainCommand c) { return kCommandBase + static_cast<int>(c); }

    bool OnInitDialog() override;
    void OnCancel() override;  // the close box and Exit
    // Enter in the area list edits the headers of the selected area.
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;

    // Fill the list, and show the area of the list's selected line.
    void FillAreaList();
    void ShowArea();
    // Writes the editor into the current record; false (after its box) for a field that does not read.
    bool StoreArea();
    // Enables the commands by the idle rules.
    void ApplyEnabling();
    // Per record, whether the list selects it.
    std::vector<bool> Selection() const;

private:
    void Wire();
    void RunCommand(MainCommand c);
    int SelectedLine() const;
    void SelectLine(int line);
    void ShowCount();
    void ContextMenu();
    void ShowHint(int control_id);

    // Commands (main_window_commands.cpp).
    void Open();
    void Save();
    void SaveAs();
    void Add();
    void Delete();
    void InsertFixedArea(bool netmail);
    void Truncate();
    void Statistics();
    void Check();
    void Erase();
    void Browse();
    void SubscriberList();
    void RebuildHeaders();
    void Backup();
    void Restore();

    ToolProgram& m_program;
    CheckSession m_check;
    ExportSession m_export;
};

// The statistics box of the current record: its title and its text.
struct AreaStatistics
{
    std::string title;
    std::string text;
};
class TWWD;
AreaStatistics AreaStatisticsOf(TWWD& wwd);

}  // namespace basetool
