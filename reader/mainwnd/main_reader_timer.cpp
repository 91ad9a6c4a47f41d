// The main window's periodic work (the 250 ms timer), Enter, and the status commands of the jobs.
#include "reader/mainwnd/main_reader_dlg.h"

#include "core/dialogs/notices.h"
#include "core/mail/reader_marks.h"
#include "core/msgbase/area_database.h"
#include "core/settings/settings_loaders.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "platform/ui/list_box.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr std::uint64_t kDeferralMs = 50;
constexpr int kExitCountdownEnd = 10;
constexpr int kExitNoticeMs = 400;

}  // namespace

int CMainReaderDlg::OnStatusCommand(const std::string& text)
{
    return m_status_queue->Post(text);
}

void CMainReaderDlg::OnTimerTick()
{
    // 1. Nothing more once the window goes away.
    if (m_shutdown)
        return;
    // 2. The mailer's lamps.
    m_services.mailer->UpdateIndicators(false);
    // 3. The deferred display of the selected mail.
    RunDeferredDisplay();
    // 4. A reload after the editor stored a mail.
    ReloadAfterEditorSave();
    // 5. The exit countdown a script asked for. Declined questions keep the program running, with its timer.
    if (m_exit_countdown != 0 && ++m_exit_countdown >= kExitCountdownEnd) {
        m_exit_countdown = 0;
        core::ShowNotice("Exiting ...", kExitNoticeMs);
        KillTimer(kTimerId);
        ExitCommand();
        if (!m_closing)
            SetTimer(kTimerId, kTimerMs);
        return;
    }
    // 6. The script of "-s", at the second tick.
    ++m_tick;
    if (m_tick == 2 && !m_switches.script.empty()) {
        const std::string script = m_switches.script;
        m_switches.script.clear();
        (void)StartScript(script);
    }
    // 7. The side list goes with the subject list.
    ui::ListBox(*this, ctl::kSideList).SetTopIndex(ui::ListBox(*this, ctl::kSubjectList).TopIndex());
    // 8. The mail counter, every second tick.
    if (m_tick % 2 == 0 && !m_services.scripts->Running())
        UpdateMailCounter();
    // 9. The Scroll Lock light.
    bool light = false;
    if (m_scroll_lock.Tick(
            CurrentReaderSwitches().blink_scroll_lock, [] { return core::IsMailWaiting() != 0; }, light))
        core::SetScrollLockLed(light);
}

void CMainReaderDlg::RunDeferredDisplay()
{
    if (m_deferral_state == 2) {
        m_deferral_time = 0;
        m_skip_once = true;
        m_deferral_state = 0;
        OnOK();
        return;
    }
    if (m_deferral_time != 0 && m_services.tick_count() - m_deferral_time > kDeferralMs) {
        m_deferral_time = 0;
        if (m_area_selection_open) {
            m_deferral_state = 1;
        } else {
            m_skip_once = true;
            OnOK();
        }
    }
}

void CMainReaderDlg::ReloadAfterEditorSave()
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

void CMainReaderDlg::UpdateMailCounter()
{
    const int lines = m_model.Count();
    const int selected = ui::ListBox(*this, ctl::kSubjectList).CurSel() + 1;
    core::AreaRecord area;
    int unread = 0;
    bool bbs = false;
    if (core::DbGetAreaByIndex(core::CurrentArea().area_index, area) == core::AREADB_OK) {
        unread = area.total_mails - area.read_mails;
        bbs = area.tag.Get() == core::kBbsAreaTag;
    }
    const std::string text = FormatMailCounter(lines, selected, unread, bbs);
    if (text != m_last_counter) {
        m_last_counter = text;
        SetText(ctl::kMailCounter, text);
    }
}

void CMainReaderDlg::OnOK()
{
    if (m_skip_once) {
        m_skip_once = false;
        ShowSelectedNow();
        return;
    }
    if (m_scale == 100) {
        SetScale(10);
    } else if (m_scale == 10) {
        SetScale(100);
    } else if (core::CurrentEditorSettings().imm_update) {
        OnSubjectSelectionChanged();
        return;
    }
    ShowSelectedNow();
}

void CMainReaderDlg::ShowSelectedNow()
{
    m_deferral_time = 0;
    ShowSelectedMail();
    ui::ListBox side(*this, ctl::kSideList);
    side.SetTopIndex(ui::ListBox(*this, ctl::kSubjectList).TopIndex());
    side.SetCurSel(-1);
}

}  // namespace reader
