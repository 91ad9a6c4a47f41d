#include "mailer/bbs/bbs_menu.h"

#include <mutex>

#include "core/config/tab_fields.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/util/path_helpers.h"
#include "mailer/bbs/bbs_chat.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_file_list.h"
#include "mailer/bbs/bbs_file_search.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_language.h"
#include "mailer/bbs/bbs_login.h"
#include "mailer/bbs/bbs_mail.h"
#include "mailer/bbs/bbs_show_file.h"
#include "mailer/bbs/bbs_transfers.h"
#include "mailer/bbs/bbs_user.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kPollMs = 25;

std::mutex g_hook_lock;
std::function<void(int)> g_mail_written;

bool Same(std::string_view a, std::string_view b)
{
    return pw::EqualsNoCaseAnsi(a, b);
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

int Number(std::string_view word)
{
    int value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+'))
        negative = word[i++] == '-';
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        value = value > 100000000 ? value : value * 10 + (word[i] - '0');
    return negative ? -value : value;
}

struct Menu
{
    std::string path;
    std::vector<BbsMenuEntry> entries;
    std::string keys;
};

std::string MenuDirectory(BbsTerminal& t)
{
    return BbsDirectory(t.State().language, "MENUDIRECTORY");
}

void Reload(BbsTerminal& t, Menu& m)
{
    (void)BbsLoadMenu(t, m.path, m.entries, m.keys);
}

void GotoMenu(BbsTerminal& t, Menu& m, const std::string& name)
{
    const std::string path = MenuDirectory(t) + name + ".MNU";
    if (!pw::IsFile(path)) {
        (void)t.Output("\n\n\r^[FC>> " + path + " not found !^[FF\n\r");
        t.Clock().Pause(2500);
        return;
    }
    m.path = path;
}

void ChangeLanguage(BbsTerminal& t, Menu& m)
{
    if (!BbsAskLanguage(t))
        return;
    const std::string same = MenuDirectory(t) + std::string(pw::PathLeaf(m.path));
    m.path = pw::IsFile(same) ? same : MenuDirectory(t) + kBbsMainMenu;
}

void ChangePassword(BbsTerminal& t)
{
    BbsInputOptions o;
    o.echo_star = true;
    o.upper_case = true;
    std::string first, second;
    t.NewLines(1);
    (void)t.Output(BbsText(t, "ASKPWD"));
    if (!BbsInputLine(t, first, 16, o))
        return;
    t.NewLines(1);
    (void)t.Output(BbsText(t, "ASKPWDAGAIN"));
    if (!BbsInputLine(t, second, 16, o))
        return;
    t.NewLines(1);
    if (first != second) {
        (void)t.Output(BbsText(t, "CHNGPWDFAIL"));
    } else {
        t.State().user.password_crc = first.empty() ? 0 : BbsPasswordCrc(first);
        (void)t.Output(BbsText(t, "CHNGPWDSUCC"));
    }
    t.Clock().Pause(2000);
}

void DisplayArea(BbsTerminal& t, const BbsMenuEntry& e)
{
    std::string list;
    (void)core::GetField(t.State().file_area, 4, list);
    if (Same(e.arguments[0], "AUTO")) {
        std::string directory;
        (void)core::GetField(t.State().file_area, 0, directory);
        if (!directory.empty() && directory[0] != '@')
            (void)BbsAutoAddFiles(list, std::string(pw::PathFolder(list)));
    }
    BbsListFiles(t, list, t.State().marked);
}

void EnterMail(BbsTerminal& t, const BbsMenuEntry& e)
{
    std::string preset;
    for (int i = 0; i < 4; ++i) {
        if (!preset.empty())
            preset += ' ';
        preset += e.arguments[static_cast<std::size_t>(i)];
    }
    while (!preset.empty() && preset.back() == ' ')
        preset.pop_back();
    const int area = BbsEnterMail(t, preset);
    int opened = -1;
    if (core::DbGetAreaHandle(core::kBbsAreaTag, opened, false, nullptr) != core::AREADB_OK)
        return;
    (void)core::DbUpdateReadInfo(opened);
    std::function<void(int)> hook;
    {
        std::lock_guard guard(g_hook_lock);
        hook = g_mail_written;
    }
    if (hook && area >= 0)
        hook(opened);
}

// Runs the entry's command; false when the menus end ("EXITBBS"), and `known` is false for a command the BBS
// does not know.
bool RunCommand(BbsTerminal& t, Menu& m, const BbsMenuEntry& e, bool& known)
{
    BbsSessionState& s = t.State();
    const std::string& c = e.command;
    known = true;
    if (Same(c, "GOTOMENU")) {
        GotoMenu(t, m, e.arguments[0]);
    } else if (Same(c, "EXITBBS")) {
        BbsShowFile(t, "LOGOFF");
        t.Clock().Pause(2000);
        return false;
    } else if (Same(c, "CHANGELANGUAGE")) {
        ChangeLanguage(t, m);
    } else if (Same(c, "CHANGEADRESS")) {
        (void)BbsAskAddress(t);
    } else if (Same(c, "CHANGETELEPHONE")) {
        (void)BbsAskTelephone(t);
    } else if (Same(c, "CHANGEANSI")) {
        (void)BbsAskAnsi(t);
    } else if (Same(c, "CHANGELPS")) {
        (void)BbsAskLinesPerPage(t);
    } else if (Same(c, "CHANGEFILEAREA")) {
        BbsSelectFileArea(t);
    } else if (Same(c, "CHANGEPWD")) {
        ChangePassword(t);
    } else if (Same(c, "DISPLAYAREA")) {
        DisplayArea(t, e);
    } else if (Same(c, "SEARCHFILE")) {
        BbsSearchFiles(t, s.marked);
    } else if (Same(c, "DOWNLOAD")) {
        BbsDownload(t, s.marked);
    } else if (Same(c, "CHECKFORMAIL")) {
        BbsCheckMail(t);
    } else if (Same(c, "UPLOAD")) {
        BbsUpload(t, e.arguments[0]);
    } else if (Same(c, "ENTERMAIL")) {
        EnterMail(t, e);
    } else if (Same(c, "EDITMARKED")) {
        BbsEditMarked(t, s.marked);
    } else if (Same(c, "YELLSYSOP")) {
        BbsChat(t, true);
    } else if (Same(c, "DISPLAYFILEWAIT")) {
        BbsShowFile(t, e.arguments[0]);
        (void)BbsWaitAnyKey(t, 100);
    } else if (Same(c, "DISPLAYFILE")) {
        BbsShowFile(t, e.arguments[0]);
    } else {
        known = false;
    }
    return true;
}

}  // namespace

