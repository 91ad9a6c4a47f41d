#include "reader/mainwnd/mail_reader.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/costs/cost_log.h"
#include "core/mail/mail_display.h"
#include "core/mail/reader_marks.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/win/clock.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/status_line.h"
#include "reader/mainwnd/timer_rules.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kLockTries = 5;
constexpr int kLockPauseMs = 500;
constexpr std::uint64_t kDeferralMs = 50;

}  // namespace

MailReader::MailReader(ui::Dialog& window, StatusLine& status_line, const MainWindowServices& services)
    : m_window(window), m_status_line(status_line), m_services(services), m_subjects(window), m_mail(window)
{
}

MailReader::~MailReader()
{
    if (core::GetSubjectListPort() == this)
        core::SetSubjectListPort(nullptr);
}

void MailReader::Attach()
{
    m_subjects.Attach();
    m_mail.Attach();
    m_window.On(ctl::kSubjectList, ui::Notify::SelChange, [this] { OnSelectionChanged(); });
    m_window.On(ctl::kSubjectList, ui::Notify::DoubleClicked, [this] { ShowSelectedNow(); });
    m_window.On(ctl::kSideList, ui::Notify::SelChange, [this] { ui::ListBox(m_window, ctl::kSideList).SetCurSel(-1); });
}

// ---- areas ----------------------------------------------------------------------------------------------------

bool MailReader::LockArea(int index)
{
    if (index == m_locked_area)
        return true;
    core::AreaDbResult r = core::DbLockArea(index, core::kLockAreaOperation);
    for (int tries = 0; r == core::AREADB_LOCKED && tries < kLockTries; ++tries) {
        m_services.pause(kLockPauseMs);
        r = core::DbLockArea(index, core::kLockAreaOperation);
    }
    if (r == core::AREADB_LOCKED) {
        core::ShowMessage("W_DBCURLOCKED");
        return false;
    }
    // The old area is let go only once the new one is held, so a refused area leaves the shown one locked.
    if (m_locked_area >= 0)
        (void)core::DbLockArea(m_locked_area, core::kUnlockAreaOperation);
    m_locked_area = r == core::AREADB_OK ? index : -1;
    return true;
}

void MailReader::ReleaseArea()
{
    if (m_locked_area >= 0)
        (void)core::DbLockArea(m_locked_area, core::kUnlockAreaOperation);
    m_locked_area = -1;
}

int MailReader::SelectArea(int ask, int mode)
{
    const int shown = core::CurrentArea().area_index;
    if (ask == 0) {
        if (!m_services.select_area)
            return 0;
        m_area_selection_open = true;
        const bool chosen = m_services.select_area(mode);
        m_area_selection_open = false;
        if (m_deferral_state == 1)
            m_deferral_state = 2;
        if (!chosen)
            return 0;
    }
    const int index = core::CurrentArea().area_index;
    if (!LockArea(index)) {
        core::CurrentArea().area_index = shown;
        return 0;
    }
    core::AreaRecord record;
    if (core::DbGetAreaByIndex(index, record) != core::AREADB_OK) {
        core::ShowMessage("E_AREANOTFOUND", index);
        return 0;
    }
    core::CurrentArea().area = record;
    return 1;
}

