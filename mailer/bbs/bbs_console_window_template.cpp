// The BBS console window's template: data only. The grid is sized to the console's font when it opens.
#include "mailer/bbs/bbs_console_window.h"

namespace mailer {

const platform::ui::DialogTemplate& CBbsConsoleWnd::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{0,
                                  "BBS Startup",
                                  "",
                                  {0, 0, 430, 250},
                                  {
                                      {Kind::Custom, CBbsConsoleWnd::kGrid, {0, 0, 430, 250}},
                                  },
                                  dialog_style::MinimizeBox};
    return t;
}

}  // namespace mailer