void SetBbsMailWrittenHook(std::function<void(int area_index)> hook)
{
    std::lock_guard guard(g_hook_lock);
    g_mail_written = std::move(hook);
}

std::vector<std::string> SplitBbsMenuFile(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        do {
            lines.emplace_back(line.substr(0, kBbsMenuLineMax));
            line.remove_prefix(std::min(line.size(), kBbsMenuLineMax));
        } while (!line.empty());
        at = next;
    }
    return lines;
}

bool ParseBbsMenuLine(std::string_view line, ParsedMenuLine& out)
{
    const std::vector<std::string_view> words = Words(line);
    if (words.empty())
        return false;
    if (Same(words[0], "DISPLAYFILE"))
        out.directive = BbsMenuDirective::DisplayFile;
    else if (Same(words[0], "ADDCOMMAND"))
        out.directive = BbsMenuDirective::AddCommand;
    else if (Same(words[0], "OUTPUT"))
        out.directive = BbsMenuDirective::Output;
    else
        return false;
    const auto word = [&](std::size_t n) { return n < words.size() ? std::string(words[n]) : std::string(); };
    out.level = Number(word(1));
    out.mask = word(2);
    out.file = out.directive == BbsMenuDirective::DisplayFile ? word(3) : std::string();
    out.entry = BbsMenuEntry{};
    out.text.clear();
    if (out.directive == BbsMenuDirective::AddCommand) {
        out.entry.keys = word(3);
        out.entry.command = word(4);
        for (std::size_t i = 0; i < out.entry.arguments.size(); ++i)
            out.entry.arguments[i] = word(5 + i);
    }
    if (out.directive == BbsMenuDirective::Output) {
        const std::size_t directive_end = static_cast<std::size_t>(words[0].data() - line.data()) + words[0].size();
        const std::size_t open = line.find('"', directive_end);
        const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close != std::string_view::npos)
            out.text.assign(line.substr(open + 1, close - open - 1));
    }
    return true;
}

