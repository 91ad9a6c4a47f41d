// The terminal of the BBS: colour and control codes to the caller and on the console, "~" macros, line input
// with its options, the session clock with the sysop's keys, and the language texts.
#include "mailer/bbs/bbs_terminal.h"

#include <gtest/gtest.h>

#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_language.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

using mailer::BbsConsole;
using mailer::BbsTerminal;
using mailer::ConsoleKey;

class BbsTerminalTest : public bbstest::BbsStation
{
protected:
    void SetUp() override
    {
        BbsStation::SetUp();
        m_state.language = "ENGLISH";
        m_state.user.full_name = "Ann Tester";
        m_state.user.town = "Berlin";
        m_state.user.seconds_left = 600;
    }
    // A terminal on the line to a caller that only listens.
    BbsTerminal& Caller()
    {
        ScriptCaller({}, false);
        m_terminal = std::make_unique<BbsTerminal>(kPort, m_console, m_state, m_clock);
        return *m_terminal;
    }
    // The local session's terminal: no line, keys from the console.
    BbsTerminal& Local()
    {
        m_terminal = std::make_unique<BbsTerminal>(mailer::kBbsLocalPort, m_console, m_state, m_clock);
        return *m_terminal;
    }
    void Type(std::string_view keys)
    {
        for (char c : keys)
            m_console.PushKey(ConsoleKey{0x1E, static_cast<std::uint8_t>(c), false});
    }

    BbsConsole m_console;
    mailer::BbsSessionState m_state;
    bbstest::ManualClock m_clock;
    std::unique_ptr<BbsTerminal> m_terminal;
};

TEST_F(BbsTerminalTest, CodesBecomeAnsiSettingsForTheCallerAndAttributesOnTheConsole)
{
    struct Case
    {
        const char* text;
        const char* caller;
        std::uint16_t attribute;
    };
    const Case cases[] = {
        {"^[FE", "\x1b[1;33m", 0x0E},
        {"^[fa", "\x1b[1;32m", 0x0A},
        // A foreground of 0 to 7 resets the background to black first.
        {"^[B1^[F3", "\x1b[44m\x1b[0;36m", 0x03},
        {"^[B1^[FB", "\x1b[44m\x1b[1;36m", 0x1B},
        {"^[C4x", "\x1b[0;31mx", 0x04},
        // Unknown codes are dropped with their two characters, a lone '^' with itself.
        {"^[X12ab", "2ab", 0x07},
        {"^[B9ab", "ab", 0x07},
        {"a^Mb", "a\n\rb", 0x07},
        {"^x^^", "x^", 0x07},
        {"^# min", "10 min", 0x07},
        {"^$.", "[Not available].", 0x07},
    };
    BbsTerminal& t = Caller();
    for (const Case& c : cases) {
        m_console.SetAttribute(0x07);
        const std::size_t before = HeardRaw().size();
        EXPECT_EQ(t.Output(c.text), static_cast<int>(std::string_view(c.text).size())) << c.text;
        EXPECT_EQ(HeardRaw().substr(before), c.caller) << c.text;
        EXPECT_EQ(m_console.Attribute(), c.attribute) << c.text;
    }

    // Without ANSI no colour reaches either side; "^[CS" clears the console alone.
    m_state.ansi = false;
    m_console.SetAttribute(0x07);
    m_console.Write("old");
    const std::size_t before = HeardRaw().size();
    (void)t.Output("^[FE^[B4^[CSnew");
    EXPECT_EQ(HeardRaw().substr(before), "new");
    EXPECT_EQ(m_console.Attribute(), 0x07);
    EXPECT_EQ(m_console.RowText(0).substr(0, 4), "new ");
}

TEST_F(BbsTerminalTest, MacrosFillInTheUserOneCharacterAtATime)
{
    BbsTerminal& t = Caller();
    for (char c : std::string_view("~N from ~T, ~# min, ~X~~"))
        (void)t.OutputChar(c);
    EXPECT_EQ(HeardRaw(), "Ann Tester from Berlin, 10 min, ~X~~");
    EXPECT_EQ(m_console.RowText(0).substr(0, 36), "Ann Tester from Berlin, 10 min, ~X~~");
}

