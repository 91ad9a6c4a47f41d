// The sound setup's template: data only.
#include "mailer/setup/sound_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CSoundCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CSoundCfgDlg;
    static const DialogTemplate t{
        157,
        "System sound configuration",
        D::kDialogKey,
        {0, 0, 360, 200},
        {
            {Kind::ListBox, D::kEvents, {6, 6, 348, 120}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kFileLabel, {6, 134, 200, 8}, "Sound file:"},
            {Kind::Edit, D::kFile, {6, 144, 320, 12}},
            {Kind::Button, D::kPick, {332, 143, 22, 14}, "..."},
            {Kind::Button, D::kSet, {6, 162, 56, 14}, "Set"},
            {Kind::Button, D::kTest, {68, 162, 56, 14}, "Test"},
            {Kind::Button, D::kStop, {130, 162, 56, 14}, "Stop"},
            {Kind::Button, D::kDefault, {192, 162, 56, 14}, "Default"},
            {Kind::Button, D::kSave, {174, 180, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {236, 180, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {298, 180, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
