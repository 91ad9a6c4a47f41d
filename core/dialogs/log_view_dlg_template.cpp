// The log viewer's template and layout table: data only.
#include "core/dialogs/log_view_dlg.h"

#include "core/dialogs/help_topic.h"

namespace core {

const platform::ui::DialogTemplate& CLogViewDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{191,
                                  "Display Logfiles",
                                  "IDD_LOGFILE_DISPLAY",
                                  {0, 0, 420, 260},
                                  {
                                      {Kind::Static, kHeading, {6, 6, 408, 10}, "Please select:"},
                                      {Kind::Edit,
                                       kText,
                                       {6, 20, 408, 212},
                                       "",
                                       style::MultiLine | style::ReadOnly | style::VScroll | style::HScroll},
                                      {Kind::Button, kMailerLog, {6, 238, 52, 14}, "Mailer"},
                                      {Kind::Button, kTosserLog, {62, 238, 52, 14}, "Tosser"},
                                      {Kind::Button, kPurgerLog, {118, 238, 52, 14}, "Purger"},
                                      {Kind::Button, kEventsLog, {174, 238, 52, 14}, "Events"},
                                      {Kind::Button, kNodelistLog, {230, 238, 52, 14}, "Nodelist"},
                                      {Kind::Button, kHelp, {306, 238, 50, 14}, "Help"},
                                      {Kind::Button, kExit, {362, 238, 52, 14}, "Exit", style::Default},
                                  },
                                  dialog_style::Resizable};
    return t;
}

CLogViewDlg::CLogViewDlg()
    : Dialog(Template()),
      m_layout{{
          {0, {}, {}, 0, 0, 0, 0, 0},
          // The heading widens, the text grows both ways, the button row stays at the bottom.
          {kHeading, {}, {}, 0, 0, kFollowWidth, 0, 0},
          {kText, {}, {}, 0, 0, kFollowWidth | kFollowHeight, kFollowWidth | kFollowHeight, 0},
          {kMailerLog, {}, {}, kFollowHeight, kFollowHeight, kFollowHeight, kFollowHeight, 0},
          {kTosserLog, {}, {}, kFollowHeight, kFollowHeight, kFollowHeight, kFollowHeight, 0},
          {kPurgerLog, {}, {}, kFollowHeight, kFollowHeight, kFollowHeight, kFollowHeight, 0},
          {kEventsLog, {}, {}, kFollowHeight, kFollowHeight, kFollowHeight, kFollowHeight, 0},
          {kNodelistLog, {}, {}, kFollowHeight, kFollowHeight, kFollowHeight, kFollowHeight, 0},
          {kHelp, {}, {}, kFollowHeight, kFollowHeight | kFollowWidth, kFollowHeight | kFollowWidth, kFollowHeight, 0},
          {kExit, {}, {}, kFollowHeight, kFollowHeight | kFollowWidth, kFollowHeight | kFollowWidth, kFollowHeight, 0},
      }}
{
    for (const int id : {kMailerLog, kTosserLog, kPurgerLog, kEventsLog, kNodelistLog})
        On(id, platform::ui::Notify::Clicked, [this, id] { ShowLog(id); });
    WireHelp(*this, kHelp, kHelpContext);
}

}  // namespace core
