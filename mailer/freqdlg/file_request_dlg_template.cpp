// The file request dialog's template: data only.
#include "mailer/freqdlg/file_request_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CFileRequestDlg::Template()
{
    using namespace platform::ui;
    using D = CFileRequestDlg;
    static const DialogTemplate t{
        166,
        "File requests",
        D::kDialogKey,
        {0, 0, 440, 262},
        {
            {Kind::Static, D::kSystemsLabel, {6, 6, 150, 8}, "Fido Systems or Tel #"},
            {Kind::ListBox, D::kSystems, {6, 16, 150, 80}, "", style::VScroll},
            {Kind::Static, D::kRequestsLabel, {6, 100, 150, 8}, "Request List:"},
            {Kind::ListBox, D::kRequests, {6, 110, 150, 76}, "", style::VScroll | style::HScroll},
            {Kind::Static, D::kAddressLabel, {164, 6, 160, 8}, "Address:"},
            {Kind::Edit, D::kAddress, {164, 16, 160, 12}, ""},
            {Kind::Static, D::kNamesLabel, {164, 32, 160, 8}, "Filename(s):"},
            {Kind::Edit, D::kNames, {164, 42, 160, 12}, ""},
            {Kind::Static, D::kPasswordLabel, {164, 58, 160, 8}, "Password:"},
            {Kind::Edit, D::kPassword, {164, 68, 100, 12}, ""},
            {Kind::Static, D::kInformationLabel, {164, 86, 160, 8}, "System information"},
            {Kind::Edit, D::kInformation, {164, 96, 160, 90}, "", style::MultiLine | style::ReadOnly | style::VScroll},
            {Kind::Button, D::kAdd, {332, 16, 102, 14}, "Add", style::Default},
            {Kind::Button, D::kDelete, {332, 34, 102, 14}, "Delete"},
            {Kind::Button, D::kInfoAddress, {332, 52, 102, 14}, "Info address"},
            {Kind::Button, D::kSchedule, {332, 70, 102, 14}, "Schedule"},
            {Kind::Button, D::kOtherLines, {332, 88, 102, 14}, "Other Lines"},
            {Kind::Button, D::kPatternSearch, {332, 106, 102, 14}, "Pattern search"},
            {Kind::Button, D::kExternalTool, {332, 154, 102, 14}, "External program"},
            {Kind::Button, D::kToolConfig, {332, 172, 102, 14}, "Config"},
            {Kind::Static, D::kFileListsLabel, {6, 192, 150, 8}, "FileLists:"},
            {Kind::ListBox, D::kFileLists, {6, 202, 318, 54}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Button, D::kImportFileList, {332, 202, 50, 14}, "Add"},
            {Kind::Button, D::kDeleteFileList, {384, 202, 50, 14}, "Delete"},
            {Kind::Button, D::kHelp, {332, 242, 50, 14}, "Help"},
            {Kind::Button, D::kExit, {384, 242, 50, 14}, "Exit"},
        },
        dialog_style::CenterOnDesktop | dialog_style::Resizable};
    return t;
}

}  // namespace mailer