int MailReader::OpenArea(int area_index)
{
    if (m_filling)
        return 1;
    struct Busy
    {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_filling);

    m_subjects.Clear();
    m_mail.Clear();
    core::CurrentAreaState& current = core::CurrentArea();
    core::AreaRecord record;
    if (core::DbGetAreaByIndex(area_index, record) != core::AREADB_OK) {
        (void)core::DbLockArea(area_index, core::kUnlockAreaOperation);
        if (m_locked_area == area_index)
            m_locked_area = -1;
        core::ShowMessage("DBGETAREABYINDEX", area_index);
        return 0;
    }
    current.area_index = area_index;
    current.area = record;
    core::ShowAreaCaption();
    int handle = -1;
    if (core::DbGetAreaHandle(record.tag.Get(), handle, false, nullptr) != core::AREADB_OK) {
        core::ShowMessage("DBGETAREAHANDLE", record.tag.Get());
        return 0;
    }
    current.area_handle = handle;

    std::vector<core::MailHeader> headers;
    if (!core::DbReadAllHeaders(area_index, headers))
        return 0;
    const core::EditorSettings editor = core::CurrentEditorSettings();
    FillOptions options;
    options.structured = editor.struct_display != 0;
    options.last_mails = m_filter.LastMailsLimit();
    options.filter = options.structured ? nullptr : &m_filter;
    options.filter_context.hide_deleted = editor.hide_deleted != 0;
    options.filter_context.now = platform::win::NowSeconds();
    options.filter_context.last_call = core::LastCallTime();
    m_subjects.Fill(std::move(headers), options);
    return 1;
}

void MailReader::SelectAreaByIndex(int index)
{
    int count = 0;
    core::AreaRecord record;
    if (core::DbGetAreaCount(count) != core::AREADB_OK || index < 0 || index >= count ||
        core::DbGetAreaByIndex(index, record) != core::AREADB_OK) {
        core::ShowMessage("E_AREANOTFOUND", index);
        return;
    }
    const int shown = core::CurrentArea().area_index;
    core::CurrentArea().area_index = index;
    if (!SelectArea(1, 0)) {
        core::CurrentArea().area_index = shown;  // the shown area stays, and stays locked
        return;
    }
    ui::ListBox(m_window, ctl::kSideList).SetCount(0);
    OpenArea(index);
    SelectFirstMail();
    FocusMainWindow();
}

bool MailReader::OpenAreaSelection(int mode)
{
    if (!SelectArea(0, mode))
        return false;
    ui::ListBox(m_window, ctl::kSideList).SetCount(0);
    OpenArea(core::CurrentArea().area_index);
    SelectFirstMail();
    FocusMainWindow();
    return true;
}

void MailReader::PreviousArea()
{
    int target = -1;
    if (CurrentReaderSwitches().short_area_list) {
        core::FillUserAreaOrder();
        target = core::StepUserAreaOrder(-1);
    } else {
        target = core::CurrentArea().area_index - 1;
    }
    if (target >= 0)
        SelectAreaByIndex(target);
}

void MailReader::NextArea()
{
    int target = -1;
    if (CurrentReaderSwitches().short_area_list) {
        core::FillUserAreaOrder();
        target = core::StepUserAreaOrder(1);
    } else {
        int count = 0;
        (void)core::DbGetAreaCount(count);
        target = core::CurrentArea().area_index + 1 < count ? core::CurrentArea().area_index + 1 : -1;
    }
    if (target >= 0)
        SelectAreaByIndex(target);
}

void MailReader::UpdateDisplay()
{
    SaveMailPosition(0);
    OpenArea(core::CurrentArea().area_index);
    RestoreMailPosition(0);
    m_window.Invalidate();
    FocusMainWindow();
}

void MailReader::ReloadAfterToss()
{
    if (m_area_selection_open)
        return;
    SaveMailPosition(0);
    OpenArea(core::CurrentArea().area_index);
    RestoreMailPosition(0);
}

void MailReader::MarkCurrentAreaRead()
{
    m_subjects.MarkAreaRead(core::CurrentArea().area_index);
}

void MailReader::RemoveAllUserMarks()
{
    m_subjects.RemoveUserMarks(core::CurrentArea().area_index);
}

// ---- the shown mail -------------------------------------------------------------------------------------------

int MailReader::ShowSelectedMail()
{
    // Stepping with Ctrl held: the timer shows the mail once the steps pause.
    if (m_key_mods & ui::mod::Ctrl) {
        m_deferral_time = std::max<std::uint64_t>(1, m_services.tick_count());
        return 1;
    }
    const int row = m_subjects.CurrentRow();
    return m_mail.Show(row, m_subjects.HeaderNumber(row));
}

