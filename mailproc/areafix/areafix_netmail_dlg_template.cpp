// The areafix dialog's template and the growth of its controls: data only.
#include "mailproc/areafix/areafix_netmail_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CAreafixNetmailDlg::Template()
{
    using namespace platform::ui;
    using D = CAreafixNetmailDlg;
    static const DialogTemplate t{
        263,
        "Value Areafix netmail ",
        D::kDialogKey,
        {0, 0, 320, 236},
        {
            {Kind::Static, D::kUplinkLabel, {6, 8, 84, 8}, "Uplink address:"},
            {Kind::ComboBox, D::kUplink, {94, 6, 120, 100}, "", style::DropList | style::VScroll},
            {Kind::Static,
             D::kLinkedLabel,
             {6, 24, 308, 8},
             "Linked echo conferences, doubleclick to unlink, right click - sort on echotag"},
            {Kind::ListBox, D::kLinked, {6, 34, 308, 100}, "", style::TabStops | style::VScroll},
            {Kind::Static, D::kRequestLabel, {6, 140, 308, 8}, "Echo Conference add/remove request"},
            {Kind::Edit, D::kRequest, {6, 150, 308, 60}, "", style::MultiLine | style::WantReturn | style::VScroll},
            {Kind::Button, D::kSend, {6, 216, 80, 14}, "Send request", style::Default},
            {Kind::Button, D::kCancel, {90, 216, 60, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {254, 216, 60, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

namespace {

using core::kFollowHeight;
using core::kFollowWidth;
constexpr int kBoth = kFollowWidth | kFollowHeight;

}  // namespace

CAreafixNetmailDlg::CAreafixNetmailDlg(std::string selected_text, std::string mail_address)
    : Dialog(Template()), m_selected_text(std::move(selected_text)), m_mail_address(std::move(mail_address)),
      m_layout{{
          {0, {}, {}, 0, 0, 0, 0, 0},
          // The lists widen; the linked areas take the growth in height, the request and buttons move down.
          {kUplinkLabel, {}, {}, 0, 0, 0, 0, 0},
          {kUplink, {}, {}, 0, 0, 0, 0, 0},
          {kLinkedLabel, {}, {}, 0, 0, kFollowWidth, 0, 0},
          {kLinked, {}, {}, 0, 0, kBoth, kBoth, 0},
          {kRequestLabel, {}, {}, kFollowHeight, 0, kFollowWidth, kFollowHeight, 0},
          {kRequest, {}, {}, kFollowHeight, 0, kBoth, kFollowHeight, 0},
          {kSend, {}, {}, kFollowHeight, 0, 0, kFollowHeight, 0},
          {kCancel, {}, {}, kFollowHeight, 0, 0, kFollowHeight, 0},
          {kHelp, {}, {}, kFollowHeight, kFollowWidth, kFollowWidth, kFollowHeight, 0},
      }}
{
}

}  // namespace mailproc
