// The hatch dialog's template: data only.
#include "mailproc/tic/hatch_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CHatchDlg::Template()
{
    using namespace platform::ui;
    using D = CHatchDlg;
    static const DialogTemplate t{
        250,
        "File 'hatch' dialog",
        D::kDialogKey,
        {0, 0, 380, 230},
        {
            {Kind::Static, D::kFileLabel, {6, 8, 56, 8}, "File:"},
            {Kind::Edit, D::kFile, {64, 6, 290, 12}},
            {Kind::Button, D::kBrowse, {358, 6, 16, 12}, "..."},
            {Kind::Static, D::kEchoesLabel, {6, 24, 120, 8}, "File echo:"},
            {Kind::ListBox, D::kEchoes, {6, 34, 368, 78}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kDescriptionLabel, {6, 118, 120, 8}, "Description:"},
            {Kind::Edit, D::kDescription, {6, 128, 368, 38}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Static, D::kReplacesLabel, {6, 174, 56, 8}, "Replace File"},
            {Kind::Edit, D::kReplaces, {64, 172, 120, 12}},
            {Kind::Static, D::kMagicLabel, {194, 174, 40, 8}, "Magic:"},
            {Kind::Edit, D::kMagic, {236, 172, 138, 12}},
            {Kind::Check, D::kDeleteAfter, {6, 190, 250, 10}, "&Delete file after transmission"},
            {Kind::Button, D::kImport, {6, 210, 70, 14}, "Import Desc."},
            {Kind::Button, D::kSend, {258, 210, 56, 14}, "Send", style::Default},
            {Kind::Button, D::kCancel, {318, 210, 56, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc
