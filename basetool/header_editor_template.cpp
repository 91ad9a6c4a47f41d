// The header editor's template: data only.
#include "basetool/header_editor.h"
#include "basetool/tool_text.h"

namespace basetool {

const platform::ui::DialogTemplate& HeaderEditor::Template()
{
    using namespace platform::ui;
    auto label = [](int x, int y, int w, const char* text) {
        return ControlTemplate{Kind::Static, 0, {x, y + 2, w, 9}, ToolText(text)};
    };
    auto button = [](int id, int x, int y, int w, const char* text) {
        return ControlTemplate{Kind::Button, id, {x, y, w, 13}, ToolText(text)};
    };
    static const DialogTemplate t{10,
                                  ToolText("Редактор заголовков"),
                                  kDialogKey,
                                  {0, 0, 540, 360},
                                  {
                                      button(kOpen, 4, 2, 60, "Открыть"),
                                      button(kSave, 66, 2, 60, "Сохранить"),
                                      button(kCut, 132, 2, 60, "Отсечь"),
                                      button(kDelete, 194, 2, 60, "Удалить"),
                                      button(kAppend, 256, 2, 60, "Добавить"),
                                      button(kImport, 318, 2, 60, "Импорт"),
                                      button(kCopy, 380, 2, 60, "В буфер"),
                                      button(kPaste, 442, 2, 60, "Из буфера"),
                                      {Kind::ListView, kList, {4, 18, 532, 112}, "", style::MultiSelect},
                                      label(4, 134, 44, "От кого"),
                                      {Kind::Edit, kFromName, {50, 134, 170, 12}},
                                      {Kind::Edit, kFromAddress, {224, 134, 90, 12}, "", style::ReadOnly},
                                      label(4, 148, 44, "Кому"),
                                      {Kind::Edit, kToName, {50, 148, 170, 12}},
                                      {Kind::Edit, kToAddress, {224, 148, 90, 12}, "", style::ReadOnly},
                                      label(4, 162, 44, "Тема"),
                                      {Kind::Edit, kSubject, {50, 162, 264, 12}},
                                      label(4, 176, 44, "Дата"),
                                      {Kind::Edit, kDate, {50, 176, 100, 12}},
                                      label(156, 176, 40, "Время"),
                                      {Kind::Edit, kTime, {196, 176, 118, 12}},
                                      label(322, 134, 56, "Смещение"),
                                      {Kind::Edit, kOffset, {380, 134, 70, 12}},
                                      label(322, 148, 56, "Длина текста"),
                                      {Kind::Edit, kLength, {380, 148, 70, 12}},
                                      label(322, 162, 56, "Статус"),
                                      {Kind::Edit, kStatus, {380, 162, 70, 12}},
                                      label(322, 176, 56, "Атрибуты"),
                                      {Kind::Edit, kAttributes, {380, 176, 70, 12}},
                                      button(kFlags, 456, 162, 80, "Флаги..."),
                                      label(456, 134, 30, "Область"),
                                      {Kind::Edit, kEcho, {456, 148, 80, 12}},
                                      button(kSource, 4, 192, 130, "Отображать данные из *.MES"),
                                      button(kCodePage, 138, 192, 130, "DOS-кодировка (CP866)"),
                                      button(kHex, 272, 192, 130, "HEX-отображение письма"),
                                      {Kind::Button, kAttributeSwitch, {406, 192, 14, 13}, "A", style::OwnerDraw},
                                      button(kFind, 422, 192, 50, "Найти..."),
                                      button(kGoToOffset, 474, 192, 62, "По смещению"),
                                      {Kind::RichText, kText, {4, 208, 532, 118}},
                                      button(kFirst, 4, 330, 50, "|<"),
                                      button(kBack100, 56, 330, 50, "<< 100"),
                                      button(kForward100, 108, 330, 50, "100 >>"),
                                      button(kLast, 160, 330, 50, ">|"),
                                      button(kGoTo, 212, 330, 70, "На письмо..."),
                                      button(kHelp, 404, 330, 64, "Справка"),
                                      button(kExit, 472, 330, 64, "Выход"),
                                      {Kind::Static, kPanel0, {4, 347, 300, 10}, "", style::Sunken},
                                      {Kind::Static, kPanel1, {308, 347, 228, 10}, "", style::Sunken},
                                  },
                                  dialog_style::CenterOnDesktop | dialog_style::MinimizeBox};
    return t;
}

}  // namespace basetool
