// The tosser window's template: data only.
#include "mailproc/status/tosser_status_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CTosserStatusDlg::Template()
{
    using namespace platform::ui;
    using D = CTosserStatusDlg;
    static const DialogTemplate t{
        154,
        "Tosser details:",
        D::kDialogKey,
        {0, 0, 300, 214},
        {
            {Kind::ListBox, D::kLogList, {6, 6, 288, 104}, "", style::VScroll | style::HScroll | style::NoTabStop},
            {Kind::Static, 0, {6, 116, 40, 10}, "Status:"},
            {Kind::Static, D::kStatusText, {48, 116, 246, 10}, "", style::Sunken},
            {Kind::Static, 0, {6, 130, 52, 10}, "PKT's total:"},
            {Kind::Static, D::kPacketsTotal, {60, 130, 40, 10}, "", style::Sunken | style::Right},
            {Kind::Static, 0, {106, 130, 52, 10}, "Mails total:"},
            {Kind::Static, D::kMailsTotal, {158, 130, 40, 10}, "", style::Sunken | style::Right},
            {Kind::Static, 0, {204, 130, 44, 10}, "Bytes total:"},
            {Kind::Static, D::kBytesTotal, {248, 130, 46, 10}, "", style::Sunken | style::Right},
            {Kind::Progress, D::kProgress, {6, 144, 288, 10}},
            {Kind::Check, D::kIgnoreErrors, {6, 160, 180, 10}, "ignore errors in fields FROM,TO,SUBJECT"},
            {Kind::Check, D::kTossHidden, {6, 172, 180, 10}, "proccess hidden packets"},
            {Kind::Button, D::kStart, {6, 192, 66, 14}, "Start", style::Default},
            {Kind::Button, D::kClear, {80, 192, 66, 14}, "Clear"},
            {Kind::Button, D::kHide, {154, 192, 66, 14}, "Hide"},
            {Kind::Button, D::kHelp, {228, 192, 66, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::MinimizeBox};
    return t;
}

}  // namespace mailproc
