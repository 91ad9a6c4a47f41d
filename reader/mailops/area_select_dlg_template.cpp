// The area selection's template: data only.
#include "reader/mailops/area_select_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CAreaSelectDlg::Template()
{
    using namespace platform::ui;
    using D = CAreaSelectDlg;
    constexpr unsigned kList = style::FullRowSelect | style::SingleSel | style::VScroll | style::HScroll;
    static const DialogTemplate t{139,
                                  "Please select a new area:",
                                  D::kDialogKey,
                                  {0, 0, 400, 232},
                                  {
                                      {Kind::ListView, D::kFullList, {6, 6, 388, 154}, "", kList},
                                      {Kind::ListView, D::kUserList, {6, 6, 388, 154}, "", kList | style::Hidden},
                                      {Kind::Check, D::kUserDisplay, {6, 166, 96, 10}, "Userdef. display"},
                                      {Kind::Static, D::kCommentLabel, {106, 167, 56, 8}, "Comment:"},
                                      {Kind::Edit, D::kComment, {164, 165, 146, 12}, "", style::Disabled},
                                      {Kind::Button, D::kAdd, {314, 164, 38, 14}, "Add", style::Disabled},
                                      {Kind::Button, D::kDelete, {356, 164, 38, 14}, "Del", style::Disabled},
                                      {Kind::Button, D::kUp, {154, 184, 38, 14}, "Up", style::Disabled},
                                      {Kind::Button, D::kDown, {196, 184, 38, 14}, "Down", style::Disabled},
                                      {Kind::Button, D::kRest, {314, 184, 38, 14}, "Rest", style::Disabled},
                                      {Kind::Button, D::kSave, {356, 184, 38, 14}, "Save", style::Disabled},
                                      {Kind::Button, D::kOk, {6, 212, 60, 14}, "OK", style::Default},
                                      {Kind::Button, D::kCancel, {70, 212, 60, 14}, "Cancel"},
                                      {Kind::Button, D::kTraffic, {250, 212, 80, 14}, "Area Traffic"},
                                      {Kind::Button, D::kHelp, {334, 212, 60, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
