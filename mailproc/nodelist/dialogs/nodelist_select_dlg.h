#pragma once
// CNodelistSelectDlg: "Please select FIDO address:", the choice among several systems a name search found. The
// list shows one row per system; a right click offers to sort the rows by a column; OK or a double click takes
// the selected row, Cancel takes none.

#include <array>
#include <functional>
#include <vector>

#include "core/address/node_info.h"
#include "core/dialogs/control_layout.h"
#include "mailproc/nodelist/dialogs/nodelist_select_rows.h"
#include "platform/ui/dialog.h"

namespace mailproc {

// Shows the picker's sort menu at a screen point; its commands go to the picker.
using SortMenu = std::function<void(platform::ui::Point screen, platform::ui::Dialog* picker)>;

class CNodelistSelectDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kList = 1002,
        kHint = 1242,
        // The commands of the sort menu.
        kSortByName = 1076,
        kSortByAddress = 1147,
        kSortByTown = 136,
        kSortByBbsName = 118,
        kSortByPhone = 1149,
        kSortByFlags = 1151,
    };
    static constexpr const char* kDialogKey = "IDD_SELECT_FROM_NODELIST";

    // The systems to choose from, how a row finds its system again (empty: the nodelist look-up by address), and
    // the sort menu of a right click (empty: none).
    explicit CNodelistSelectDlg(const std::vector<core::NodeInfo>& results, AddressLookup lookup = {},
                                SortMenu sort_menu = {});
    static const platform::ui::DialogTemplate& Template();

    // The index of the chosen system among the results; -1 when none was chosen.
    int Chosen() const { return m_chosen; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // The sort menu at a screen point (a right click).
    void ShowSortMenu(platform::ui::Point screen);
    void SortRows(int column);

private:
    void FillList();

    const std::vector<core::NodeInfo>& m_results;
    AddressLookup m_lookup;
    SortMenu m_sort_menu;
    std::vector<PickerRow> m_rows;
    int m_chosen = -1;
    std::array<core::ControlLayout, 5> m_layout;
};

// Offers the systems in the picker; the chosen index, or -1. The node chooser of the address resolver.
int ChooseNodeFromNodelist(const std::vector<core::NodeInfo>& results);
// Registers the picker, with its sort menu, as the address resolver's node chooser.
void InstallNodePicker(SortMenu sort_menu);

}  // namespace mailproc
