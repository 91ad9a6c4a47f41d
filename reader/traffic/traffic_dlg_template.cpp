// The area traffic window's template and layout table: data only.
#include "reader/traffic/traffic_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CTrafficDlg::Template()
{
    using namespace platform::ui;
    using D = CTrafficDlg;
    static const DialogTemplate t{
        181,
        "Area Traffic Display",
        D::kDialogKey,
        {0, 0, 360, 220},
        {
            {Kind::ListView, D::kList, {6, 6, 348, 184}, "", style::FullRowSelect | style::GridLines},
            {Kind::Button, D::kOk, {6, 198, 60, 14}, "OK", style::Default},
            {Kind::Button, D::kClear, {74, 198, 80, 14}, "Clear Statistics"},
            {Kind::Button, D::kHelp, {294, 198, 60, 14}, "Help"},
        },
        dialog_style::Resizable};
    return t;
}

CTrafficDlg::CTrafficDlg(platform::ui::Dialog* parent)
    : Dialog(Template(), parent),
      m_layout{{
          {0, {}, {}, 0, 0, 0, 0, 0},
          // The list grows both ways; the buttons stay at the bottom, Help at the right.
          {kList, {}, {}, 0, 0, core::kFollowWidth | core::kFollowHeight, core::kFollowWidth | core::kFollowHeight, 0},
          {kOk, {}, {}, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, 0},
          {kClear, {}, {}, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, core::kFollowHeight, 0},
          {kHelp,
           {},
           {},
           core::kFollowHeight,
           core::kFollowHeight | core::kFollowWidth,
           core::kFollowHeight | core::kFollowWidth,
           core::kFollowHeight,
           0},
      }}
{
    On(kClear, platform::ui::Notify::Clicked, [this] { OnClear(); });
}

}  // namespace reader
