#pragma once
// The commands that change flags of mails of the shown area: freezing one's own mail, the deletion mark and the
// never-delete mark, the user mark of the selected mails, marking the whole list read or deleted, every area
// read, removing duplicates, and sorting the area.

#include <functional>

namespace reader {

class MainWindowPort;

// Toggle freeze status (32911).
void ToggleFreeze(MainWindowPort& window);
// Mark current mail as deleted (33022, Del; 133): the deletion flag of the selected mails toggled, then on to
// the next mail.
void ToggleDeleteMark(MainWindowPort& window);
// Keep the shown mail (1167; "Never purge this mail", 32842): never-delete set, deleted cleared, then on.
void KeepShownMail(MainWindowPort& window);
// CMainReaderDlg::ToggleUserMarks (Ctrl+M, 1612): the user mark of every selected mail switched.
void ToggleUserMarks(MainWindowPort& window);
// CMainReaderDlg::MarkAllRead (32839) and DeleteAllMails (33017, after "DY_DELALLMAILS").
void MarkAllRead(MainWindowPort& window);
void DeleteAllMails(MainWindowPort& window);
// CMainReaderDlg::MarkAllAreasRead (32941, after "DN_DYRWMAMIAAAR").
void MarkAllAreasRead(MainWindowPort& window);
// "Unmark all marked messages " (32919).
void UnmarkAll(MainWindowPort& window);
// CMainReaderDlg::DeleteDupesInArea (32887) and DeleteDupesAllAreas (32886).
void DeleteDupesInArea(MainWindowPort& window);
void DeleteDupesAllAreas(MainWindowPort& window);

// The sort commands' keys: sender 2, receiver 4, subject 8, creation date 16, receive date 32, mail status 64;
// plus 1 decreasing. The key of a sort command, 0 for any other command.
int SortKeyOfCommand(int command_id);
// CMainReaderDlg::SortArea: waits while a job (the tosser or the purger) runs, "Synchronizing threads..."
// every 500 ms, giving up after 30000 ms ("W_WAITFORTPTFAILED" unless quiet); else sorts the area by the sort
// key, says "Sorting finished" and reloads it. jobs_running tells whether a job runs.
void SortArea(MainWindowPort& window, bool quiet, const std::function<bool()>& jobs_running);

}  // namespace reader
