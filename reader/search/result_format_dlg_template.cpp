// The result format dialog's template: data only.
#include "reader/search/result_format_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CResultFormatDlg::Template()
{
    using namespace platform::ui;
    using D = CResultFormatDlg;
    static const DialogTemplate t{241,
                                  "Configure Result Format",
                                  D::kDialogKey,
                                  {0, 0, 300, 170},
                                  {
                                      {Kind::Static, D::kFormatLabel, {8, 10, 40, 8}, "Format:"},
                                      {Kind::Edit, D::kFormat, {50, 8, 242, 12}},
                                      {Kind::Static, D::kTabsLabel, {8, 28, 40, 8}, "Tabs:"},
                                      {Kind::Edit, D::kTabs, {50, 26, 242, 12}},
                                      {Kind::Static,
                                       D::kLegend,
                                       {8, 46, 284, 52},
                                       "A = Area tag\n(space) = a blank\nS = Sender\nI = Subject\nE = Recipient\n"
                                       "D = Receive time   T = Delimiter (column)   K = Creation time"},
                                      {Kind::Static,
                                       D::kWarning,
                                       {8, 104, 284, 10},
                                       "Warning: This configuration is for experienced users only!"},
                                      {Kind::Button, D::kSave, {8, 148, 52, 14}, "Save", style::Default},
                                      {Kind::Button, D::kApply, {64, 148, 52, 14}, "Apply"},
                                      {Kind::Button, D::kDefault, {120, 148, 52, 14}, "Default"},
                                      {Kind::Button, D::kCancel, {184, 148, 52, 14}, "Cancel"},
                                      {Kind::Button, D::kHelp, {240, 148, 52, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
