#include "reader/commands/bulk_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "core/mail/reader_marks.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/mail_header.h"
#include "platform/win/file.h"
#include "reader/commands/mail_export.h"
#include "reader/commands/main_window_port.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/reading/auto_save.h"

namespace reader {

namespace pw = platform::win;

namespace {

constexpr int kDoneNoticeMs = 400;
constexpr int kIdOk = 1;

std::vector<int> MarkedRows(MainWindowPort& window)
{
    std::vector<int> rows;
    const int count = std::min(window.RowCount(), core::SubjectRowStates::kRows);
    for (int row = 0; row < count; ++row)
        if (core::SubjectRows().Get(row) & core::SubjectRowStates::kMarkBit)
            rows.push_back(row);
    return rows;
}

bool EmptyFile(const std::string& path)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    return file.Open(path, mode) == pw::FileError::None;
}

// Shows each selected mail in turn and hands it to the action; the number of mails walked.
template <class Action> int WalkSelected(Action&& action)
{
    int walked = 0;
    for (int shown = core::FirstMarkedMail(); shown != 0; shown = core::NextMarkedMail()) {
        ++walked;
        action();
    }
    return walked;
}

}  // namespace

bool ApplyScopeChoice(MainWindowPort& window)
{
    const int choice = PreferenceDialogs().Run(kChooseScope);
    if (choice == kScopeMarked) {
        window.SetSelectedRows(MarkedRows(window));
    } else if (choice == kScopeSelectedAndMarked) {
        std::vector<int> rows = window.SubjectRowsPort().SelectedRows();
        const std::vector<int> marked = MarkedRows(window);
        rows.insert(rows.end(), marked.begin(), marked.end());
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        window.SetSelectedRows(rows);
    } else if (choice != kScopeSelected) {
        return false;
    }
    return true;
}

void RunBulkCommand(MainWindowPort& window, BulkAction action)
{
    if (!ApplyScopeChoice(window))
        return;
    int walked = 0;
    switch (action) {
    case BulkAction::ToggleDeleted: core::ToggleFlagOnSelected(core::kMailDeleted); return;
    case BulkAction::ToggleNeverDelete: core::ToggleFlagOnSelected(core::kMailKeep); return;
    case BulkAction::Print: walked = WalkSelected([&] { (void)PrintCurrentMail(window); }); break;
    case BulkAction::MarkRead: walked = WalkSelected([] {}); break;
    case BulkAction::AutoSave: walked = WalkSelected([&] { (void)window.AutoSave(); }); break;
    case BulkAction::AutoSaveToArea:
        SetUserAutoSaveTag("");
        if (MailOperationDialogs().Run(kChooseAutoSaveArea) != kIdOk)
            return;
        (void)WalkSelected([&] { (void)window.AutoSave(); });
        return;
    case BulkAction::SaveToOneFile: {
        static std::string remembered;
        const std::optional<FileToWrite> file = ChooseFileToWrite(remembered);
        if (!file)
            return;
        // A new file, and one to overwrite, is emptied once; then every mail is appended.
        if (!file->append && !EmptyFile(file->path)) {
            core::ShowMessage("E_COSSF", file->path.c_str());
            return;
        }
        bool failed = false;
        walked = WalkSelected([&] { failed = failed || AppendMailToFile(window, file->path) == 0; });
        break;
    }
    }
    if (walked > 0)
        core::ShowNotice2("Done", "Выполнено", kDoneNoticeMs);
}

}  // namespace reader
