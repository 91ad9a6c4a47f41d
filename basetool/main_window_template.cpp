// The main window's template: data only.
#include "basetool/main_window.h"
#include "basetool/tool_text.h"

namespace basetool {

const platform::ui::DialogTemplate& ToolMainWindow::Template()
{
    using namespace platform::ui;
    auto tool = [](int n, int x, const char* text) {
        return ControlTemplate{Kind::Button, kToolButtons + n, {x, 2, 50, 13}, ToolText(text)};
    };
    auto label = [](int y, const char* text) {
        return ControlTemplate{Kind::Static, 0, {154, y + 2, 76, 9}, ToolText(text)};
    };
    static const DialogTemplate t{
        1,
        "VeskTool",
        kDialogKey,
        {0, 0, 430, 262},
        {
            tool(0, 4, "Открыть"),
            tool(1, 56, "Сохранить"),
            tool(2, 108, "Отсечь"),
            tool(3, 160, "Заголовки"),
            tool(4, 212, "Экспорт"),
            tool(5, 264, "Проверить"),
            tool(6, 316, "ZVMF"),
            tool(7, 368, "Справка"),
            {Kind::GroupBox, kAreaFrame, {4, 18, 140, 226}, ToolText("Список областей ")},
            {Kind::ListBox, kAreaList, {9, 29, 130, 210}, "", style::MultiSelect | style::VScroll},
            {Kind::GroupBox, kEditorFrame, {148, 18, 278, 226}, ToolText("Описание области ")},
            label(28, "Тег области"),
            {Kind::Edit, kEchoTag, {232, 28, 150, 12}},
            {Kind::Static, 0, {386, 30, 10, 9}, ToolText("№")},
            {Kind::Edit, kIndex, {396, 28, 26, 12}, "", style::ReadOnly},
            label(44, "Файл базы"),
            {Kind::Edit, kFileName, {232, 44, 170, 12}},
            {Kind::Button, kBrowse, {406, 44, 16, 12}, "..."},
            label(60, "AKA"),
            {Kind::Edit, kAka, {232, 60, 190, 12}},
            label(76, "Аплинк"),
            {Kind::Edit, kUplink, {232, 76, 190, 12}},
            label(92, "Описание"),
            {Kind::Edit, kDescription, {232, 92, 190, 12}},
            label(108, "Группа"),
            {Kind::Edit, kGroup, {232, 108, 60, 12}},
            {Kind::Static, 0, {300, 110, 50, 9}, ToolText("Писем")},
            {Kind::Edit, kMessages, {352, 108, 70, 12}},
            {Kind::Check, kCopies, {154, 125, 160, 10}, ToolText("Область копий")},
            {Kind::Check, kCheckCreate, {154, 141, 180, 10}, ToolText("Дней от создания больше")},
            {Kind::Edit, kDaysCreate, {352, 140, 70, 12}},
            {Kind::Check, kCheckRecv, {154, 157, 180, 10}, ToolText("Дней от получения больше")},
            {Kind::Edit, kDaysRecv, {352, 156, 70, 12}},
            {Kind::Check, kCheckMax, {154, 173, 180, 10}, ToolText("Максим. количество писем")},
            {Kind::Edit, kMaxMessages, {352, 172, 70, 12}},
            {Kind::Static, 0, {166, 190, 180, 9}, ToolText("+ дней для непрочитанных")},
            {Kind::Edit, kAddDays, {352, 188, 70, 12}},
            label(204, "Дата создания"),
            {Kind::Edit, kCreated, {232, 204, 110, 12}},
            {Kind::Button, kStoreButton, {160, 224, 80, 14}, ToolText("Сохранить"), style::Default},
            {Kind::Button, kAddButton, {248, 224, 80, 14}, ToolText("Добавить")},
            {Kind::Button, kDeleteButton, {336, 224, 80, 14}, ToolText("Удалить")},
            {Kind::Static, kPanel0, {4, 249, 140, 10}, "", style::Sunken},
            {Kind::Static, kPanel1, {148, 249, 278, 10}, "", style::Sunken},
        },
        dialog_style::CenterOnDesktop | dialog_style::MinimizeBox};
    return t;
}

}  // namespace basetool
