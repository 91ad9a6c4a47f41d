// The mailer window's template and its growth table: data only.
#include "mailer/status/mailer_status_dlg.h"

#include "mailer/status/mailer_lamp_pictures.h"

namespace mailer {

const platform::ui::DialogTemplate& CMailerStatusDlg::Template()
{
    using namespace platform::ui;
    using D = CMailerStatusDlg;
    constexpr int kSend = 52;
    constexpr int kSendWidth = 164;
    constexpr int kReceive = 222;
    constexpr int kReceiveWidth = 182;
    static const DialogTemplate t{
        153,
        "Mailer Details:",
        D::kDialogKey,
        {0, 0, 410, 292},
        {
            {Kind::Static, D::kSessionLabel, {6, 5, 50, 8}, "Session Info:"},
            {Kind::Static, D::kStateText, {58, 4, 160, 10}, "", style::Sunken},
            {Kind::Static, D::kRemoteLabel, {6, 17, 50, 8}, "Remote Info:"},
            {Kind::Static, D::kRemoteInfo, {58, 16, 160, 28}, "", style::Sunken},
            {Kind::Static, D::kIncomingLabel, {224, 5, 62, 8}, "Incoming Calls:"},
            {Kind::Bitmap, D::kLampFirst, {288, 4, 9, 9}},
            {Kind::Bitmap, D::kLampFirst + 1, {299, 4, 9, 9}},
            {Kind::Bitmap, D::kLampFirst + 2, {310, 4, 9, 9}},
            {Kind::Static, D::kOutgoingLabel, {224, 17, 62, 8}, "Outgoing Calls:"},
            {Kind::Bitmap, D::kLampFirst + 3, {288, 16, 9, 9}},
            {Kind::Bitmap, D::kLampFirst + 4, {299, 16, 9, 9}},
            {Kind::Bitmap, D::kLampFirst + 5, {310, 16, 9, 9}},
            {Kind::Static, D::kEventsLabel, {224, 31, 36, 8}, "Events:"},
            {Kind::Button, D::kEventsOn, {262, 29, 44, 12}, "Start"},
            {Kind::Button, D::kEventsOff, {308, 29, 44, 12}, "Stop"},
            {Kind::Button, D::kEventsSetup, {354, 29, 50, 12}, "Setup"},

            {Kind::Static, D::kSendingLabel, {kSend, 48, kSendWidth, 8}, "Sending:"},
            {Kind::Static, D::kReceivingLabel, {kReceive, 48, kReceiveWidth, 8}, "Recieving:"},
            {Kind::Static, D::kFileLabel, {6, 58, 44, 8}, "File:"},
            {Kind::Static, D::kSendStatus, {kSend, 57, kSendWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kReceiveStatus, {kReceive, 57, kReceiveWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kStatusLabel, {6, 70, 44, 8}, "Status:"},
            {Kind::Progress, D::kSendProgress, {kSend, 70, kSendWidth, 9}},
            {Kind::Progress, D::kReceiveProgress, {kReceive, 70, kReceiveWidth, 9}},
            {Kind::Static, D::kTotalLabel, {6, 82, 44, 8}, "Total:"},
            {Kind::Static, D::kSendMaximum, {kSend, 81, kSendWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kReceiveMaximum, {kReceive, 81, kReceiveWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kTransferredLabel, {6, 94, 44, 8}, "Transferred:"},
            {Kind::Static, D::kSendPosition, {kSend, 93, kSendWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kReceivePosition, {kReceive, 93, kReceiveWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kCpsLabel, {6, 106, 44, 8}, "CPS:"},
            {Kind::Static, D::kSendRate, {kSend, 105, kSendWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kReceiveRate, {kReceive, 105, kReceiveWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kTimeLabel, {6, 118, 44, 8}, "Time:"},
            {Kind::Static, D::kSendTime, {kSend, 117, kSendWidth, 10}, "", style::Sunken},
            {Kind::Static, D::kReceiveTime, {kReceive, 117, kReceiveWidth, 10}, "", style::Sunken},

            {Kind::Static, D::kQueueLabel, {6, 135, 120, 8}, "Mailer Queue:"},
            {Kind::Button, D::kViewSwitch, {300, 132, 104, 12}, "Mailer Queue"},
            {Kind::ListBox,
             D::kQueueList,
             {6, 147, 398, 66},
             "",
             style::MultiSelect | style::TabStops | style::VScroll},
            {Kind::ListBox, D::kEventLog, {6, 147, 398, 66}, "", style::VScroll | style::HScroll | style::Hidden},
            {Kind::ListBox, D::kMailerLog, {6, 217, 398, 52}, "", style::VScroll | style::HScroll},

            {Kind::Button, D::kCallQueue, {6, 274, 42, 14}, "Start", style::Default},
            {Kind::Button, D::kAbort, {50, 274, 42, 14}, "Abort"},
            {Kind::Button, D::kSkipCall, {94, 274, 42, 14}, "Skip Call"},
            {Kind::Button, D::kSkipFile, {138, 274, 42, 14}, "Skip File"},
            {Kind::Button, D::kRemoveFile, {182, 274, 42, 14}, "Remove File"},
            {Kind::Button, D::kRemoveCall, {226, 274, 42, 14}, "Remove Call"},
            {Kind::Button, D::kRescan, {270, 274, 42, 14}, "Rescan"},
            {Kind::Button, D::kHelp, {314, 274, 42, 14}, "Help"},
            {Kind::Button, D::kHide, {358, 274, 46, 14}, "Hide"},
        },
        dialog_style::Resizable};
    return t;
}

namespace {

constexpr int kW = core::kFollowWidth;
constexpr int kH = core::kFollowHeight;

}  // namespace

CMailerStatusDlg::CMailerStatusDlg(MailerWindowPorts ports, OutboundQueueList& queue)
    : Dialog(Template()), m_ports(std::move(ports)),
      m_queue(queue), m_layout{{
                          {0, {}, {}, 0, 0, 0, 0, 0},
                          // The lists widen, the mailer log also grows in height, the buttons stay at the bottom.
                          {kViewSwitch, {}, {}, 0, kW, kW, 0, 0},
                          {kQueueList, {}, {}, 0, 0, kW, 0, 0},
                          {kEventLog, {}, {}, 0, 0, kW, 0, 0},
                          {kMailerLog, {}, {}, 0, 0, kW, kH, 0},
                          {kCallQueue, {}, {}, kH, 0, 0, kH, 0},
                          {kAbort, {}, {}, kH, 0, 0, kH, 0},
                          {kSkipCall, {}, {}, kH, 0, 0, kH, 0},
                          {kSkipFile, {}, {}, kH, 0, 0, kH, 0},
                          {kRemoveFile, {}, {}, kH, 0, 0, kH, 0},
                          {kRemoveCall, {}, {}, kH, 0, 0, kH, 0},
                          {kRescan, {}, {}, kH, 0, 0, kH, 0},
                          {kHelp, {}, {}, kH, 0, 0, kH, 0},
                          {kHide, {}, {}, kH, 0, 0, kH, 0},
                          {kReceiveStatus, {}, {}, 0, 0, kW, 0, 0},
                          {kReceiveProgress, {}, {}, 0, 0, kW, 0, 0},
                      }}
{
    RegisterLampPictures();
    Wire();
}

}  // namespace mailer
