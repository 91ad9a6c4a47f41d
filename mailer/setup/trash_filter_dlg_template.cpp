// The trashcan filter's template: data only.
#include "mailer/setup/trash_filter_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CTrashFilterDlg::Template()
{
    using namespace platform::ui;
    using D = CTrashFilterDlg;
    static const DialogTemplate t{
        170,
        "Trashcan filter configuration",
        D::kDialogKey,
        {0, 0, 360, 194},
        {
            {Kind::ListBox, D::kRules, {6, 6, 348, 100}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kTextLabel, {6, 114, 130, 8}, "String"},
            {Kind::Edit, D::kText, {6, 124, 190, 12}},
            {Kind::Check, D::kFrom, {210, 114, 144, 10}, "FROM Text"},
            {Kind::Check, D::kTo, {210, 128, 144, 10}, "TO text"},
            {Kind::Check, D::kSubject, {210, 142, 144, 10}, "SUBJECT text:"},
            {Kind::Static, D::kAreasLabel, {6, 142, 190, 8}, "Use in this Areas or '*' for all:"},
            {Kind::Edit, D::kAreas, {6, 152, 190, 12}},
            {Kind::Button, D::kAdd, {6, 174, 56, 14}, "Add"},
            {Kind::Button, D::kDelete, {68, 174, 56, 14}, "Delete"},
            {Kind::Button, D::kSave, {174, 174, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {236, 174, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {298, 174, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
