#include "core/mail/mail_display.h"

#include <gtest/gtest.h>

#include "core/mail/duplicate_marks.h"

namespace {

core::DisplayOptions Options(bool show_kludges, bool show_seen_by, bool hide_leading, bool hidden_mode)
{
    core::DisplayOptions o;
    o.show_kludges = show_kludges;
    o.show_seen_by = show_seen_by;
    o.hide_leading = hide_leading;
    o.hidden_mode = hidden_mode;
    o.hidden_kludges = {"INTL", "MSGID", "RFC-", "Via"};
    return o;
}

TEST(PrepareMailText, Table)
{
    const std::string mail = "\x01INTL 2:5020/1 2:5020/2\r\x01MSGID: 2:5020/2 1234abcd\r\x01TZUTC: 0300\r"
                             "\x01RFC-Date: x\r\rHello\r\r  body\r--- tear\r * Origin: o (2:5020/2)\r"
                             "SEEN-BY: 5020/1 2\r\x01PATH: 5020/1\r";
    struct Case
    {
        const char* name;
        std::string text;
        core::DisplayOptions options;
        std::string want;
    };
    const Case cases[] = {
        {"all kludges and SEEN-BY hidden, leading lines dropped", mail, Options(false, false, true, false),
         "Hello\r\n\r\n  body\r\n--- tear\r\n * Origin: o (2:5020/2)\r\n"},
        {"hidden mode keeps the kludges not listed", mail, Options(false, false, true, true),
         "\x01TZUTC: 0300\r\nHello\r\n\r\n  body\r\n--- tear\r\n * Origin: o (2:5020/2)\r\n\x01PATH: 5020/1\r\n"},
        {"everything shown", mail, Options(true, true, false, false),
         "\x01INTL 2:5020/1 2:5020/2\r\n\x01MSGID: 2:5020/2 1234abcd\r\n\x01TZUTC: 0300\r\n\x01RFC-Date: x\r\n\r\n"
         "Hello\r\n\r\n  body\r\n--- tear\r\n * Origin: o (2:5020/2)\r\nSEEN-BY: 5020/1 2\r\n\x01PATH: 5020/1\r\n"},
        {"leading empty lines kept without HideLeading", "\r\rtext\r", Options(false, false, false, false),
         "\r\n\r\ntext\r\n"},
        {"two leading CRs vanish with HideLeading", "\r\rtext\r", Options(false, false, true, false), "text\r\n"},
        {"blanks alone are not text", "  \r\tx\r", Options(false, false, true, false), "  \tx\r\n"},
        {"SEEN-BY is case-sensitive", "a\rseen-by: 1\rSEEN-BY: 2\rb\r", Options(false, false, true, false),
         "a\r\nseen-by: 1\r\nb\r\n"},
        {"the text ends at its zero byte", std::string("ab\0cd", 5), Options(false, false, true, false), "ab"},
        {"0x01 inside a line is text", "see \x01this\r\x01MSGID: 1\rend\r", Options(false, false, true, false),
         "see \x01this\r\nend\r\n"},
        {"0x01 inside a line in the hidden mode", "a \x01INTL b\r", Options(false, false, true, true),
         "a \x01INTL b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        core::PrepareMailText(c.text, out, c.options);
        EXPECT_EQ(out, c.want);
    }
}

TEST(PrepareMailText, StopsAtTheDisplayLimit)
{
    std::string out;
    core::PrepareMailText(std::string(200000, 'x'), out, Options(false, false, true, false));
    EXPECT_EQ(out.size(), core::kDisplayTextLimit);
}

TEST(MailStatusLetter, FirstMatchingFlagWins)
{
    struct Case
    {
        std::uint32_t flags;
        char letter;
    };
    const Case cases[] = {{0x81, 'D'}, {0x1008, 'B'}, {0x480, 'F'}, {0x88, 'A'},  {0x208, '2'},
                          {0x68, 'S'}, {0x28, 'P'},   {0x08, 'x'},  {0x800, ' '}, {0x0, ' '}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const std::uint32_t r = core::MailStatusLetter(c.flags);
        EXPECT_EQ(static_cast<char>(r & 0xFF), c.letter);
        EXPECT_EQ(r & ~0xFFu, c.flags & ~0xFFu);
    }
}

TEST(ParseMsgIdKludge, FindsAddressAndSerial)
{
    std::string msgid;
    std::uint32_t serial = 0;
    EXPECT_EQ(core::ParseMsgIdKludge("\x01PID: x\r\x01MSGID: 2:5020/1.5 1A2b3C4d\rtext", msgid, serial), 1);
    EXPECT_EQ(msgid, "2:5020/1.5 1a2b3c4d");
    EXPECT_EQ(serial, 0x1A2B3C4Du);
    EXPECT_EQ(core::ParseMsgIdKludge("MSGID: 2:5020/1 1\r", msgid, serial), 0);  // not a kludge line
    EXPECT_EQ(core::ParseMsgIdKludge("\x01MSGID: 2:5020/1\r", msgid, serial), 0);
}

core::MailHeader Dupe(std::uint32_t serial, const char* subject, std::uint32_t status = 0)
{
    core::MailHeader h;
    h.msgid_serial = serial;
    h.subject.Set(subject);
    h.from.Set("A");
    h.to.Set("B");
    h.status = status;
    return h;
}

TEST(MarkDuplicates, Cases)
{
    {
        SCOPED_TRACE("the later copy is marked");
        std::vector<core::MailHeader> h = {Dupe(5, "x"), Dupe(5, "x")};
        EXPECT_EQ(core::MarkDuplicates(h), 1);
        EXPECT_EQ(h[0].status, 0u);
        EXPECT_EQ(h[1].status, 0x209u);
    }
    {
        SCOPED_TRACE("a copy with the keep flag stays, the earlier one goes");
        std::vector<core::MailHeader> h = {Dupe(5, "x"), Dupe(5, "x", 0x80)};
        EXPECT_EQ(core::MarkDuplicates(h), 1);
        EXPECT_EQ(h[0].status, 0x209u);
        EXPECT_EQ(h[1].status, 0x80u);
    }
    {
        SCOPED_TRACE("equal serials with other subjects, deleted and marked mails are no duplicates");
        std::vector<core::MailHeader> h = {Dupe(9, "x", 0x01),  Dupe(5, "x"), Dupe(5, "y"),
                                           Dupe(5, "x", 0x200), Dupe(7, "x"), Dupe(9, "x")};
        EXPECT_EQ(core::MarkDuplicates(h), 0);
    }
    {
        SCOPED_TRACE("three copies count two");
        std::vector<core::MailHeader> h = {Dupe(3, "z"), Dupe(1, "a"), Dupe(3, "z"), Dupe(3, "z")};
        EXPECT_EQ(core::MarkDuplicates(h), 2);
        EXPECT_EQ(h[0].status, 0u);
        EXPECT_EQ(h[2].status & 0x209u, 0x209u);
        EXPECT_EQ(h[3].status & 0x209u, 0x209u);
    }
}

}  // namespace
