#pragma once
// The reading state of the main window: the shown area (locked in the message base while it is shown), its
// subject list and the shown mail, the display filter, the deferred display of a mail stepped to with Ctrl held,
// and the reload the message editor asks for. It is the subject list as the mail operations see it.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/mail/reader_state.h"
#include "reader/mainwnd/shown_mail.h"
#include "reader/mainwnd/subject_list.h"
#include "reader/reading/display_filter.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class StatusLine;
struct MainWindowServices;

class MailReader final : public core::SubjectListPort
{
public:
    // The services give the area selection dialog, the pauses of the area lock and the clock.
    MailReader(platform::ui::Dialog& window, StatusLine& status_line, const MainWindowServices& services);
    ~MailReader() override;
    MailReader(const MailReader&) = delete;
    MailReader& operator=(const MailReader&) = delete;

    // Binds the three lists: their drawing, a selection change and a double click.
    void Attach();
    SubjectList& Subjects() { return m_subjects; }
    const SubjectList& Subjects() const { return m_subjects; }
    ShownMail& Mail() { return m_mail; }
    const ShownMail& Mail() const { return m_mail; }

    // ---- areas
    // ask 0: the area selection dialog in that mode first (0 when nothing is chosen); then the area of
    // CurrentArea is locked (retrying while a job holds it) and its record read. 1 or 0.
    int SelectArea(int ask, int mode);
    // Fills the subject list with the area's mails; 1 at once while a fill runs, 0 after a failure's message.
    int OpenArea(int area_index);
    // The area made current, opened, its first mail selected; "E_AREANOTFOUND" for an index out of range.
    void SelectAreaByIndex(int index);
    // The area selection dialog, then the chosen area opened; false when none was chosen.
    bool OpenAreaSelection(int mode);
    void PreviousArea();
    void NextArea();
    // The area filled again, keeping the selected mail.
    void UpdateDisplay();
    // After a toss: the area filled again with the same mail selected, unless the area selection is open.
    void ReloadAfterToss();
    // At exit: the shown area is let go.
    void ReleaseArea();
    void MarkCurrentAreaRead();
    void RemoveAllUserMarks();

    // ---- the shown mail
    // The selected mail shown; while Ctrl is held only the time is noted, and the timer shows it later.
    int ShowSelectedMail();
    // The selected mail shown at once, the side list aligned.
    void ShowSelectedNow();
    // A new selection in the subject list: shown with `ImmUpdate`, kept second from the top with `Autoscroll`.
    void OnSelectionChanged();
    void SelectFirstMail();
    // Selects the row and, with show, handles it as a new selection.
    void SelectRow(int row, bool show);
    // These rows selected instead (in list order); the caret stays.
    void SetSelectedRows(const std::vector<int>& rows);
    void SaveMailPosition(int slot);
    void RestoreMailPosition(int slot);
    int AutoSave();

    // ---- the display filter
    // The filter of "mfilter.cfg" made active (a rule in force switches the structured display off).
    void LoadStartupFilter();
    const DisplayFilter& ActiveFilter() const { return m_filter; }
    // The filter button: on, the stored filter made the active one; off, the active one stored back and the
    // filter switched off.
    void SwitchDisplayFilter(bool on);
    // A filter edited by the filter dialog made the active one.
    void SetActiveFilter(const DisplayFilter& filter) { m_filter = filter; }

    // ---- the key being handled: its modifiers, for as long as it is handled
    class KeyModsScope
    {
    public:
        KeyModsScope(MailReader& reader, unsigned mods) : m_slot(reader.m_key_mods), m_old(m_slot) { m_slot = mods; }
        ~KeyModsScope() { m_slot = m_old; }
        KeyModsScope(const KeyModsScope&) = delete;
        KeyModsScope& operator=(const KeyModsScope&) = delete;

    private:
        unsigned& m_slot;
        unsigned m_old;
    };

    // ---- what the timer does for the reader
    // True when the deferred display is due and Enter is to show the selected mail now.
    bool TakeDeferredDisplay();
    // The deferred display: 0 none, 1 pending, 2 due (the area selection dialog turns 1 into 2 when it closes).
    int DeferralState() const { return m_deferral_state; }
    void SetDeferralState(int state) { m_deferral_state = state; }
    bool AreaSelectionOpen() const { return m_area_selection_open; }
    // The message editor stored a mail in that area: reloaded when it is the shown one (any thread).
    void RequestReloadAfterSave(int area_index) { m_reload_area = area_index; }
    void ReloadAfterEditorSave();
    // The mail counter's text for the shown area.
    std::string MailCounterText() const;

    // ---- core::SubjectListPort
    std::vector<int> SelectedRows() const override { return m_subjects.SelectedRows(); }
    int CurrentRow() const override { return m_subjects.CurrentRow(); }
    int HeaderNumberOfRow(int row) const override { return m_subjects.HeaderNumber(row); }
    void RefreshSelection() override { ShowSelectedNow(); }
    void SelectRowAndShowMail(int row) override;
    void RedrawSideList() override { m_subjects.RedrawSideList(); }
    void FocusMainWindow() override;
    void SetAreaCaption(const std::string& text) override;

private:
    // Locks the new area, retrying while a job holds it, and only then lets the old one go.
    bool LockArea(int index);

    platform::ui::Dialog& m_window;
    StatusLine& m_status_line;
    const MainWindowServices& m_services;
    SubjectList m_subjects;
    ShownMail m_mail;
    DisplayFilter m_filter;
    DisplayFilter m_saved_filter;
    int m_locked_area = -1;
    bool m_filling = false;
    unsigned m_key_mods = 0;
    // Shared with workers and scripts (atomics on this platform).
    std::uint64_t m_deferral_time = 0;
    std::atomic<int> m_deferral_state{0};
    std::atomic<bool> m_area_selection_open{false};
    std::atomic<int> m_reload_area{-1};
};

}  // namespace reader