void MailReader::ShowSelectedNow()
{
    m_deferral_time = 0;
    ShowSelectedMail();
    m_subjects.AlignSideList();
}

void MailReader::OnSelectionChanged()
{
    const core::EditorSettings editor = core::CurrentEditorSettings();
    if (editor.imm_update)
        ShowSelectedMail();
    if (editor.autoscroll) {
        const int row = m_subjects.CurrentRow();
        if (row >= 0)
            m_subjects.SetTopRow(std::max(0, row - 1));
    }
    m_subjects.AlignSideList();
}

void MailReader::SelectFirstMail()
{
    if (m_subjects.SelectFirstRow(core::CurrentEditorSettings().first_non_read != 0))
        OnSelectionChanged();
}

void MailReader::SelectRow(int row, bool show)
{
    if (m_subjects.SelectRow(row) && show)
        OnSelectionChanged();
}

void MailReader::SetSelectedRows(const std::vector<int>& rows)
{
    ui::ListBox list(m_window, ctl::kSubjectList);
    const int caret = list.CurSel();
    list.SetSel(-1, false);
    for (const int row : rows)
        list.SetSel(row, true);
    if (caret >= 0)
        list.SetCurSel(caret);
}

void MailReader::SaveMailPosition(int slot)
{
    m_subjects.SavePosition(slot);
}

void MailReader::RestoreMailPosition(int slot)
{
    if (m_subjects.RestorePosition(slot))
        OnSelectionChanged();
}

int MailReader::AutoSave()
{
    return m_mail.AutoSave();
}

void MailReader::LoadStartupFilter()
{
    m_filter = LoadStartupDisplayFilter();
    m_saved_filter = m_filter;
    if (m_filter.Active()) {
        core::EditorSettings editor = core::CurrentEditorSettings();
        editor.struct_display = 0;
        core::SetEditorSettings(editor);
    }
}

void MailReader::SwitchDisplayFilter(bool on)
{
    if (on) {
        m_filter = m_saved_filter;
    } else {
        m_saved_filter = m_filter;
        m_filter = DisplayFilter::Off();
    }
}

// ---- the timer's part -----------------------------------------------------------------------------------------

bool MailReader::TakeDeferredDisplay()
{
    if (m_deferral_state == 2) {
        m_deferral_time = 0;
        m_deferral_state = 0;
        return true;
    }
    if (m_deferral_time != 0 && m_services.tick_count() - m_deferral_time > kDeferralMs) {
        m_deferral_time = 0;
        if (!m_area_selection_open)
            return true;
        m_deferral_state = 1;
    }
    return false;
}

void MailReader::ReloadAfterEditorSave()
{
    const int area = m_reload_area.exchange(-1);
    if (area < 0)
        return;
    if (area == core::CurrentArea().area_index) {
        OpenArea(area);
        RestoreMailPosition(1);
    }
    FocusMainWindow();
}

std::string MailReader::MailCounterText() const
{
    core::AreaRecord area;
    int unread = 0;
    bool bbs = false;
    if (core::DbGetAreaByIndex(core::CurrentArea().area_index, area) == core::AREADB_OK) {
        unread = area.total_mails - area.read_mails;
        bbs = area.tag.Get() == core::kBbsAreaTag;
    }
    return FormatMailCounter(m_subjects.Count(), m_subjects.CurrentRow() + 1, unread, bbs);
}

// ---- core::SubjectListPort ------------------------------------------------------------------------------------

void MailReader::SelectRowAndShowMail(int row)
{
    SelectRow(row, false);
    ShowSelectedNow();
}

void MailReader::FocusMainWindow()
{
    m_window.SetFocus(ctl::kSubjectList);
}

void MailReader::SetAreaCaption(const std::string& text)
{
    m_status_line.SetCaption(text);
}

}  // namespace reader