void BbsMenuLine(BbsTerminal& t, std::string_view line, std::vector<BbsMenuEntry>& entries, std::string& keys)
{
    ParsedMenuLine parsed;
    if (!ParseBbsMenuLine(line, parsed))
        return;
    const BbsSessionUser& u = t.State().user;
    if (u.level < parsed.level || !BbsGroupsMatch(parsed.mask, u.groups))
        return;
    switch (parsed.directive) {
    case BbsMenuDirective::DisplayFile: BbsShowFile(t, parsed.file); break;
    case BbsMenuDirective::AddCommand:
        entries.push_back(parsed.entry);
        keys += parsed.entry.keys;
        break;
    case BbsMenuDirective::Output:
        t.ResetColour();
        if (!parsed.text.empty())
            (void)t.Output(parsed.text);
        (void)t.Raw("\n\r", BbsMode::Both);
        break;
    }
}

int BbsLoadMenu(BbsTerminal& t, const std::string& path, std::vector<BbsMenuEntry>& entries, std::string& keys)
{
    entries.clear();
    keys.clear();
    std::string bytes;
    if (!pw::IsFile(path) || pw::ReadWholeFile(path, bytes, kBbsMenuFileMax) != pw::FileError::None)
        return 0;
    for (const std::string& line : SplitBbsMenuFile(bytes)) {
        if (t.Aborted())
            return 1;
        BbsMenuLine(t, line, entries, keys);
    }
    std::string global;
    const std::string global_path = core::MakePath(std::string(pw::PathFolder(path)), kBbsGlobalMenu);
    if (pw::IsFile(global_path) && pw::ReadWholeFile(global_path, global, kBbsMenuFileMax) == pw::FileError::None) {
        for (const std::string& line : SplitBbsMenuFile(global)) {
            if (t.Aborted())
                return 1;
            BbsMenuLine(t, line, entries, keys);
        }
    }
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output(BbsText(t, "PROMPT"));
    BbsUpdateTitle(t);
    return 1;
}

int BbsMenuLoop(BbsTerminal& t)
{
    BbsSessionState& s = t.State();
    t.SetColour(40);
    t.SetColour(1, 37);
    (void)t.Raw("\r\n\r\n", BbsMode::Both);
    Menu m;
    m.path = MenuDirectory(t) + kBbsMainMenu;
    Reload(t, m);
    while (true) {
        t.Clock().Idle(kPollMs);
        int key = BbsReadKey(t);
        if (s.chat_request.load()) {
            BbsChat(t, false);
            t.ClearScreen(true);
            Reload(t, m);
            continue;
        }
        if (t.Aborted())
            return 1;
        if (key >= 'a' && key <= 'z')
            key = key - 'a' + 'A';
        if (key == 0 || m.keys.find(static_cast<char>(key)) == std::string::npos)
            continue;
        for (const BbsMenuEntry& e : m.entries) {
            if (e.keys.find(static_cast<char>(key)) == std::string::npos)
                continue;
            const BbsMenuEntry entry = e;  // the reload below replaces the entries
            bool known = true;
            if (!RunCommand(t, m, entry, known))
                return 1;
            if (known && !t.Aborted())
                Reload(t, m);
            break;
        }
    }
}

}  // namespace mailer