TEST_F(BbsTerminalTest, LineInputTakesPrintableCharactersUnderItsOptions)
{
    struct Case
    {
        const char* keys;
        std::size_t max;
        mailer::BbsInputOptions options;
        const char* expected;
    };
    mailer::BbsInputOptions digits, words, upper_once, star;
    digits.digits_only = true;
    words.capitalise = true;
    upper_once.upper_case = true;
    upper_once.no_repeat = true;
    star.echo_star = true;
    const Case cases[] = {
        {"+49-30/12ab\\3\r", 20, digits, "+49-30/12\\3"},
        {"ann van tester\r", 30, words, "Ann Van Tester"},
        {"aAb\r", 10, upper_once, "AB"},
        // Control characters never get in: they would split the fields of a user or a file list.
        {"a\tb\x01"
         "c\n\x1b"
         "d\r",
         30,
         {},
         "abcd"},
        // Backspace, and the DEL that terminals of today send for it.
        {"ab\bc\x7f\b\bd\r", 30, {}, "d"},
        {"abcdef\r", 3, {}, "abc"},
        {"\xE4\x9A\r", 5, {}, "\xE4\x9A"},
    };
    BbsTerminal& t = Local();
    for (const Case& c : cases) {
        Type(c.keys);
        std::string text;
        EXPECT_EQ(mailer::BbsInputLine(t, text, c.max, c.options), 1) << c.keys;
        EXPECT_EQ(text, c.expected) << c.keys;
    }
    // The preset stands in the bar and is edited; a password shows as stars only.
    Type("\b5\r");
    std::string lines = "24";
    EXPECT_EQ(mailer::BbsInputLine(t, lines, 2, digits), 1);
    EXPECT_EQ(lines, "25");
    m_console.Clear();
    Type("pw\r");
    std::string secret;
    EXPECT_EQ(mailer::BbsInputLine(t, secret, 16, star), 1);
    EXPECT_EQ(secret, "pw");
    EXPECT_EQ(m_console.RowText(0).find("pw"), std::string::npos);
    EXPECT_NE(m_console.RowText(0).find("**"), std::string::npos);
}

TEST_F(BbsTerminalTest, YesOrNoTakesOnlyTheCharactersOfTheLanguage)
{
    BbsTerminal& t = Local();
    Type("xN");
    EXPECT_EQ(mailer::BbsAskYesNo(t), 0);
    EXPECT_NE(m_console.RowText(0).find(" (Y/N)"), std::string::npos);
    m_state.language = "GERMAN";
    Type("qj");
    EXPECT_EQ(mailer::BbsAskYesNo(t), 1);
    EXPECT_NE(m_console.RowText(0).find(" (J/N)"), std::string::npos);
}

TEST_F(BbsTerminalTest, TheClockWarnsOnceAndEndsTheSessionWhenTheTimeIsUp)
{
    BbsTerminal& t = Caller();
    m_state.user.seconds_left = 125;
    int polls = 0;
    while (!t.Aborted() && polls < 1000) {
        (void)mailer::BbsReadKey(t);
        m_clock.Pause(1000);
        ++polls;
    }
    ASSERT_TRUE(t.Aborted());
    EXPECT_LT(m_state.user.seconds_left, 0);
    // 125 seconds, the warning's and the ending's pauses charged as they pass.
    EXPECT_LT(polls, 130);
    const std::string heard = Heard();
    const std::string warning = "Less than two minutes of your time are left!";
    EXPECT_NE(heard.find(warning), std::string::npos);
    EXPECT_EQ(heard.find(warning), heard.rfind(warning));
    EXPECT_NE(heard.find("Your time for today is used up. Good bye!"), std::string::npos);
}

TEST_F(BbsTerminalTest, TheSysopsKeysGiveTimeTakeItChatAndHangUp)
{
    BbsTerminal& t = Local();
    m_state.user.seconds_left = 90;
    (void)mailer::BbsReadKey(t);  // the clock's first step only stores the time
    m_console.PushKey(ConsoleKey{mailer::kScanUp, 0, false});
    EXPECT_EQ(mailer::BbsReadKey(t), 0);
    EXPECT_EQ(m_state.user.seconds_left, 150);
    for (int i = 0; i < 4; ++i)
        m_console.PushKey(ConsoleKey{mailer::kScanDown, 0, false});
    for (int i = 0; i < 4; ++i)
        (void)mailer::BbsReadKey(t);
    EXPECT_EQ(m_state.user.seconds_left, 0);
    m_console.PushKey(ConsoleKey{mailer::kScanC, 'c', true});
    EXPECT_EQ(mailer::BbsReadKey(t), 0);
    EXPECT_TRUE(m_state.chat_request.load());
    EXPECT_FALSE(t.Aborted());
    m_console.PushKey(ConsoleKey{0x1E, 'a', false});
    EXPECT_EQ(mailer::BbsReadKey(t), 'a');
    EXPECT_EQ(t.key_source, mailer::BbsKeySource::Console);
    m_console.PushKey(ConsoleKey{mailer::kScanH, 'h', true});
    EXPECT_EQ(mailer::BbsReadKey(t), 0);
    EXPECT_TRUE(t.Aborted());
}

