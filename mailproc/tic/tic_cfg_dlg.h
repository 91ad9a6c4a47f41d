#pragma once
// CTicCfgDlg: the setup of the file echoes, "TIC echo configuration". The list shows the lines of "tics.cfg"
// sorted by their echo tag; the fields below edit one line: the tag, the uplink (one of the bosses), the
// description, the folder and whether incoming files stay in the inbound. Save writes "tics.cfg"; Cancel reads
// it again.

#include <optional>
#include <string>
#include <vector>

#include "mailproc/tic/tic_echoes.h"
#include "platform/ui/dialog.h"

namespace mailproc {

// The echo of the fields as a line of the list, or nothing when the tag, the folder or the uplink is missing.
// The tag is upper-cased; the folder keeps its case and ends in '/'.
std::optional<std::string> TicEchoLineOfFields(const TicEcho& fields);
// The lines in the order of their first column.
std::vector<std::string> SortedTicEchoLines(std::vector<std::string> lines);

class CTicCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kList = 1000,
        kEcho = 1001,
        kUplink = 1002,
        kDescription = 1003,
        kPath = 1004,
        kBrowse = 1005,
        kKeep = 1006,
        kAdd = 1007,
        kSet = 1008,
        kDelete = 1009,
        kEchoLabel = 1010,
        kUplinkLabel = 1011,
        kDescriptionLabel = 1012,
        kPathLabel = 1013,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_TICS";

    CTicCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::vector<std::string> Lines();
    // Fills the list with the lines in tag order and selects the line (-1: none).
    void FillList(std::vector<std::string> lines, const std::string& select);
    void ShowLine(int index);
    TicEcho ReadFields();
    void OnAdd();
    void OnSet();
    void OnDelete();
    void OnBrowse();
};

}  // namespace mailproc
