// The gateway dialog's template: data only.
#include "reader/editor/gate_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CGateCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        236,
        "Internet gateway adressing schema",
        "IDD_CFG_GATE",
        {0, 0, 300, 226},
        {
            {Kind::Check, kEnabled, {8, 6, 284, 10}, "Enable Internet-gateway macros"},
            {Kind::GroupBox, kFrame, {8, 20, 284, 160}, "Templates"},
            {Kind::Static, kToLabel, {16, 34, 70, 8}, "To:"},
            {Kind::Edit, kTo, {88, 32, 196, 12}},
            {Kind::Static, kToFidoLabel, {16, 50, 70, 8}, "To Fido:"},
            {Kind::Edit, kToFido, {88, 48, 196, 12}},
            {Kind::Static, kSubjectLabel, {16, 66, 70, 8}, "Subject:"},
            {Kind::Edit, kSubject, {88, 64, 196, 12}},
            {Kind::Static, kAkaLabel, {16, 82, 70, 8}, "AKA:"},
            {Kind::Edit, kAka, {88, 80, 196, 12}},
            {Kind::Static, kContentsLabel, {16, 98, 70, 8}, "Mail contence:"},
            {Kind::Edit, kContents, {16, 108, 268, 64}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Static,
             kHint,
             {8, 184, 284, 18},
             "?E To, ?F address, ?S subject, ?A AKA, ?I e-mail address; EMPTY leaves the field empty."},
            {Kind::Button, kSave, {166, 206, 60, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {232, 206, 60, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
