#include "mailproc/status/tosser_status_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/profile_settings.h"
#include "mailproc/status/status_window_line.h"
#include "mailproc/tosser/tosser_counters.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;

const int kTranslatedIds[] = {CTosserStatusDlg::kIgnoreErrors, CTosserStatusDlg::kTossHidden, CTosserStatusDlg::kStart,
                              CTosserStatusDlg::kClear,        CTosserStatusDlg::kHide,       CTosserStatusDlg::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CTosserStatusDlg::Template, kTranslatedIds};

std::string Number(std::int64_t v)
{
    return std::to_string(v);
}

}  // namespace

CTosserStatusDlg::CTosserStatusDlg() : Dialog(Template())
{
    On(kIgnoreErrors, ui::Notify::Clicked, [this] {
        core::ProfileWriteInt(core::ProfileSection::Tosser, "IgnoreErrors", GetCheck(kIgnoreErrors) ? 1 : 0, false);
    });
    On(kTossHidden, ui::Notify::Clicked, [this] {
        core::ProfileWriteInt(core::ProfileSection::Tosser, "TossHidden", GetCheck(kTossHidden) ? 1 : 0, false);
    });
    On(kStart, ui::Notify::Clicked, [this] { OnStart(); });
    On(kClear, ui::Notify::Clicked, [this] { OnClear(); });
    On(kHide, ui::Notify::Clicked, [this] { OnHide(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CTosserStatusDlg::OnInitDialog()
{
    ui::ListBox(*this, kLogList).SetHorizontalExtent(kLogExtent);
    ui::ProgressBar(*this, kProgress).SetRange(0, kProgressRange);
    SetCheck(kIgnoreErrors, core::ProfileGetInt(core::ProfileSection::Tosser, "IgnoreErrors", 0) != 0);
    SetCheck(kTossHidden, core::ProfileGetInt(core::ProfileSection::Tosser, "TossHidden", 0) != 0);
    return true;
}

void CTosserStatusDlg::AddLine(std::string_view text)
{
    AddStatusWindowLine(*this, kLogList, text);
}

void CTosserStatusDlg::RefreshStatus()
{
    const TosserCounters& c = TossCounters();
    SetText(kStatusText, TosserStatusText());
    SetText(kPacketsTotal, Number(c.packets.load()));
    SetText(kMailsTotal, Number(c.mails.load()));
    SetText(kBytesTotal, Number(c.bytes.load()));
}

void CTosserStatusDlg::SetProgressTotal(std::int64_t done, std::int64_t total)
{
    m_total = total;
    SetProgress(done);
}

void CTosserStatusDlg::SetProgress(std::int64_t done)
{
    // The bar counts in thousandths of the run's bytes, so totals past the range of an int show too.
    int pos = 0;
    if (m_total > 0)
        pos = static_cast<int>(std::min<std::int64_t>(kProgressRange, done * kProgressRange / m_total));
    ui::ProgressBar(*this, kProgress).SetPos(pos);
}

bool CTosserStatusDlg::HandleStatusCommand(std::string_view command)
{
    constexpr std::string_view kAdd = "TOSSER_ADD_LISTBOX ";
    constexpr std::string_view kProz = "TOSSER_PROZ ";
    if (command.starts_with(kAdd)) {
        AddLine(command.substr(kAdd.size()));
        return true;
    }
    if (command == "UPDATE_TOSSER") {
        RefreshStatus();
        return true;
    }
    if (command.starts_with(kProz)) {
        const std::string numbers(command.substr(kProz.size()));
        long long done = 0, total = 0;
        const int n = std::sscanf(numbers.c_str(), "%lld %lld", &done, &total);
        if (n == 2)
            SetProgressTotal(done, total);
        else if (n == 1)
            SetProgress(done);
        return true;
    }
    return false;
}

void CTosserStatusDlg::OnStart()
{
    if (start_tosser)
        start_tosser();
}

void CTosserStatusDlg::OnClear()
{
    ui::ListBox(*this, kLogList).ResetContent();
    for (int id : {kStatusText, kPacketsTotal, kMailsTotal, kBytesTotal})
        SetText(id, "");
    ui::ProgressBar(*this, kProgress).SetPos(0);
}

void CTosserStatusDlg::ShowStatusWindow(bool show)
{
    if (!show)
        m_hidden_rect = WindowRect();
    else if (m_hidden_rect.Width() > 0 && m_hidden_rect.Height() > 0)
        MoveWindow(m_hidden_rect, false);
    ShowWindow(show);
    if (visibility_changed)
        visibility_changed(show);
}

void CTosserStatusDlg::OnHide()
{
    ShowStatusWindow(false);
}

void CTosserStatusDlg::OnCancel()
{
    OnHide();  // the window is never closed, only hidden
}

bool CTosserStatusDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (event.down && (event.mods & ui::mod::Ctrl) && event.key == '2') {
        OnHide();
        return true;
    }
    return Dialog::PreTranslateKey(event);
}

void CTosserStatusDlg::Localize()
{
    core::TranslateDialog(*this, kDialogKey, kTranslatedIds);
    core::RestoreDialogLayout(kDialogKey, *this, {});
}

void CTosserStatusDlg::SaveWindowPos()
{
    core::SaveDialogPos(kDialogKey, this);
}

}  // namespace mailproc
