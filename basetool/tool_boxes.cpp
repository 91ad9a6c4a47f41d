#include "basetool/tool_boxes.h"

#include <cassert>

#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/message_box.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

constexpr unsigned kError = ui::kMbIconStop | ui::kMbOk;
// The program's title: the caption of the general errors, which the tool reports in English as they come.
constexpr const char* kTitle = "VESKTool";

// clang-format off
constexpr ToolBox kBoxes[] = {
    // General errors of files and conversions.
    {"CannotOpenFile", "Cannot open file %s", kTitle, kError},
    {"CannotCreateFile", "Cannot create file %s", kTitle, kError},
    {"StreamReadError", "Stream read error", kTitle, kError},
    {"NotAnInteger", "'%s' is not a valid integer value", kTitle, kError},
    // The area list.
    {"AreaListDamaged", "Файл поврежден или неверный формат файла.", "(Нецелое число описаний областей)", kError},
    // Start-up and close.
    {"VeskRunning",
     "Обнаружена запущенная программа VESK\nЗакройте VESK и повторите попытку запуска утилиты VESKTool.\n"
     "Продолжить выполнение утилиты (крайне не рекомендуется)?",
     "Запуск VESKTool", ui::kMbIconStop | ui::kMbYesNo | ui::kMbDefButton2},
    {"BaseInUse",
     "Обнаружена запущенная программа VESK\nЗакройте VESK и повторите попытку.", "VESKTool", kError},
    {"ArchivePathUnknown",
     "Путь к базе неизвестен. Запустите VESKTool без параметров и откройте файл AREAS.WWD",
     "VESKTool - Ошибка архивации базы", kError},
    {"SaveBeforeExit", "Сохранить файл описания областей перед выходом?", "Подтверждение выхода из программы",
     ui::kMbIconQuestion | ui::kMbYesNo},
    // The message buffer.
    {"BufferLeftOver",
     "Вероятно, работа с VESKTool была завершена с ошибкой. Письма, содержащиеся в буфере, вновь доступны через "
     "буфера писем",
     "Обнаружены письма в буфере писем", ui::kMbIconExclamation | ui::kMbOk},
};
// clang-format on

std::string Fill(std::string text, std::initializer_list<std::string_view> args)
{
    std::size_t from = 0;
    for (const std::string_view arg : args) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

const ToolBox& BoxOf(std::string_view key)
{
    const ToolBox* box = FindToolBox(key);
    assert(box && "a box key of the table");
    return box ? *box : kBoxes[0];
}

}  // namespace

std::span<const ToolBox> ToolBoxes()
{
    return kBoxes;
}

const ToolBox* FindToolBox(std::string_view key)
{
    for (const ToolBox& box : kBoxes)
        if (key == box.key)
            return &box;
    return nullptr;
}

std::string ToolBoxText(std::string_view key, std::initializer_list<std::string_view> args)
{
    // The arguments are ANSI already: the text is spelt first and filled after.
    return Fill(ToolText(BoxOf(key).text), args);
}

std::string ToolBoxCaption(std::string_view key)
{
    return ToolText(BoxOf(key).caption);
}

int ShowToolBox(std::string_view key, std::initializer_list<std::string_view> args)
{
    return ui::ShowMessageBox(ToolBoxText(key, args), ToolBoxCaption(key), BoxOf(key).style);
}

}  // namespace basetool
