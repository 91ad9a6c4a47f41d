// The check window's template: data only.
#include "basetool/check_dlg.h"
#include "basetool/tool_text.h"

namespace basetool {

const platform::ui::DialogTemplate& CheckDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        60,
        ToolText("Проверка баз писем"),
        kDialogKey,
        {0, 0, 330, 236},
        {
            {Kind::Check, kAuto, {8, 6, 216, 10}, ToolText("Снимать атрибуты автоочистки")},
            {Kind::Check, kRead, {8, 19, 216, 10}, ToolText("Метить все письма как прочтенные")},
            {Kind::Check, kScanned, {8, 32, 216, 10}, ToolText("Метить все новые письма как сканированные")},
            {Kind::Check, kFullProtocol, {8, 45, 216, 10}, ToolText("Выводить более подробный протокол проверки")},
            {Kind::Check, kCheckAll, {8, 58, 216, 10}, ToolText("Проверить все области")},
            {Kind::Button, kStart, {232, 6, 90, 14}, ToolText("&Начать"), style::Default},
            {Kind::Button, kClearLog, {232, 23, 90, 14}, ToolText("Очистить протокол")},
            {Kind::Button, kSaveProtocol, {232, 40, 90, 14}, ToolText("Сохранить протокол")},
            {Kind::Button, kExit, {232, 57, 90, 14}, ToolText("&Закрыть")},
            {Kind::ListBox, kProtocol, {8, 76, 314, 120}, "", style::VScroll | style::HScroll},
            {Kind::Static, kStage, {8, 201, 60, 9}, ToolText("Проверка")},
            {Kind::Progress, kMails, {70, 200, 252, 10}},
            {Kind::Progress, kAreas, {70, 214, 252, 10}},
            {Kind::Button, kHelp, {8, 214, 58, 14}, ToolText("&Помощь")},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace basetool
