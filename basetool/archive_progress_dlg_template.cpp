// The archive progress window's template: data only.
#include "basetool/archive_progress_dlg.h"
#include "basetool/tool_text.h"

namespace basetool {

const platform::ui::DialogTemplate& ArchiveProgressDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{kHelpContext,
                                  ToolText("VESKTool - Работа с архивом..."),
                                  kDialogKey,
                                  {0, 0, 260, 84},
                                  {
                                      {Kind::Static,
                                       kNotice,
                                       {8, 6, 244, 20},
                                       ToolText("Идет работа с архивом ZIP. Это может занять несколько минут..."),
                                       style::Center},
                                      {Kind::Static, kFile, {8, 30, 244, 10}, ""},
                                      {Kind::Progress, kBar, {8, 44, 244, 10}},
                                      {Kind::Button, kCancel, {66, 62, 60, 14}, ToolText("&Отмена"), style::Hidden},
                                      {Kind::Button, kHelp, {134, 62, 60, 14}, ToolText("&Помощь")},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace basetool
