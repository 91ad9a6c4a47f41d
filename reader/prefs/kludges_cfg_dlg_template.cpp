// The kludge settings dialog's template: data only.
#include "reader/prefs/kludges_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CKludgesCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{501,
                                  "Kludges proccessing",
                                  "IDD_CFG_KLUDGES",
                                  {0, 0, 340, 226},
                                  {
                                      {Kind::Static, kExtraLabel, {8, 6, 156, 8}, "Additional kludges:"},
                                      {Kind::ListBox, kExtraList, {8, 16, 156, 110}, "", style::VScroll},
                                      {Kind::Edit, kExtraName, {8, 130, 156, 12}},
                                      {Kind::Button, kAddExtra, {8, 146, 76, 14}, "Add"},
                                      {Kind::Button, kDeleteExtra, {88, 146, 76, 14}, "Delete"},
                                      {Kind::Static, kHiddenLabel, {176, 6, 156, 8}, "Hidden kludges:"},
                                      {Kind::ListBox, kHiddenList, {176, 16, 156, 110}, "", style::VScroll},
                                      {Kind::Edit, kHiddenName, {176, 130, 156, 12}},
                                      {Kind::Button, kAddHidden, {176, 146, 76, 14}, "Add"},
                                      {Kind::Button, kDeleteHidden, {256, 146, 76, 14}, "Delete"},
                                      {Kind::Radio, kHideAll, {8, 170, 156, 10}, "Hide all kludges", style::Group},
                                      {Kind::Radio, kHideSelected, {176, 170, 156, 10}, "Hide selected kludges"},
                                      {Kind::Button, kSave, {108, 204, 72, 14}, "Save", style::Default},
                                      {Kind::Button, kCancel, {184, 204, 72, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {260, 204, 72, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
