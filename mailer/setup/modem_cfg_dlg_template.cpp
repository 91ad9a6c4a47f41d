// The modem setup's template: data only.
#include "mailer/setup/modem_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CModemCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CModemCfgDlg;
    static const DialogTemplate t{
        162,
        "Modem setup",
        D::kDialogKey,
        {0, 0, 372, 252},
        {
            {Kind::ComboBox, D::kName, {6, 6, 100, 80}, "", style::DropList | style::Sort | style::Hidden},
            {Kind::Static, D::kInit1Label, {6, 8, 70, 8}, "Init 1:"},
            {Kind::Edit, D::kInit1, {80, 6, 286, 12}},
            {Kind::Static, D::kInit2Label, {6, 24, 70, 8}, "Init 2:"},
            {Kind::Edit, D::kInit2, {80, 22, 286, 12}},
            {Kind::Static, D::kInit3Label, {6, 40, 70, 8}, "Init 3:"},
            {Kind::Edit, D::kInit3, {80, 38, 286, 12}},
            {Kind::Static, D::kDialLabel, {6, 56, 70, 8}, "Dial command:"},
            {Kind::Edit, D::kDial, {80, 54, 100, 12}},
            {Kind::Static, D::kAnswerLabel, {190, 56, 76, 8}, "Answer command:"},
            {Kind::Edit, D::kAnswer, {266, 54, 100, 12}},
            {Kind::Static, D::kComLabel, {6, 74, 70, 8}, "Com Port:"},
            {Kind::ComboBox, D::kComPort, {80, 72, 100, 80}, "", style::DropList | style::VScroll},
            {Kind::Static, D::kSpeedLabel, {190, 74, 76, 8}, "Baud:"},
            {Kind::ComboBox, D::kSpeed, {266, 72, 100, 80}, "", style::DropDown | style::VScroll},
            {Kind::GroupBox, D::kFlowFrame, {6, 92, 86, 50}, "Flow control"},
            {Kind::Radio, D::kRtsCts, {12, 106, 76, 10}, "RTS/CTS", style::Group},
            {Kind::Radio, D::kXonXoff, {12, 122, 76, 10}, "XON/XOFF"},
            {Kind::GroupBox, D::kDataFrame, {98, 92, 86, 50}, "Data bits"},
            {Kind::Radio, D::kData8, {104, 106, 76, 10}, "8", style::Group},
            {Kind::Radio, D::kData7, {104, 122, 76, 10}, "7"},
            {Kind::GroupBox, D::kParityFrame, {190, 92, 86, 50}, "Parity"},
            {Kind::Radio, D::kParityNone, {196, 104, 76, 10}, "None", style::Group},
            {Kind::Radio, D::kParityOdd, {196, 116, 76, 10}, "Odd"},
            {Kind::Radio, D::kParityEven, {196, 128, 76, 10}, "Even"},
            {Kind::GroupBox, D::kStopFrame, {282, 92, 84, 50}, "Stop bits"},
            {Kind::Radio, D::kStop1, {288, 106, 74, 10}, "1", style::Group},
            {Kind::Radio, D::kStop2, {288, 122, 74, 10}, "2"},
            {Kind::GroupBox, D::kDialFrame, {6, 148, 360, 62}, "Commands sent before dialling"},
            {Kind::Static, D::kCommand1Label, {12, 162, 62, 8}, "Cmd 1:"},
            {Kind::Edit, D::kCommand1, {80, 160, 280, 12}},
            {Kind::Static, D::kCommand2Label, {12, 178, 62, 8}, "Cmd 2:"},
            {Kind::Edit, D::kCommand2, {80, 176, 280, 12}},
            {Kind::Static, D::kCommand3Label, {12, 194, 62, 8}, "Cmd 3:"},
            {Kind::Edit, D::kCommand3, {80, 192, 280, 12}},
            {Kind::Button, D::kRetrieve, {6, 216, 360, 14}, "&Retrieve Settings from installed system modem(s)"},
            {Kind::Button, D::kSave, {186, 234, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {248, 234, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {310, 234, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer
