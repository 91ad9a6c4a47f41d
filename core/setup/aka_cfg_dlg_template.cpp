// The AKA dialog's template: data only.
#include "core/setup/aka_cfg_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CAkaCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{194,
                                  "Additional AKA's",
                                  "IDD_CFG_ADD_AKA",
                                  {0, 0, 220, 150},
                                  {
                                      {Kind::Static, kListLabel, {8, 6, 140, 8}, "Additional addresses:"},
                                      {Kind::ListBox, kList, {8, 16, 140, 90}, "", style::VScroll},
                                      {Kind::Static, kAddressLabel, {8, 112, 140, 8}, "Address:"},
                                      {Kind::Edit, kAddress, {8, 122, 140, 12}},
                                      {Kind::Button, kAdd, {156, 120, 56, 14}, "Add"},
                                      {Kind::Button, kDelete, {156, 16, 56, 14}, "Delete"},
                                      {Kind::Button, kSave, {156, 40, 56, 14}, "Save", style::Default},
                                      {Kind::Button, kCancel, {156, 58, 56, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {156, 76, 56, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
