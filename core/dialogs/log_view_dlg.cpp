#include "core/dialogs/log_view_dlg.h"

#include <mutex>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/log_tail.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"

namespace core {

namespace {

struct LogButton
{
    int button;
    int kind;
    const char* english;
    const char* russian;
};

constexpr LogButton kButtons[] = {
    {CLogViewDlg::kMailerLog, core::kMailerLog, "MAILER LOGFILE", "ПРОТОКОЛ РАБОТЫ МЭЙЛЕРА"},
    {CLogViewDlg::kTosserLog, core::kTosserLog, "TOSSER LOGFILE", "ПРОТОКОЛ РАБОТЫ ТОССЕРА"},
    {CLogViewDlg::kPurgerLog, core::kPurgerLog, "PURGER LOGFILE", "ПРОТОКОЛ РАБОТЫ ПУРЖЕРА"},
    {CLogViewDlg::kEventsLog, core::kEventsLog, "EVENTS LOGFILE", "ПРОТОКОЛ СОБЫТИЙ"},
    {CLogViewDlg::kNodelistLog, core::kNodelistLog, "NODELIST LOGFILE", "ПРОТОКОЛ КОМПИЛЯТОРА НОДЛИСТОВ"},
};

// The controls whose texts the language table holds, in its order.
constexpr int kTranslated[] = {CLogViewDlg::kHeading,   CLogViewDlg::kMailerLog, CLogViewDlg::kTosserLog,
                               CLogViewDlg::kPurgerLog, CLogViewDlg::kEventsLog, CLogViewDlg::kNodelistLog,
                               CLogViewDlg::kHelp,      CLogViewDlg::kExit};
const platform::ui::TemplateRegistration kRegistration{&CLogViewDlg::Template, kTranslated};

}  // namespace

bool CLogViewDlg::OnInitDialog()
{
    RestoreDialogLayout(Key(), *this, m_layout);
    TranslateDialog(*this, Key(), kTranslated);
    SetText(kHeading, LangText2("Please select:", "Выберите протокол:"));
    return true;
}

void CLogViewDlg::ShowLog(int button)
{
    const LogButton* entry = nullptr;
    for (const auto& b : kButtons) {
        if (b.button == button)
            entry = &b;
    }
    if (!entry)
        return;
    SetText(kHeading, LangText2(entry->english, entry->russian));
    SetText(kText, "");

    // The logs are read from the folder they are written to.
    const char* name = GetLogKindInfo(entry->kind)->file_name;
    const std::string path = MakePath(BasePath(), name);
    std::string text;
    bool read = false;
    {
        // No job writes a line while the viewer reads, so it never shows half a line or half a trim.
        std::lock_guard guard(LogLock());
        for (int attempt = 0; attempt < kOpenAttempts && !read; ++attempt) {
            if (attempt > 0)
                platform::win::SleepMs(kOpenRetryMs);
            read = ReadLogTail(path, text);
        }
    }
    if (!read) {
        // Shown after the lock is given back: the jobs go on logging while the box waits for the user.
        (void)ShowMessage("E_COLFD", name);
        return;
    }
    SetText(kText, text);
    platform::ui::Edit edit(*this, kText);
    const int end = static_cast<int>(text.size());
    edit.SetSel(end, end);
    edit.ScrollCaret();
}

void CLogViewDlg::Close()
{
    SaveDialogPos(Key(), this);
    EndDialog(platform::ui::kIdOk);
}

void CLogViewDlg::OnOK()
{
    Close();
}

void CLogViewDlg::OnCancel()
{
    Close();
}

void CLogViewDlg::OnSize(int, int)
{
    ResizeDialogLayout(*this, m_layout);
}

void CLogViewDlg::OnPaint(platform::ui::Painter& painter)
{
    DrawSizeGrip(*this, painter);
}

}  // namespace core
