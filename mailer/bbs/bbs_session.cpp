#include "mailer/bbs/bbs_session.h"

#include <atomic>
#include <memory>

#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "mailer/bbs/ansi_parser.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_console_window.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_login.h"
#include "mailer/bbs/bbs_mail.h"
#include "mailer/bbs/bbs_menu.h"
#include "mailer/bbs/bbs_show_file.h"
#include "mailer/bbs/bbs_terminal.h"
#include "mailer/bbs/files_bbs.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kStartSeconds = 300;

std::atomic<bool> g_running{false};

// Holds the one session's place while it runs.
class SessionSlot
{
public:
    SessionSlot() : m_taken(!g_running.exchange(true)) {}
    ~SessionSlot()
    {
        if (m_taken)
            g_running.store(false);
    }
    bool Taken() const { return m_taken; }

private:
    bool m_taken;
};

std::string Ansi(std::string_view english, std::string_view russian)
{
    return core::LangText2(english, russian);
}

// The first area of the list the user may enter, or the placeholder.
std::string FirstAllowedArea(const BbsSessionUser& user)
{
    core::CConfigList areas;
    (void)areas.LoadList(kBbsAreaFile, 0);
    for (const std::string& area : areas) {
        if (BbsAreaAllowed(area, user))
            return area;
    }
    return kBbsNoFileArea;
}

void WireTerminal(BbsTerminal& t)
{
    // A file named by a "^@" code of a text is a plain name in the text folder: a text that a caller wrote
    // (an upload's description) reaches no other file.
    t.show_file = [&t](const std::string& name) {
        if (IsPlainRequestName(name))
            BbsShowFile(t, name);
    };
    t.update_title = [&t] {
        if (t.State().logged_in)
            BbsUpdateTitle(t);
    };
    t.wait_key = [&t] { (void)BbsWaitAnyKey(t, 100); };
}

void RunSession(BbsTerminal& t, BbsCallInfo* history)
{
    BbsSessionState& s = t.State();
    t.Console().SetTitle("BBS Startup");
    s.abort.store(false);
    s.time_warned = false;
    t.clock_stamp = -1;
    s.marked.clear();
    s.user = BbsSessionUser{};
    s.user.seconds_left = kStartSeconds;
    t.Clock().Pause(1000);

    if (!BbsLogin(t))
        return;
    s.logged_in = true;
    s.file_area = FirstAllowedArea(s.user);
    BbsUpdateTitle(t);
    const std::string name = pw::OemToAnsi(s.user.full_name), town = pw::OemToAnsi(s.user.town);
    const std::string phone = pw::OemToAnsi(s.user.telephone), groups = pw::OemToAnsi(s.user.groups);
    core::MailerLogLine(BbsFormat(Ansi("++ user %s (Sec %d, Grp. %s)", "++ пользователь %s (уров. %d, гр. %s)"),
                                  {name, s.user.level, groups}));
    core::MailerLogLine(BbsFormat(Ansi("++ city %s (Tel. %s)", "++ город %s (тел. %s)"), {town, phone}));
    if (history) {
        history->remote = "BBS-LOGIN " + name + " (" + phone + ")";
        history->location = town;
    }
    BbsCheckMail(t);
    (void)BbsMenuLoop(t);
    (void)BbsSaveUser(t);
}

}  // namespace

bool BbsSessionRunning()
{
    return g_running.load();
}

int BbsSession(platform::serial::Port port, BbsCallInfo* history, const BbsSessionOptions& options)
{
    SessionSlot slot;
    if (!slot.Taken()) {
        core::MailerLogLine("Cannot allocate console window for BBS !");
        return 0;
    }
    BbsEnsureConfigFiles();
    std::unique_ptr<BbsConsole> own_console;
    BbsConsole* console = options.console;
    if (!console) {
        own_console = std::make_unique<BbsConsole>();
        console = own_console.get();
    }
    std::unique_ptr<CBbsConsoleWnd> window;
    if (options.open_window) {
        window = std::make_unique<CBbsConsoleWnd>(*console);
        if (!window->Create(nullptr)) {
            core::MailerLogLine("Cannot allocate console window for BBS !");
            return 0;
        }
        window->ShowWindow(true);
    }
    PortClock port_clock(port, *console);
    BbsSessionState state;
    BbsTerminal t(port, *console, state, options.clock ? *options.clock : port_clock);
    WireTerminal(t);
    BbsEnsureConfigFiles();
    RunSession(t, history);
    AnsiForgetTerminals();
    if (window)
        window->DestroyWindow();
    return 1;
}

int RunBbsForCaller(platform::serial::Port port, BbsCallInfo* history)
{
    return BbsSession(port, history);
}

int RunLocalBbsLogin()
{
    const int opened = BbsSession(kBbsLocalPort);
    core::MailerLogLine(Ansi("Local BBS Login ended", "Локальный выход из BBS"));
    return opened;
}

}  // namespace mailer
