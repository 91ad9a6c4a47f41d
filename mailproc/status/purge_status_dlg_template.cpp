// The purge window's template: data only.
#include "mailproc/status/purge_status_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CPurgeStatusDlg::Template()
{
    using namespace platform::ui;
    using D = CPurgeStatusDlg;
    static const DialogTemplate t{
        152,
        "Purge Details:",
        D::kDialogKey,
        {0, 0, 320, 206},
        {
            {Kind::ListBox, D::kLogList, {6, 6, 308, 106}, "", style::VScroll | style::HScroll | style::NoTabStop},
            {Kind::Static, D::kMailsTotalLabel, {6, 120, 60, 8}, "Mails total:"},
            {Kind::Edit, D::kMailsTotal, {68, 118, 80, 12}, "", style::ReadOnly | style::Right | style::NoTabStop},
            {Kind::Static, D::kMailsRemovedLabel, {166, 120, 66, 8}, "Mails rem.:"},
            {Kind::Edit, D::kMailsRemoved, {234, 118, 80, 12}, "", style::ReadOnly | style::Right | style::NoTabStop},
            {Kind::Static, D::kBytesTotalLabel, {6, 136, 60, 8}, "Bytes total:"},
            {Kind::Edit, D::kBytesTotal, {68, 134, 80, 12}, "", style::ReadOnly | style::Right | style::NoTabStop},
            {Kind::Static, D::kBytesSavedLabel, {166, 136, 66, 8}, "Bytes saved:"},
            {Kind::Edit, D::kBytesSaved, {234, 134, 80, 12}, "", style::ReadOnly | style::Right | style::NoTabStop},
            {Kind::Static, D::kAreasLabel, {6, 152, 60, 8}, "Areas:"},
            {Kind::Edit, D::kAreas, {68, 150, 80, 12}, "", style::ReadOnly | style::Right | style::NoTabStop},
            {Kind::Progress, D::kProgress, {166, 151, 148, 10}},
            {Kind::Check, D::kNotProcAsaved, {6, 168, 150, 10}, "Don't process ASAVED"},
            {Kind::Check, D::kDeleteSeenBy, {166, 168, 148, 10}, "Delete KLUDGES"},
            {Kind::Button, D::kStart, {6, 186, 70, 14}, "Start", style::Default},
            {Kind::Button, D::kClear, {84, 186, 70, 14}, "Clear"},
            {Kind::Button, D::kHide, {166, 186, 70, 14}, "Hide"},
            {Kind::Button, D::kHelp, {244, 186, 70, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::MinimizeBox};
    return t;
}

}  // namespace mailproc
