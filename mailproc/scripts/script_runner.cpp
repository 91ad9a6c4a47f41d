#include "mailproc/scripts/script_runner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "mailproc/jobs/script_state.h"
#include "mailproc/scripts/script_words.h"
#include "platform/win/code_page.h"
#include "platform/win/process.h"

namespace mailproc {

namespace {

constexpr int kJobPollMs = 300;
constexpr int kMailerStartMs = 1000;
constexpr int kAbortNoticeMs = 500;
constexpr int kNoticeOwnMs = 400;

std::atomic<bool> g_update_disabled{false};

// The scripts running on this thread, outermost first.
std::vector<std::string>& RunningScripts()
{
    thread_local std::vector<std::string> stack;
    return stack;
}

class StackEntry
{
public:
    explicit StackEntry(const std::string& path)
    {
        RunningScripts().push_back(path);
        SetCurrentScriptPath(path);
    }
    ~StackEntry()
    {
        RunningScripts().pop_back();
        SetCurrentScriptPath(RunningScripts().empty() ? std::string() : RunningScripts().back());
    }
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;
};

std::optional<ScriptWindow> WindowNamed(const std::string& name)
{
    static const std::map<std::string, ScriptWindow> names = {
        {"SEARCH", ScriptWindow::Search}, {"MAILER", ScriptWindow::Mailer}, {"TOSSER", ScriptWindow::Tosser},
        {"PURGER", ScriptWindow::Purger}, {"NLCOMP", ScriptWindow::NlComp}, {"FLOATING", ScriptWindow::Floating},
    };
    const auto it = names.find(name);
    if (it == names.end())
        return std::nullopt;
    return it->second;
}

bool Integer(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return false;
    out = static_cast<int>(std::clamp<long>(value, -2'000'000'000L, 2'000'000'000L));
    return true;
}

// Shift and Escape pressed: the notice and 99.
bool UserAbort(ScriptHost& host, const std::string& notice)
{
    bool shift = false;
    if (!host.EscapePressed(&shift) || !shift)
        return false;
    host.Notice(notice, kAbortNoticeMs);
    return true;
}

std::string AbortNotice()
{
    return core::LangText2("Script aborted", "Выполнение скрипта прервано");
}

std::string AbortNoticeDots()
{
    return core::LangText3("Script aborted ...", "Script aborted ...", "Выполнение скрипта прервано");
}

// Polls every 300 ms while the job runs; 99 on Shift and Escape.
int WaitWhile(ScriptHost& host, const std::function<bool()>& running, const std::string& notice)
{
    while (running()) {
        if (UserAbort(host, notice))
            return kScriptAbortedByUser;
        host.Sleep(kJobPollMs);
    }
    return kScriptGoOn;
}

int WaitUntil(ScriptHost& host, const std::string& when)
{
    int hour = 0, minute = 0, second = 0;
    if (!ParseScriptClock(when, hour, minute, second))
        return kScriptFailed;
    for (;;) {
        const platform::win::LocalTime now = host.Now();
        if (now.hour == hour && (minute < 0 || now.minute == minute) && (second < 0 || now.second == second))
            return kScriptGoOn;
        if (ScriptAbortRequest() != 0)
            return kScriptGoOn;  // the next line sees the request
        if (UserAbort(host, AbortNotice()))
            return kScriptAbortedByUser;
        host.Sleep(kJobPollMs);
    }
}

int StartMailer(ScriptHost& host, const std::vector<std::string>& words)
{
    std::vector<int> positions;
    if (words.size() > 1 && !ParseQueuePositions(words[1], positions))
        return kScriptFailed;
    host.CallQueue(positions);
    host.Sleep(kMailerStartMs);
    if (!host.MailerBusy())
        return kScriptFailed;
    return WaitWhile(
        host, [&host] { return host.MailerBusy(); }, AbortNotice());
}

// The commands of the reader and the extended search: the words they need, the command word counted.
const std::map<std::string, std::size_t>& ReaderCommands()
{
    static const std::map<std::string, std::size_t> commands = {
        {"SORT_SENDER_INC", 1},
        {"SORT_SENDER_DEC", 1},
        {"SORT_RECIPIENT_INC", 1},
        {"SORT_RECIPIENT_DEC", 1},
        {"SORT_SUBJECT_INC", 1},
        {"SORT_SUBJECT_DEC", 1},
        {"SORT_CREATIONDATE_INC", 1},
        {"SORT_CREATIONDATE_DEC", 1},
        {"SORT_RECIEVEDATE_INC", 1},
        {"SORT_RECIEVEDATE_DEC", 1},
        {"SORT_MAILSTATUS_INC", 1},
        {"SORT_MAILSTATUS_DEC", 1},
        {"CHECKDUPESFORCURRENTAREA", 1},
        {"CHECKDUPESFORALLAREAS", 1},
        {"TOGGLEUSERMARKFORMAIL", 1},
        {"REMOVEUSERMARKFORALL", 1},
        {"AUTOSAVE", 1},
        {"ACCEPTCALLMODEM1", 1},
        {"ACCEPTCALLMODEM2", 1},
        {"MARKALLMESSINALLAREASREAD", 1},
        {"MARKALLASREAD", 1},
        {"MARKALLASDELETED", 1},
        {"OUTBOUNDVIEW", 1},
        {"PRINTCURRENTMAIL", 1},
        {"APPENDTOSAVEFILE", 2},
        {"UUDECODE", 1},
        {"FINDCARBON", 1},
        {"OPENFILEREQUESTDIALOG", 1},
        {"PREVIOUSAREA", 1},
        {"NEXTAREA", 1},
        {"NEXTMAIL", 1},
        {"PREVIOUSMAIL", 1},
        {"SEARCHDISPLAYFIRST", 1},
        {"SEARCHDISPLAYNEXT", 1},
        {"SEARCHCLEARQUERY", 1},
        {"SEARCHCLEARRESULTS", 1},
        {"SEARCHLOADQUERY", 2},
        {"SEARCHLOADRESULTS", 2},
        {"SEARCHSAVERESULTS", 2},
        {"SEARCHAREASELECTALL", 1},
        {"SEARCHAREASELECTNONE", 1},
        {"SELECTAREA", 2},
        {"DESELECTAREA", 2},
        {"UPDATEDISPLAY", 1},
        {"TOOLTIPSOFF", 1},
        {"TOOLTIPSON", 1},
    };
    return commands;
}

int ShowOrHide(ScriptHost& host, const std::vector<std::string>& words, bool show)
{
    if (words.size() < 2)
        return kScriptFailed;
    const std::string name = platform::win::UpperAnsi(words[1]);
    if (show && (name == "MAILERQUEUE" || name == "EVENTSLOG")) {
        host.ShowMailerView(name == "MAILERQUEUE");
        return kScriptGoOn;
    }
    const std::optional<ScriptWindow> window = WindowNamed(name);
    if (!window)
        return kScriptFailed;
    host.ShowWindow(*window, show);
    return kScriptGoOn;
}

int EditorSetting(ScriptHost& host, const std::vector<std::string>& words)
{
    if (words.size() < 3)
        return kScriptFailed;
    const std::string name = platform::win::UpperAnsi(words[1]);
    const std::string value = platform::win::UpperAnsi(words[2]);
    if ((name != "HIDETAGLINES" && name != "HIDESEENBY" && name != "HIDEEMPTY") || (value != "ON" && value != "OFF"))
        return kScriptFailed;
    return host.ReaderCommand("EDITORSETTING", name + " " + value);
}

int RunCommand(ScriptHost& host, const std::string& word, const std::vector<std::string>& words,
               const std::string& line)
{
    if (word == "SHOW")
        return ShowOrHide(host, words, true);
    if (word == "HIDE")
        return ShowOrHide(host, words, false);
    if (word == "MOVEWINDOW") {
        int x = 0, y = 0;
        if (words.size() < 4 || !Integer(words[2], x) || !Integer(words[3], y))
            return kScriptFailed;
        const std::optional<ScriptWindow> window = WindowNamed(platform::win::UpperAnsi(words[1]));
        if (!window)
            return kScriptFailed;
        host.MoveWindow(*window, x, y);
        return kScriptGoOn;
    }
    if (word == "SHOWBUTTONWINDOW") {
        host.ShowWindow(ScriptWindow::Floating, true);
        return kScriptGoOn;
    }
    if (word == "FLASHWINDOW") {
        int ms = 0;
        if (words.size() < 2 || !Integer(words[1], ms))
            return kScriptFailed;
        host.Notice(TextAfterWord(line, 1), ms - kNoticeOwnMs);
        return kScriptGoOn;
    }
    if (word == "MESSAGE") {
        if (words.size() < 2)
            return kScriptFailed;
        host.Message(TextAfterCommand(line));
        return kScriptGoOn;
    }
    if (word == "EDITORSETTING")
        return EditorSetting(host, words);
    if (word == "DISABLEUPDATE" || word == "ENABLEUPDATE") {
        SetScriptUpdateDisabled(word == "DISABLEUPDATE");
        return host.ReaderCommand(word, {});
    }
    if (word == "STARTMAILER")
        return StartMailer(host, words);
    if (word == "STARTTOSSER") {
        host.StartTosser();
        return WaitWhile(
            host, [&host] { return host.TosserRunning(); }, AbortNotice());
    }
    if (word == "STARTPURGER") {
        host.StartPurger();
        return WaitWhile(
            host, [&host] { return host.PurgerRunning(); }, AbortNoticeDots());
    }
    if (word == "STARTNLCOMP") {
        host.StartNodelistCompiler();
        return WaitWhile(
            host, [&host] { return host.NodelistCompilerRunning(); }, AbortNoticeDots());
    }
    if (word == "CHECKNODELISTS") {
        host.CheckNodelists();
        return kScriptGoOn;
    }
    if (word == "CHECKINBOUND") {
        host.CheckInbound();
        return kScriptGoOn;
    }
    if (word == "RESCAN") {
        host.RescanQueue();
        return kScriptGoOn;
    }
    if (word == "SEARCHSTART") {
        host.StartSearch();
        while (host.SearchRunning())
            host.Sleep(kJobPollMs);
        return kScriptGoOn;
    }
    if (word == "WAITUNTIL")
        return words.size() < 2 ? kScriptFailed : WaitUntil(host, words[1]);
    if (word == "SLEEP") {
        int ms = 0;
        if (words.size() < 2 || !Integer(words[1], ms))
            return kScriptFailed;
        host.Sleep(std::max(0, ms));
        return kScriptGoOn;
    }
    if (word == "CALL")
        return words.size() < 2 ? kScriptFailed : RunScript(host, words[1]);
    if (word == "BEEP") {
        host.Beep();
        return kScriptGoOn;
    }
    if (word == "EXITVESK") {
        host.RequestExit();
        return kScriptGoOn;
    }
    if (word == "SYSTEM") {
        if (words.size() < 2)
            return kScriptFailed;
        host.RunShell(TextAfterCommand(line));
        return kScriptGoOn;
    }
    if (word == "WINEXEC") {
        if (words.size() < 2)
            return kScriptFailed;
        const std::vector<std::string> argv = platform::win::SplitCommandLine(TextAfterCommand(line));
        if (argv.empty())
            return kScriptFailed;
        host.StartProgram(argv);
        return kScriptGoOn;
    }
    if (word == "PLAYWAVE") {
        if (words.size() < 2)
            return kScriptFailed;
        host.PlayWave(TextAfterCommand(line));
        return kScriptGoOn;
    }
    if (word == "SETPRENAME" || word == "SETAFTNAME")
        return words.size() < 2 ? kScriptFailed : kScriptGoOn;
    if (word == "MAILLIMITON" || word == "MAILLIMITOFF")
        return kScriptGoOn;
    if (word == "RESTARTEVENTSEQUENCER") {
        host.RestartEvents();
        return kScriptGoOn;
    }
    if (word == "EVENTS_ON" || word == "EVENTS_OFF") {
        host.SetEventsOn(word == "EVENTS_ON");
        return kScriptGoOn;
    }
    if (word == "RESETEMERGENCY") {
        host.ResetEmergency();
        return kScriptGoOn;
    }
    if (word == "FLUSHFILES") {
        host.FlushFiles();
        return kScriptGoOn;
    }
    const auto reader = ReaderCommands().find(word);
    if (reader != ReaderCommands().end()) {
        if (words.size() < reader->second)
            return kScriptFailed;
        return host.ReaderCommand(word, reader->second > 1 ? words[1] : std::string());
    }
    return kScriptFailed;
}

void EndText(ScriptHost& host, bool aborted)
{
    host.StatusText(aborted ? core::LangText2("Script aborted", "Скрипт прерван")
                            : core::LangText2("Script ended", "Скрипт завершен"));
}

}  // namespace

bool ScriptUpdateDisabled()
{
    return g_update_disabled.load();
}

void SetScriptUpdateDisabled(bool disabled)
{
    g_update_disabled = disabled;
}

int ExecuteScriptCommand(ScriptHost& host, const std::string& line)
{
    if (line.size() > kMaxScriptLine)
        return kScriptFailed;
    const std::vector<std::string> words = ScriptWords(line);
    if (words.empty() || words[0].starts_with(";") || words[0].starts_with("//"))
        return kScriptGoOn;
    return RunCommand(host, platform::win::UpperAnsi(words[0]), words, line);
}

int RunScript(ScriptHost& host, const std::string& path)
{
    core::CConfigList lines;
    if (lines.ReadLines(path) == 0 || lines.IsEmpty())
        return 0;
    const std::vector<std::string>& running = RunningScripts();
    if (std::find(running.begin(), running.end(), path) != running.end()) {
        (void)core::ShowMessage("E_NORECURSIVE");
        return 0;
    }
    const StackEntry entry(path);
    (void)host.EscapePressed(nullptr);
    const std::string format = core::LangText2("Script: %s (%2d), command: %s", "Скрипт: %s (%2d), команда: %s");
    for (int n = 1; n <= lines.GetCount(); ++n) {
        if (ScriptAbortRequest().exchange(0) != 0) {
            EndText(host, true);
            return 1;
        }
        const std::string line = lines.GetAt(n - 1);
        std::vector<char> status(format.size() + path.size() + line.size() + 16);
        std::snprintf(status.data(), status.size(), format.c_str(), path.c_str(), n, line.c_str());
        host.StatusText(status.data());
        const int r = ExecuteScriptCommand(host, line);
        if (r == kScriptAbortedByUser) {
            host.Beep();
            EndText(host, false);
            return 1;
        }
        if (r == kScriptFailed) {
            (void)core::ShowMessage("E_SCRIPTFAILED", n, line);
            return 0;
        }
    }
    EndText(host, false);
    return 1;
}

}  // namespace mailproc
