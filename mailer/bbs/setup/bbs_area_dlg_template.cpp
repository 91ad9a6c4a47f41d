// The BBS area setup's template: data only.
#include "mailer/bbs/setup/bbs_area_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CBbsAreaDlg::Template()
{
    using namespace platform::ui;
    using D = CBbsAreaDlg;
    static const DialogTemplate t{
        272,
        "BBS Areasetup",
        D::kDialogKey,
        {0, 0, 400, 224},
        {
            {Kind::Static, D::kListLabel, {6, 6, 200, 8}, "Available Areas for BBSUSER"},
            {Kind::ListBox, D::kList, {6, 16, 388, 96}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kDescriptionLabel, {6, 122, 84, 8}, "Area Description:"},
            {Kind::Edit, D::kDescription, {94, 120, 300, 12}},
            {Kind::Static, D::kDirectoryLabel, {6, 138, 84, 8}, "Path for files:"},
            {Kind::Edit, D::kDirectory, {94, 136, 276, 12}},
            {Kind::Button, D::kDirectoryBrowse, {374, 136, 20, 12}, "..."},
            {Kind::Static, D::kListPathLabel, {6, 154, 84, 8}, "Files.bbs Path:"},
            {Kind::Edit, D::kListPath, {94, 152, 276, 12}},
            {Kind::Button, D::kListPathBrowse, {374, 152, 20, 12}, "..."},
            {Kind::Static, D::kLevelLabel, {6, 170, 84, 8}, "Minimum Sec. Level:"},
            {Kind::ComboBox, D::kLevel, {94, 168, 60, 80}, "", style::DropList | style::VScroll | style::Sort},
            {Kind::Static, D::kGroupsLabel, {190, 170, 84, 8}, "Required Groupflags:"},
            {Kind::Edit, D::kGroups, {278, 168, 116, 12}},
            {Kind::Button, D::kAdd, {6, 204, 44, 14}, "Add"},
            {Kind::Button, D::kSet, {54, 204, 44, 14}, "Set"},
            {Kind::Button, D::kDelete, {102, 204, 44, 14}, "Delete"},
            {Kind::Button, D::kImport, {150, 204, 70, 14}, "Import Pathes"},
            {Kind::Button, D::kHelp, {238, 204, 48, 14}, "Help"},
            {Kind::Button, D::kCancel, {292, 204, 48, 14}, "Cancel"},
            {Kind::Button, D::kSave, {346, 204, 48, 14}, "Save", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
