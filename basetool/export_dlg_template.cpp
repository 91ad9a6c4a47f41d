// The export window's template: data only.
#include "basetool/export_dlg.h"
#include "basetool/tool_text.h"

namespace basetool {

const platform::ui::DialogTemplate& ExportDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        20,
        ToolText("Экспорт"),
        kDialogKey,
        {0, 0, 302, 300},
        {
            {Kind::Static, kFolderLabel, {8, 6, 220, 9}, ToolText("Путь для  экспортируемых файлов")},
            {Kind::Edit, kFolder, {8, 17, 262, 12}},
            {Kind::Button, kBrowse, {274, 16, 20, 14}, "..."},
            {Kind::Tabs, kPages, {6, 34, 290, 80}, "*.TXT|*.ZVMF"},
            {Kind::GroupBox, kCodePageFrame, {8, 54, 140, 44}, ToolText("Кодировка ")},
            {Kind::Radio, kWindows, {14, 66, 128, 10}, "Windows (CP1251)", style::Group},
            {Kind::Radio, kDos, {14, 80, 128, 10}, "DOS (CP866)"},
            {Kind::GroupBox, kKludgeFrame, {154, 54, 140, 44}, ToolText("Кладжи ")},
            {Kind::Radio, kKludgesIn, {160, 66, 128, 10}, ToolText("Вставлять"), style::Group},
            {Kind::Radio, kKludgesOut, {160, 80, 128, 10}, ToolText("Не вставлять")},
            {Kind::GroupBox, kNamesFrame, {8, 54, 140, 56}, ToolText("Имена файлов ")},
            {Kind::Radio, kNamesDate, {14, 66, 128, 10}, ToolText("<Область> на <Дата>"), style::Group},
            {Kind::Radio, kNamesTag, {14, 80, 128, 10}, ToolText("<Область>")},
            {Kind::GroupBox, kExistFrame, {154, 54, 140, 56}, ToolText("Существующий файл")},
            {Kind::Radio, kAppend, {160, 66, 128, 10}, ToolText("Дописать"), style::Group},
            {Kind::Radio, kOverwrite, {160, 80, 128, 10}, ToolText("Перезаписать")},
            {Kind::Radio, kAsk, {160, 94, 128, 10}, ToolText("Спросить")},
            {Kind::GroupBox, kEmptyFrame, {8, 116, 180, 56}, ToolText("Базы писем после экспорта ")},
            {Kind::Radio, kKeep, {14, 128, 168, 10}, ToolText("Не удалять"), style::Group},
            {Kind::Radio, kEmptyAsk, {14, 142, 168, 10}, ToolText("Удалять с подтверждением")},
            {Kind::Radio, kEmptyAlways, {14, 156, 168, 10}, ToolText("Удалять без подтверждения")},
            {Kind::Button, kStart, {196, 120, 98, 14}, ToolText("&Начать"), style::Default},
            {Kind::Button, kExit, {196, 138, 98, 14}, ToolText("&Закрыть")},
            {Kind::Button, kHelp, {196, 156, 98, 14}, ToolText("&Помощь")},
            {Kind::ListBox, kProtocol, {8, 178, 286, 90}, "", style::VScroll | style::HScroll},
            {Kind::Progress, kProgress, {8, 272, 286, 10}},
            {Kind::Static, kStatus, {8, 286, 286, 9}, ""},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace basetool
