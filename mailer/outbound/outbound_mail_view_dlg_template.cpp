// The outbound mail view's template and its growth table: data only.
#include "mailer/outbound/outbound_mail_view_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& COutboundMailViewDlg::Template()
{
    using namespace platform::ui;
    using D = COutboundMailViewDlg;
    static const DialogTemplate t{
        209,
        "Outbound-Mail View",
        D::kDialogKey,
        {0, 0, 400, 260},
        {
            {Kind::Static, D::kPacketsLabel, {6, 6, 100, 8}, "Select packet file:"},
            {Kind::ListBox, D::kPackets, {6, 16, 100, 80}, "", style::VScroll},
            {Kind::Static, D::kMailsLabel, {112, 6, 282, 8}, "Packet contains the following mails:"},
            {Kind::ListBox, D::kMails, {112, 16, 282, 80}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Static, D::kTextLabel, {6, 100, 388, 8}, "Mail text view:"},
            {Kind::Edit,
             D::kText,
             {6, 110, 388, 124},
             "",
             style::MultiLine | style::ReadOnly | style::VScroll | style::HScroll},
            {Kind::Button, D::kDeleteMail, {6, 240, 84, 14}, "Delete this mail"},
            {Kind::Button, D::kDeletePacket, {96, 240, 84, 14}, "Delete this packet"},
            {Kind::Button, D::kHelp, {284, 240, 52, 14}, "Help"},
            {Kind::Button, D::kExit, {342, 240, 52, 14}, "Exit", style::Default},
        },
        dialog_style::Resizable};
    return t;
}

COutboundMailViewDlg::COutboundMailViewDlg(std::string directory)
    : Dialog(Template()), m_directory(std::move(directory)),
      m_layout{{
          {0, {}, {}, 0, 0, 0, 0, 0},
          // The mail list widens, the text grows both ways, the buttons stay at the bottom.
          {kMails, {}, {}, 0, 0, core::kFollowWidth, 0, 0},
          {kText, {}, {}, 0, 0, core::kFollowWidth, core::kFollowHeight, 0},
          {kDeleteMail, {}, {}, core::kFollowHeight, 0, 0, core::kFollowHeight, 0},
          {kDeletePacket, {}, {}, core::kFollowHeight, 0, 0, core::kFollowHeight, 0},
          {kHelp, {}, {}, core::kFollowHeight, core::kFollowWidth, core::kFollowWidth, core::kFollowHeight, 0},
          {kExit, {}, {}, core::kFollowHeight, core::kFollowWidth, core::kFollowWidth, core::kFollowHeight, 0},
      }}
{
    Wire();
}

}  // namespace mailer
