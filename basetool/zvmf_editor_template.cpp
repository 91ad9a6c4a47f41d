// The archive editor's template: data only.
#include "basetool/tool_text.h"
#include "basetool/zvmf_editor.h"

namespace basetool {

const platform::ui::DialogTemplate& ZvmfEditor::Template()
{
    using namespace platform::ui;
    auto label = [](int x, int y, int w, const char* text) {
        return ControlTemplate{Kind::Static, 0, {x, y + 2, w, 9}, ToolText(text)};
    };
    auto button = [](int id, int x, int w, const char* text) {
        return ControlTemplate{Kind::Button, id, {x, 2, w, 13}, ToolText(text)};
    };
    auto field = [](int id, int x, int y, int w) {
        return ControlTemplate{Kind::Edit, id, {x, y, w, 12}, "", style::ReadOnly};
    };
    static const DialogTemplate t{70,
                                  ToolText("ZVMF - редактор"),
                                  kDialogKey,
                                  {0, 0, 540, 360},
                                  {
                                      button(kOpen, 4, 48, "Открыть..."),
                                      button(kSave, 54, 52, "Сохранить"),
                                      button(kInfo, 108, 46, "Описание"),
                                      button(kAppendArchive, 156, 50, "Добавить..."),
                                      button(kCopyToBuffer, 208, 44, "В буфер"),
                                      button(kPasteBuffer, 254, 48, "Из буфера"),
                                      button(kDelete, 304, 44, "Удалить"),
                                      button(kFind, 350, 42, "Найти..."),
                                      button(kDosWin, 394, 96, "DOS / WIN"),
                                      button(kClose, 492, 44, "Закрыть"),
                                      label(4, 20, 24, "От"),
                                      field(kFromName, 30, 20, 170),
                                      field(kFromAddress, 204, 20, 90),
                                      label(4, 34, 24, "Кому"),
                                      field(kToName, 30, 34, 170),
                                      field(kToAddress, 204, 34, 90),
                                      label(4, 48, 24, "Тема"),
                                      field(kSubject, 30, 48, 264),
                                      field(kDate, 300, 20, 110),
                                      field(kEcho, 300, 34, 110),
                                      {Kind::Button, kAttributeSwitch, {300, 48, 14, 12}, "A", style::OwnerDraw},
                                      {Kind::Button, kKludgeSwitch, {316, 48, 14, 12}, "C", style::OwnerDraw},
                                      {Kind::ListView, kList, {4, 64, 532, 110}, "", style::MultiSelect},
                                      {Kind::Splitter, kSplitter, {4, 175, 532, 2}},
                                      {Kind::RichText, kText, {4, 178, 532, 166}},
                                      {Kind::Static, kPanel0, {4, 347, 300, 10}, "", style::Sunken},
                                      {Kind::Static, kPanel1, {308, 347, 228, 10}, "", style::Sunken},
                                  },
                                  dialog_style::CenterOnDesktop | dialog_style::MinimizeBox};
    return t;
}

}  // namespace basetool
