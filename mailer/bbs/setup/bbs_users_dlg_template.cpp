// The BBS user setup's template: data only.
#include "mailer/bbs/setup/bbs_users_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CBbsUsersDlg::Template()
{
    using namespace platform::ui;
    using D = CBbsUsersDlg;
    static const DialogTemplate t{
        268,
        "BBS User Setup",
        D::kDialogKey,
        {0, 0, 420, 236},
        {
            {Kind::Static, D::kListLabel, {6, 6, 200, 8}, "Current Users:"},
            {Kind::ListBox, D::kList, {6, 16, 408, 90}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kNameLabel, {6, 114, 68, 8}, "Name:"},
            {Kind::Edit, D::kName, {76, 112, 130, 12}},
            {Kind::Static, D::kPasswordLabel, {214, 114, 68, 8}, "Password:"},
            {Kind::Edit, D::kPassword, {284, 112, 130, 12}},
            {Kind::Static, D::kStreetLabel, {6, 130, 68, 8}, "Street:"},
            {Kind::Edit, D::kStreet, {76, 128, 130, 12}},
            {Kind::Static, D::kTownLabel, {214, 130, 68, 8}, "Town:"},
            {Kind::Edit, D::kTown, {284, 128, 130, 12}},
            {Kind::Static, D::kTelephoneLabel, {6, 146, 68, 8}, "Tel:"},
            {Kind::Edit, D::kTelephone, {76, 144, 130, 12}},
            {Kind::Static, D::kModemLabel, {214, 146, 68, 8}, "Modem/Fax:"},
            {Kind::Edit, D::kModem, {284, 144, 130, 12}},
            {Kind::Static, D::kLinesLabel, {6, 162, 68, 8}, "Lines per page:"},
            {Kind::Edit, D::kLinesPerPage, {76, 160, 30, 12}},
            {Kind::Static, D::kGroupsLabel, {214, 162, 68, 8}, "Groups:"},
            {Kind::Edit, D::kGroups, {284, 160, 130, 12}},
            {Kind::Static, D::kMinutesLabel, {6, 178, 68, 8}, "Remaining time:"},
            {Kind::Edit, D::kMinutes, {76, 176, 30, 12}},
            {Kind::Static, D::kMinutesUnit, {110, 178, 60, 8}, "minutes"},
            {Kind::Static, D::kLevelLabel, {214, 178, 68, 8}, "Security Level:"},
            {Kind::ComboBox, D::kLevel, {284, 176, 130, 80}, "", style::DropList | style::VScroll},
            {Kind::Check, D::kAnsi, {76, 194, 130, 10}, "Use ANSI Colors"},
            {Kind::Static, D::kLanguageLabel, {214, 194, 68, 8}, "Language:"},
            {Kind::ComboBox, D::kLanguage, {284, 192, 130, 80}, "", style::DropList | style::VScroll},
            {Kind::Button, D::kAdd, {6, 216, 56, 14}, "Add"},
            {Kind::Button, D::kSet, {66, 216, 56, 14}, "Set"},
            {Kind::Button, D::kDelete, {126, 216, 56, 14}, "Delete"},
            {Kind::Button, D::kHelp, {238, 216, 56, 14}, "Help"},
            {Kind::Button, D::kCancel, {298, 216, 56, 14}, "Cancel"},
            {Kind::Button, D::kSave, {358, 216, 56, 14}, "Save", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
