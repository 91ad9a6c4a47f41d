#include "reader/commands/mail_flag_commands.h"

#include <string>

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "core/mail/duplicate_marks.h"
#include "core/mail/reader_marks.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/input.h"
#include "reader/commands/main_window_port.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kYes = 6;
constexpr int kNoticeMs = 400;
constexpr int kSyncRoundMs = 500;
constexpr int kSyncLimitMs = 30000;

// The step to the next mail as the subject list's keys make it: Right in the alternative arrow mode, else Down.
void StepToNextMail(MainWindowPort& window)
{
    window.SubjectListKey(core::CurrentEditorSettings().golded_comp != 0 ? ui::key::Right : ui::key::Down);
    window.FocusMainWindow();
}

// Every row selected, the flags toggled on all, and the single selection at the caret again.
void ToggleOnWholeList(MainWindowPort& window, std::uint32_t bits)
{
    core::SubjectListPort& rows = window.SubjectRowsPort();
    const int caret = rows.CurrentRow();
    std::vector<int> all(static_cast<std::size_t>(window.RowCount()));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    window.SetSelectedRows(all);
    core::ToggleFlagOnSelected(bits);
    window.SetSelectedRows(caret >= 0 ? std::vector<int>{caret} : std::vector<int>{});
}

}  // namespace

void ToggleFreeze(MainWindowPort& window)
{
    core::CurrentAreaState& current = core::CurrentArea();
    if (!current.mail_shown)
        return;
    if (!(current.header.status & core::kMailToExport)) {
        core::ShowMessage("E_NOMAILFROMYOU");
        return;
    }
    if (current.header.status & core::kMailExported) {
        core::ShowMessage("E_MLSALRSCANNED");
        return;
    }
    const int row = window.SubjectRowsPort().CurrentRow();
    if (row < 0)
        return;
    if (core::CurrentEditorSettings().imm_update == 0)
        window.ReshowMail();
    core::MailHeader header = current.header;
    header.status ^= core::kMailFrozen;
    if (const core::AreaDbResult r = core::DbSetHdrByIndex(current.area_index, current.header_number, header, true);
        r != core::AREADB_OK) {
        core::ShowMessage("E_DBSETHDRBYINDEX", static_cast<int>(r));
        return;
    }
    current.header = header;
    const bool frozen = (header.status & core::kMailFrozen) != 0;
    if (!frozen)
        (void)core::DbSetAreaScanFlag(current.area_index, 1);
    core::SubjectRows().SetLetter(row, frozen ? 'F' : 'P');
    window.SubjectRowsPort().RedrawSideList();
    StepToNextMail(window);
}

void ToggleDeleteMark(MainWindowPort& window)
{
    core::ToggleFlagOnSelected(core::kMailDeleted);
    StepToNextMail(window);
}

void KeepShownMail(MainWindowPort& window)
{
    core::CurrentAreaState& current = core::CurrentArea();
    const int row = window.SubjectRowsPort().CurrentRow();
    if (!current.mail_shown || row < 0)
        return;
    core::MailHeader header = current.header;
    header.status = (header.status & ~std::uint32_t{core::kMailDeleted}) | core::kMailKeep;
    if (const core::AreaDbResult r = core::DbSetHdrByIndex(current.area_index, current.header_number, header, true);
        r != core::AREADB_OK) {
        core::ShowMessage("E_DBSETHDRBYINDEX", static_cast<int>(r));
        return;
    }
    current.header = header;
    core::SubjectRows().SetLetter(row, 'A');
    window.SubjectRowsPort().RedrawSideList();
    StepToNextMail(window);
}

void ToggleUserMarks(MainWindowPort& window)
{
    core::SubjectListPort& rows = window.SubjectRowsPort();
    core::CurrentAreaState& current = core::CurrentArea();
    for (const int row : rows.SelectedRows()) {
        const int n = rows.HeaderNumberOfRow(row);
        core::MailHeader header;
        if (n < 0 || core::DbGetHdrByIndex(current.area_index, n, header) != core::AREADB_OK)
            continue;
        header.status ^= core::kMailUserMark;
        if (const core::AreaDbResult r = core::DbSetHdrByIndex(current.area_index, n, header, true);
            r != core::AREADB_OK) {
            core::ShowMessage("E_DBSETHDRBYINDEX", static_cast<int>(r));
            break;
        }
        core::SetRowMark(row, (header.status & core::kMailUserMark) != 0);
        if (current.mail_shown && current.header_number == n)
            current.header = header;
    }
    rows.RedrawSideList();
    window.FocusMainWindow();
}

void MarkAllRead(MainWindowPort& window)
{
    ToggleOnWholeList(window, 0);
    core::ShowNotice("All mails marked", kNoticeMs);
}

void DeleteAllMails(MainWindowPort& window)
{
    if (core::ShowMessage("DY_DELALLMAILS") != kYes)
        return;
    ToggleOnWholeList(window, core::kMailDeleted);
    window.FocusMainWindow();
}

void MarkAllAreasRead(MainWindowPort& window)
{
    if (core::ShowMessage("DN_DYRWMAMIAAAR") != kYes)
        return;
    core::DbMarkAllMailsRead();
    window.MarkCurrentAreaRead();
    window.UpdateDisplay();
    core::ShowNotice("All Areas marked", kNoticeMs);
}

void UnmarkAll(MainWindowPort& window)
{
    window.RemoveAllUserMarks();
    window.SubjectRowsPort().RedrawSideList();
    window.FocusMainWindow();
}

namespace {

void ShowDupesDeleted(int count)
{
    core::ShowNotice(std::to_string(count) + " Dupes deleted", kNoticeMs);
}

}  // namespace

void DeleteDupesInArea(MainWindowPort& window)
{
    const int area = core::CurrentArea().area_index;
    const int count = core::MarkDuplicateMails(area);
    (void)core::DbUpdateReadInfo(area);
    ShowDupesDeleted(count);
    window.UpdateDisplay();
}

void DeleteDupesAllAreas(MainWindowPort& window)
{
    int areas = 0;
    (void)core::DbGetAreaCount(areas);
    int count = 0;
    for (int area = 0; area < areas; ++area) {
        if (core::DbOpenAreaFiles(area) != core::AREADB_OK)
            continue;
        count += core::MarkDuplicateMails(area);
        (void)core::DbUpdateReadInfo(area);
    }
    ShowDupesDeleted(count);
    window.UpdateDisplay();
}

int SortKeyOfCommand(int command_id)
{
    struct SortCommand
    {
        int id;
        int key;
    };
    static constexpr SortCommand kCommands[] = {
        {32948, 2},  {32949, 3},  {32950, 4},  {32951, 5},  {32952, 8},  {32953, 9},
        {32956, 16}, {32957, 17}, {32954, 32}, {32955, 33}, {32958, 64}, {32959, 65},
    };
    for (const SortCommand& c : kCommands)
        if (c.id == command_id)
            return c.key;
    return 0;
}

void SortArea(MainWindowPort& window, bool quiet, const std::function<bool()>& jobs_running)
{
    for (int waited = 0; jobs_running(); waited += kSyncRoundMs) {
        if (waited >= kSyncLimitMs) {
            if (!quiet)
                core::ShowMessage("W_WAITFORTPTFAILED");
            return;
        }
        // The notice stands for the round's time.
        core::ShowNotice("Synchronizing threads...", kSyncRoundMs);
    }
    const int area = core::CurrentArea().area_index;
    core::DbSortMails(area, area);
    core::ShowNotice("Sorting finished", kNoticeMs);
    window.UpdateDisplay();
}

}  // namespace reader
