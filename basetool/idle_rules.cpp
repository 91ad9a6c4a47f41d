#include "basetool/idle_rules.h"

#include <cassert>

namespace basetool {
namespace {

// clang-format off
constexpr MainCommandInfo kCommands[] = {
    {MainCommand::Open, "Открыть файл описания областей", "Ctrl+O", false},
    {MainCommand::Save, "Сохранить файл описания областей", "Ctrl+S", true},
    {MainCommand::SaveAs, "Сохранить файл описания областей как...", "", true},
    {MainCommand::Exit, "Выход из программы", "", false},
    {MainCommand::Store, "Сохранить описание области", "F2", true},
    {MainCommand::Add, "Добавить описание области", "Ctrl+V", true},
    {MainCommand::Delete, "Удалить описание области", "Ctrl+X", true},
    {MainCommand::InsertNetmail, "Вставить NETMAIL", "Ctrl+N", true},
    {MainCommand::InsertLocalmail, "Вставить LOCALMAIL", "", true},
    {MainCommand::Truncate, "Отсечь области после текущей", "", true},
    {MainCommand::EditHeaders, "Редактировать заголовки писем базы...", "Ctrl+M", true},
    {MainCommand::Export, "Экспорт выделенных областей...", "Ctrl+E", true},
    {MainCommand::Statistics, "Статистика выделенной области", "Ctrl+I", true},
    {MainCommand::SubscriberList, "Создать список подписчиков", "", true},
    {MainCommand::Check, "Проверить выделенные области...", "Ctrl+R", true},
    {MainCommand::RebuildHeaders, "Создать *.HDR из *.MES", "", true},
    {MainCommand::Erase, "Очисть выделенные области", "", true},
    {MainCommand::ArchiveEditor, "Вызов ZVMF-редактора...", "Ctrl+J", false},
    {MainCommand::Backup, "Архивировать всю базу писем...", "Ctrl+Alt+A", true},
    {MainCommand::Restore, "Восстановить базу из архива...", "Ctrl+Alt+U", true},
    {MainCommand::Help, "Справка...", "F1", false},
    {MainCommand::HelpContents, "Содержание справки", "", false},
    {MainCommand::About, "О программе...", "", false},
};
// clang-format on

}  // namespace

std::span<const MainCommandInfo> MainCommands()
{
    return kCommands;
}

const MainCommandInfo& MainCommandOf(MainCommand command)
{
    const auto i = static_cast<std::size_t>(command);
    assert(i < std::size(kCommands) && kCommands[i].command == command);
    return kCommands[i];
}

bool MainCommandEnabled(MainCommand command, int areas)
{
    return !MainCommandOf(command).list_bound || areas > 0;
}

IdleEnabling IdleRules(const IdleState& state)
{
    IdleEnabling e;
    const bool buffered = state.buffered_mails > 0;
    e.header_editor_paste = buffered;
    e.archive_editor_paste = buffered && state.archive_paste_allowed;
    if (state.active == ActiveWindow::Main)
        e.main_list_bound = state.areas > 0;
    if (state.active == ActiveWindow::ArchiveEditor)
        e.archive_mail_bound = state.archive_rows > 1;
    return e;
}

int HintPanel(ActiveWindow active)
{
    switch (active) {
    case ActiveWindow::Main: return 1;
    case ActiveWindow::HeaderEditor: return 0;
    case ActiveWindow::Export: return 1;
    case ActiveWindow::ArchiveEditor: return 1;
    case ActiveWindow::Other: return -1;
    }
    return -1;
}

}  // namespace basetool
