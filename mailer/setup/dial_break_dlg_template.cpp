// The emergency dial-break's template: data only.
#include "mailer/setup/dial_break_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CDialBreakDlg::Template()
{
    using namespace platform::ui;
    using D = CDialBreakDlg;
    static const DialogTemplate t{
        219,
        "Emergency dial-break",
        D::kDialogKey,
        {0, 0, 300, 88},
        {
            {Kind::Static, D::kMaxDialsLabel, {6, 8, 118, 8}, "Allow to dial maximum"},
            {Kind::Edit, D::kMaxDials, {128, 6, 34, 12}},
            {Kind::Static, D::kPerLabel, {166, 8, 42, 8}, "calls per"},
            {Kind::Edit, D::kWindow, {210, 6, 34, 12}},
            {Kind::Static, D::kSecondsLabel, {248, 8, 46, 8}, "seconds"},
            {Kind::Static, D::kDelayLabel, {6, 26, 200, 8}, "Then delay each following call by"},
            {Kind::Edit, D::kDelay, {210, 24, 34, 12}},
            {Kind::Static, D::kDelaySecondsLabel, {248, 26, 46, 8}, "seconds"},
            {Kind::Check, D::kEnable, {6, 46, 190, 10}, "Enable emergency break"},
            {Kind::Button, D::kReset, {206, 44, 88, 14}, "Reset Counter"},
            {Kind::Button, D::kSave, {114, 68, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {176, 68, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {238, 68, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
