// The file-list import's template: data only.
#include "mailer/freqdlg/file_list_import_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CFilelistImportDlg::Template()
{
    using namespace platform::ui;
    using D = CFilelistImportDlg;
    static const DialogTemplate t{
        185,
        "Import a new Filelist",
        D::kDialogKey,
        {0, 0, 330, 214},
        {
            {Kind::Static, D::kPackedLabel, {6, 6, 150, 8}, "Packed file lists:"},
            {Kind::Static, D::kFolder, {6, 16, 130, 10}, ""},
            {Kind::Button, D::kBrowseFolder, {140, 14, 16, 12}, "..."},
            {Kind::ListBox, D::kPacked, {6, 30, 150, 100}, "", style::VScroll},
            {Kind::Button, D::kExtract, {6, 134, 70, 14}, "Extract"},
            {Kind::Static, D::kUnpackedLabel, {172, 6, 152, 8}, "Unpacked files:"},
            {Kind::ListBox, D::kUnpacked, {172, 30, 152, 118}, "", style::VScroll},
            {Kind::Static, D::kFileLabel, {6, 154, 318, 8}, "Or a file list that is not packed:"},
            {Kind::Edit, D::kFilePath, {6, 164, 296, 12}, ""},
            {Kind::Button, D::kBrowseFile, {306, 164, 18, 12}, "..."},
            {Kind::Static, D::kAddressLabel, {6, 184, 60, 8}, "Address:"},
            {Kind::Edit, D::kAddress, {6, 194, 90, 12}, ""},
            {Kind::Button, D::kSearch, {100, 193, 50, 14}, "search"},
            {Kind::Button, D::kImport, {160, 193, 52, 14}, "Import", style::Default},
            {Kind::Button, D::kCancel, {216, 193, 52, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {272, 193, 52, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