TEST_F(BbsTerminalTest, ACallerWhoDropsCarrierEndsTheSession)
{
    BbsTerminal& t = Caller();
    (void)mailer::BbsReadKey(t);
    m_pair->SetCarrier(false);
    m_clock.Pause(1000);
    EXPECT_EQ(mailer::BbsReadKey(t), 0);
    EXPECT_TRUE(t.Aborted());
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "User dropped CARRIER"), log.end());
}

TEST(BbsLanguageText, KeysAreFoundFromTheSectionOnToTheEndOfTheFile)
{
    const std::string file = "; comment\r\n"
                             "[English]\r\n"
                             "YESCHAR\tYy\r\n"
                             "  LOGIN    Your name:  \r\n"
                             "EMPTY\r\n"
                             "[German]\r\n"
                             "YESCHAR Jj\r\n"
                             "EMPTY   from the next section\r\n"
                             "ONLYHERE late\r\n";
    struct Case
    {
        const char* section;
        const char* key;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {"English", "YESCHAR", true, "Yy"},
        {"ENGLISH", "login", true, "Your name:  "},
        // A key without text, and a key the section lacks, are found in a later section.
        {"English", "EMPTY", true, "from the next section"},
        {"English", "ONLYHERE", true, "late"},
        {"German", "YESCHAR", true, "Jj"},
        {"German", "LOGIN", false, ""},
        {"Russian", "YESCHAR", false, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(mailer::FindLangText(file, c.section, c.key, text), c.found) << c.section << " " << c.key;
        EXPECT_EQ(text, c.text) << c.section << " " << c.key;
    }
    EXPECT_EQ(mailer::ListLangSections(file), (std::vector<std::string>{"English", "German"}));
}

TEST_F(BbsTerminalTest, TheShippedLanguageFileHoldsEveryKeyInEachLanguage)
{
    const char* keys[] = {
        "YESCHAR",       "NOCHAR",      "CONTINUE",    "ABORT",       "MARKCHAR",    "DELCHAR",     "FILEDIRECTORY",
        "MENUDIRECTORY", "LOGIN",       "PASSWORD",    "WRONGPWD",    "UNKNOWN",     "ASKLANGUAGE", "ASKANSI",
        "ASKSTREET",     "ASKTOWN",     "ASKTEL",      "ASKMODEM",    "ASKLPS",      "ASKPWD",      "ASKPWDAGAIN",
        "PWDMISMATCH",   "ASKEMPTYPWD", "TIMEOUTWARN", "TIMEOUT",     "PROMPT",      "CHNGPWDSUCC", "CHNGPWDFAIL",
        "CHATASK",       "CHATWAIT",    "CHATABORT",   "CHATSTART",   "CHATINFO",    "AREASAVAIL",  "CONTQUEST",
        "SELECTAREA",    "LISTFILES",   "ASKMARK",     "NOFLSTAGGED", "MARKEDFILES", "EDITMARKED",  "DELMARKED",
        "SEARCHFILE",    "NOMOREFOUND", "PROTOCOL",    "DLINFO",      "DLFILES",     "DLNOFOUND",   "DLARCHIVE",
        "DLSTART",       "ULPROTO",     "ULNOFILES",   "ULDESC",      "ULDSCNEED",   "MTOWHO",      "MUSRNF",
        "MSUBJECT",      "MINFO",       "MQUES",       "MMAILFROM",   "MMAILTO",     "MMAILSUBJ",   "MCONTINUE",
        "MDELETE",       "MNEWMAIL",
    };
    const std::string file = ReadBase("BBSLANG.DEF");
    const std::vector<std::string> sections = mailer::ListLangSections(file);
    ASSERT_EQ(sections, (std::vector<std::string>{"English", "German", "Russian"}));
    for (const std::string& section : sections) {
        // Only the section's own lines count: the last section has nothing after it.
        const std::string own = file.substr(file.find("[" + section + "]"));
        const std::string next = own.substr(1);
        const std::string part =
            own.substr(0, next.find("\n[") == std::string::npos ? own.size() : next.find("\n[") + 1);
        for (const char* key : keys) {
            std::string text;
            EXPECT_TRUE(mailer::FindLangText(part, section, key, text)) << section << " " << key;
        }
    }
}

}  // namespace
