// The incoming times' template: data only.
#include "mailer/setup/income_times_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CIncomeTimesDlg::Template()
{
    using namespace platform::ui;
    using D = CIncomeTimesDlg;
    static const DialogTemplate t{
        225,
        "Times to accept incomming calls:",
        D::kDialogKey,
        {0, 0, 400, 286},
        {
            {Kind::ListBox, D::kEntries, {6, 6, 388, 70}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kFromLabel, {6, 86, 30, 8}, "From:"},
            {Kind::Edit, D::kFrom, {40, 84, 40, 12}},
            {Kind::Static, D::kToLabel, {90, 86, 30, 8}, "To:"},
            {Kind::Edit, D::kTo, {124, 84, 40, 12}},
            {Kind::GroupBox, D::kDevicesFrame, {6, 102, 190, 54}, "Devices"},
            {Kind::Check, D::kModem1, {12, 114, 180, 10}, "&First modem"},
            {Kind::Check, D::kModem2, {12, 127, 180, 10}, "&Second Modem"},
            {Kind::Check, D::kIsdn, {12, 140, 180, 10}, "&ISDN (via CAPI 2.0)"},
            {Kind::GroupBox, D::kCallsFrame, {204, 102, 190, 54}, "Calls"},
            {Kind::Check, D::kMailbox, {210, 114, 88, 10}, "Mailbox calls"},
            {Kind::Check, D::kEmsi, {210, 127, 88, 10}, "EMSI calls"},
            {Kind::Check, D::kFax, {302, 114, 88, 10}, "Fax"},
            {Kind::Check, D::kVoice, {302, 127, 88, 10}, "Voice", style::Disabled},
            {Kind::GroupBox, D::kDaysFrame, {6, 160, 388, 26}, "Days"},
            {Kind::Check, D::kMonday, {12, 172, 48, 10}, "Mo"},
            {Kind::Check, D::kMonday + 1, {66, 172, 48, 10}, "Tu"},
            {Kind::Check, D::kMonday + 2, {120, 172, 48, 10}, "We"},
            {Kind::Check, D::kMonday + 3, {174, 172, 48, 10}, "Th"},
            {Kind::Check, D::kMonday + 4, {228, 172, 48, 10}, "Fr"},
            {Kind::Check, D::kMonday + 5, {282, 172, 48, 10}, "Sa"},
            {Kind::Check, D::kSunday, {336, 172, 48, 10}, "Su"},
            {Kind::Button, D::kAdd, {6, 192, 56, 14}, "Add"},
            {Kind::Button, D::kSet, {68, 192, 56, 14}, "Set"},
            {Kind::Button, D::kDelete, {130, 192, 56, 14}, "Delete"},
            {Kind::Check, D::kDisableAll, {6, 214, 388, 10}, "Disable all call acception "},
            {Kind::GroupBox, D::kSplitterFrame, {6, 228, 388, 36}, "Line splitter"},
            {Kind::Static, D::kSplitterUseLabel, {12, 242, 44, 8}, "Use for:"},
            {Kind::Check, D::kSplitterModem1, {58, 241, 66, 10}, "1st Modem"},
            {Kind::Check, D::kSplitterModem2, {126, 241, 66, 10}, "2nd Modem"},
            {Kind::Static, D::kSplitterIntervalLabel, {198, 242, 72, 8}, "Ring interval:"},
            {Kind::Edit, D::kSplitterLower, {272, 240, 28, 12}},
            {Kind::Static, D::kSplitterToLabel, {304, 242, 14, 8}, "-", style::Center},
            {Kind::Edit, D::kSplitterUpper, {320, 240, 28, 12}},
            {Kind::Static, D::kSplitterSecondsLabel, {352, 242, 40, 8}, "sec."},
            {Kind::Button, D::kSave, {214, 268, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {276, 268, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {338, 268, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
