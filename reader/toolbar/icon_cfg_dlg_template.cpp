// The icon setup dialog's template: data only.
#include "reader/toolbar/icon_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CIconCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CIconCfgDlg;
    static const DialogTemplate t{275,
                                  "Floating icon configuration",
                                  D::kDialogKey,
                                  {0, 0, 280, 178},
                                  {
                                      {Kind::Static, D::kAvailableLabel, {8, 6, 100, 9}, "Available Icons"},
                                      {Kind::ListBox, D::kAvailable, {8, 17, 100, 130}, "", style::VScroll},
                                      {Kind::Static, D::kUsedLabel, {172, 6, 100, 9}, "Used Icons"},
                                      {Kind::ListBox, D::kUsed, {172, 17, 100, 130}, "", style::VScroll},
                                      {Kind::Button, D::kAdd, {116, 30, 48, 14}, "--- >>"},
                                      {Kind::Button, D::kRemove, {116, 50, 48, 14}, "<< --- "},
                                      {Kind::Button, D::kUp, {116, 84, 48, 14}, "Up"},
                                      {Kind::Button, D::kDown, {116, 104, 48, 14}, "Down"},
                                      {Kind::Button, D::kDefault, {8, 156, 66, 14}, "Default"},
                                      {Kind::Button, D::kSave, {134, 156, 66, 14}, "Save", style::Default},
                                      {Kind::Button, D::kCancel, {206, 156, 66, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
