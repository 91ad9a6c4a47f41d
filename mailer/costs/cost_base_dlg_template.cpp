// The base cost dialog's template: data only.
#include "mailer/costs/cost_base_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CCostBaseDlg::Template()
{
    using namespace platform::ui;
    using D = CCostBaseDlg;
    static const DialogTemplate t{
        259,
        "Basic Telephone Call Costs",
        D::kDialogKey,
        {0, 0, 400, 196},
        {
            {Kind::Static, D::kListLabel, {6, 6, 388, 8}, "Available const definition sets:"},
            {Kind::ListBox, D::kList, {6, 16, 388, 90}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kNameLabel, {6, 112, 110, 8}, "Name:"},
            {Kind::Edit, D::kName, {6, 122, 110, 12}},
            {Kind::Static, D::kCostLabel, {122, 112, 100, 8}, "Cost per Unit:"},
            {Kind::Edit, D::kCost, {122, 122, 100, 12}},
            {Kind::Static, D::kCurrencyLabel, {228, 112, 80, 8}, "Currency:"},
            {Kind::Edit, D::kCurrency, {228, 122, 80, 12}},
            {Kind::Static, D::kNormalLabel, {6, 140, 190, 8}, "Normal:"},
            {Kind::Edit, D::kNormal, {6, 150, 190, 12}},
            {Kind::Static, D::kWeekendLabel, {202, 140, 192, 8}, "Weekend:"},
            {Kind::Edit, D::kWeekend, {202, 150, 192, 12}},
            {Kind::Button, D::kSet, {6, 174, 56, 14}, "Set"},
            {Kind::Button, D::kAdd, {68, 174, 56, 14}, "Add"},
            {Kind::Button, D::kDelete, {130, 174, 56, 14}, "Delete"},
            {Kind::Button, D::kSave, {214, 174, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {276, 174, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {338, 174, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
