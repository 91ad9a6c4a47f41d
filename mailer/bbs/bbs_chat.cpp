#include "mailer/bbs/bbs_chat.h"

#include <cstdio>

#include "core/msgbase/netmail_writer.h"
#include "core/sound/sound_events.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_keys.h"
#include "platform/ui/message_box.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

constexpr std::size_t kChatReason = 30;
constexpr std::size_t kChatColumns = 78;
constexpr int kPollMs = 25;
constexpr std::uint8_t kEsc = 27;

std::string Padded(std::string text)
{
    text.resize(78, ' ');
    return text;
}

std::string SysopName()
{
    std::string name;
    core::GetSysopName(name, false);
    return platform::win::AnsiToOem(name);
}

void Bar(BbsTerminal& t, int row, const std::string& codes, const std::string& text)
{
    t.GotoXY(1, row);
    (void)t.Output(codes);
    (void)t.Raw(" " + Padded(text), BbsMode::Both);
}

void Page(const std::string& sound)
{
    if (sound.empty() || platform::win::UpperAnsi(sound) == "BEEP" || !platform::win::IsFile(sound)) {
        platform::ui::MessageBeep();
        platform::win::SleepMs(50);
        platform::ui::MessageBeep();
    } else {
        core::PlaySoundFile(sound);
    }
}

// Waits for the sysop's 'c' (true) or 'a', or the page's end (false).
bool PageSysop(BbsTerminal& t)
{
    const std::string sound = platform::win::OemToAnsi(LoadBbsMainSettings().page_sound);
    const std::int64_t start = t.Clock().NowMs();
    std::int64_t next_page = start;
    while (!t.Aborted()) {
        const std::int64_t now = t.Clock().NowMs();
        if (now - start >= kBbsPageLimitMs)
            return false;
        if (now >= next_page) {
            Page(sound);
            next_page += kBbsPageRepeatMs;
        }
        const int key = BbsReadKey(t);
        if (t.key_source == BbsKeySource::Console && (key == 'c' || key == 'C'))
            return true;
        if (t.key_source == BbsKeySource::Console && (key == 'a' || key == 'A'))
            return false;
        t.Clock().Idle(kPollMs);
    }
    return false;
}

void DrawPane(BbsTerminal& t, const BbsChatPane& pane, bool sysop)
{
    for (std::size_t i = 0; i < pane.rows; ++i) {
        t.GotoXY(1, pane.first_row + static_cast<int>(i));
        t.ResetColour();
        t.ClearScreen(false);
        if (i < pane.lines.size()) {
            t.SetColour(sysop ? 33 : 36, 1);
            (void)t.Raw(pane.lines[i], BbsMode::Both);
        }
    }
}

void PlaceCursor(BbsTerminal& t, const BbsChatPane& pane, bool sysop)
{
    t.GotoXY(static_cast<int>(pane.current.size()) + 1, pane.first_row + static_cast<int>(pane.lines.size()));
    t.SetColour(sysop ? 33 : 36, 1);
}

void AnsiChat(BbsTerminal& t, const std::string& sysop, const std::string& user)
{
    t.ClearScreen(true);
    Bar(t, 1, "^[FE^[B1", sysop);
    Bar(t, 10, "^[FF^[B2", user);
    Bar(t, 20, "^[FF^[B1", BbsText(t, "CHATINFO"));
    BbsChatPane panes[2] = {{2, 8, {}, {}}, {11, 9, {}, {}}};  // sysop, caller
    PlaceCursor(t, panes[1], false);
    while (!t.Aborted()) {
        const int key = BbsReadKey(t);
        if (key == 0) {
            t.Clock().Idle(kPollMs);
            continue;
        }
        if (key == kEsc)
            return;
        const bool from_sysop = t.key_source == BbsKeySource::Console;
        BbsChatPane& pane = panes[from_sysop ? 0 : 1];
        PlaceCursor(t, pane, from_sysop);
        if (key == '\b' || key == 0x7F) {
            if (!pane.current.empty()) {
                pane.current.pop_back();
                (void)t.Raw("\b \b", BbsMode::Both);
            }
            continue;
        }
        if (key != '\r') {
            if (!IsLineInputByte(static_cast<std::uint8_t>(key)))
                continue;
            pane.current += static_cast<char>(key);
            (void)t.Raw(std::string(1, static_cast<char>(key)), BbsMode::Both);
        }
        if (key == '\r' || pane.current.size() >= kChatColumns) {
            if (FinishChatLine(pane))
                DrawPane(t, pane, from_sysop);
            PlaceCursor(t, pane, from_sysop);
        }
    }
}

void PlainChat(BbsTerminal& t, const std::string& sysop, const std::string& user)
{
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output(BbsText(t, "CHATSTART"));
    t.NewLines(2);
    BbsKeySource last = BbsKeySource::None;
    bool line_start = true;
    while (!t.Aborted()) {
        const int key = BbsReadKey(t);
        if (key == 0) {
            t.Clock().Idle(kPollMs);
            continue;
        }
        if (key == kEsc)
            return;
        if (key == '\r') {
            (void)t.Raw("\n\r", BbsMode::Both);
            line_start = true;
            continue;
        }
        if (key != '\b' && key != 0x7F && !IsLineInputByte(static_cast<std::uint8_t>(key)))
            continue;
        if (line_start || t.key_source != last) {
            if (!line_start)
                (void)t.Raw("\n\r", BbsMode::Both);
            const bool from_sysop = t.key_source == BbsKeySource::Console;
            (void)t.Output(from_sysop ? "^[FE" + sysop + ": " : "^[FB" + user + ": ");
            last = t.key_source;
            line_start = false;
        }
        (void)t.Raw(key == 0x7F   ? std::string("\b \b")
                    : key == '\b' ? std::string("\b \b")
                                  : std::string(1, static_cast<char>(key)),
                    BbsMode::Both);
    }
}

}  // namespace

bool FinishChatLine(BbsChatPane& pane)
{
    pane.lines.push_back(pane.current);
    pane.current.clear();
    if (pane.lines.size() < pane.rows)
        return false;
    // The line being typed needs a row of its own: the oldest finished one goes.
    pane.lines.pop_front();
    return true;
}

void BbsChat(BbsTerminal& t, bool paged_by_user)
{
    BbsSessionState& s = t.State();
    if (paged_by_user) {
        t.NewLines(2);
        (void)t.Output(BbsText(t, "CHATASK"));
        std::string reason;
        if (!BbsInputLine(t, reason, kChatReason) || reason.empty())
            return;
        t.NewLines(2);
        (void)t.Output(BbsText(t, "CHATWAIT"));
        (void)t.Raw("\n\r", BbsMode::Both);
        (void)t.Output("^[FF<SysOpInfo> Press ^[FAC ^[FFto chat, ^[FAA ^[FFto abort !", BbsMode::ConsoleOnly);
        if (!PageSysop(t)) {
            if (!t.Aborted()) {
                t.NewLines(2);
                (void)t.Output(BbsText(t, "CHATABORT"));
                t.Clock().Pause(1500);
            }
            s.chat_request.store(false);
            return;
        }
    }
    const std::string sysop = SysopName();
    if (s.ansi)
        AnsiChat(t, sysop, s.user.full_name);
    else
        PlainChat(t, sysop, s.user.full_name);
    s.chat_request.store(false);
}

}  // namespace mailer
