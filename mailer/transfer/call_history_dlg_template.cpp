// The call history window's template and layout table: data only.
#include "mailer/transfer/call_history_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CCallHistoryDlg::Template()
{
    using namespace platform::ui;
    using D = CCallHistoryDlg;
    static const DialogTemplate t{
        288,
        "Incoming/Outgoing History",
        D::kDialogKey,
        {0, 0, 400, 220},
        {
            {Kind::ListBox, D::kList, {6, 6, 388, 184}, "", style::TabStops | style::VScroll | style::HScroll},
            {Kind::Button, D::kIncoming, {6, 198, 80, 14}, "Incoming Calls"},
            {Kind::Button, D::kOutgoing, {92, 198, 80, 14}, "Outgoing Calls"},
            {Kind::Button, D::kExit, {334, 198, 60, 14}, "Exit", style::Default},
        },
        dialog_style::Resizable};
    return t;
}

CCallHistoryDlg::CCallHistoryDlg()
    : Dialog(Template()),
      m_layout{{
          {0, {}, {}, 0, 0, 0, 0, 0},
          // The list grows both ways; the buttons stay at the bottom, Exit at the right.
          {kList, {}, {}, 0, 0, core::kFollowWidth | core::kFollowHeight, core::kFollowWidth | core::kFollowHeight, 0},
          {kIncoming, {}, {}, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, 0},
          {kOutgoing, {}, {}, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, 0},
          {kExit,
           {},
           {},
           core::kFollowHeight,
           core::kFollowHeight | core::kFollowWidth,
           core::kFollowHeight | core::kFollowWidth,
           core::kFollowHeight,
           0},
      }}
{
    On(kIncoming, platform::ui::Notify::Clicked, [this] { ShowHistory(true); });
    On(kOutgoing, platform::ui::Notify::Clicked, [this] { ShowHistory(false); });
}

}  // namespace mailer
