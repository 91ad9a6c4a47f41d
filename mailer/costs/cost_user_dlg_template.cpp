// The distance dialog's template: data only.
#include "mailer/costs/cost_user_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CCostUserDlg::Template()
{
    using namespace platform::ui;
    using D = CCostUserDlg;
    static const DialogTemplate t{
        260,
        "Distance Selection (for cost calculation)",
        D::kDialogKey,
        {0, 0, 330, 216},
        {
            {Kind::ListBox, D::kList, {6, 6, 318, 100}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kNumberLabel, {6, 112, 120, 8}, "Number:"},
            {Kind::Edit, D::kNumber, {6, 122, 120, 12}},
            {Kind::ComboBox, D::kZone, {132, 122, 192, 100}, "", style::DropList | style::VScroll},
            {Kind::Button, D::kSet, {6, 140, 56, 14}, "Set"},
            {Kind::Button, D::kAdd, {68, 140, 56, 14}, "Add"},
            {Kind::Button, D::kDelete, {130, 140, 56, 14}, "Delete"},
            {Kind::Button, D::kBaseCosts, {192, 140, 132, 14}, "Base Cost Setup"},
            {Kind::Check, D::kEnable, {6, 160, 318, 10}, "Enable Cost Calculation"},
            {Kind::Static, D::kOffsetLabel, {6, 178, 230, 8}, "Offset to Connect Message (sec)"},
            {Kind::Edit, D::kOffset, {242, 176, 40, 12}},
            {Kind::Button, D::kSave, {144, 196, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {206, 196, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {268, 196, 56, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
