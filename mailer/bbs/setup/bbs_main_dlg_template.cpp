// The BBS main setup's template: data only.
#include "mailer/bbs/setup/bbs_main_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CBbsMainDlg::Template()
{
    using namespace platform::ui;
    using D = CBbsMainDlg;
    static const DialogTemplate t{
        270,
        "BBS Main Setup",
        D::kDialogKey,
        {0, 0, 300, 150},
        {
            {Kind::Static, D::kLanguageLabel, {6, 8, 170, 8}, "Default Language for BBS startup screen:"},
            {Kind::ComboBox, D::kLanguage, {180, 6, 114, 80}, "", style::DropList | style::VScroll},
            {Kind::Static, D::kLevelLabel, {6, 26, 170, 8}, "Acces Level for new user:"},
            {Kind::ComboBox, D::kLevel, {180, 24, 114, 80}, "", style::DropList | style::VScroll},
            {Kind::Static, D::kSoundLabel, {6, 46, 288, 8}, "Sound if user wants to chat with sysop:"},
            {Kind::Edit, D::kSound, {6, 58, 264, 12}},
            {Kind::Button, D::kBrowse, {274, 58, 20, 12}, "..."},
            {Kind::Button, D::kTestSound, {6, 76, 80, 14}, "Test sound"},
            // Its state is neither kept nor read: the console always opens as a window of its own.
            {Kind::Check, D::kMinimized, {6, 100, 200, 10}, "Minimized BBS startup", style::Disabled},
            {Kind::Button, D::kHelp, {126, 130, 52, 14}, "Help"},
            {Kind::Button, D::kCancel, {184, 130, 52, 14}, "Cancel"},
            {Kind::Button, D::kSave, {242, 130, 52, 14}, "Save", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
