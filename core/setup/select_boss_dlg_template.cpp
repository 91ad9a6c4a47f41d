// The boss picker's template: data only.
#include "core/setup/select_boss_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CSelectBossDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{257,
                                  "Select boss system",
                                  "IDD_SELECT_EV_BOSS",
                                  {0, 0, 200, 130},
                                  {
                                      {Kind::Static, kListLabel, {8, 6, 184, 8}, "Available boss systems:"},
                                      {Kind::ListBox, kList, {8, 16, 184, 88}, "", style::TabStops | style::VScroll},
                                      {Kind::Button, kOk, {84, 110, 52, 14}, "OK", style::Default},
                                      {Kind::Button, kCancel, {140, 110, 52, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core
