// The bad-transfer list's template: data only.
#include "mailer/transfer/bad_xfer_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CBadXferDlg::Template()
{
    using namespace platform::ui;
    using D = CBadXferDlg;
    static const DialogTemplate t{
        503,
        "List badxfer files",
        D::kDialogKey,
        {0, 0, 360, 190},
        {
            {Kind::ListView, D::kList, {6, 6, 348, 126}, "", style::FullRowSelect | style::SingleSel},
            {Kind::Static, D::kRealNameLabel, {6, 138, 80, 8}, "Real Name:"},
            {Kind::Edit, D::kRealName, {6, 148, 80, 12}},
            {Kind::Static, D::kBadNameLabel, {92, 138, 80, 8}, "Bad Name:"},
            {Kind::Edit, D::kBadName, {92, 148, 80, 12}},
            {Kind::Static, D::kSizeLabel, {178, 138, 60, 8}, "File Size:"},
            {Kind::Edit, D::kSize, {178, 148, 60, 12}},
            {Kind::Static, D::kTimeLabel, {244, 138, 60, 8}, "File Time:"},
            {Kind::Edit, D::kTime, {244, 148, 60, 12}},
            {Kind::Static, D::kStatusLabel, {310, 138, 44, 8}, "Status:"},
            {Kind::Edit, D::kStatus, {310, 148, 44, 12}},
            {Kind::Button, D::kSet, {6, 170, 60, 14}, "Set"},
            {Kind::Button, D::kDelete, {72, 170, 60, 14}, "Delete"},
            {Kind::Button, D::kClose, {294, 170, 60, 14}, "Close", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
