// The editor's rules: answers, sender choice, address-book options, the e-mail scan and what typing does.

#include "reader/editor/editor_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace reader;

TEST(EditorRules, ReplySubject)
{
    const struct
    {
        const char* subject;
        bool dont;
        const char* expected;
    } cases[] = {
        {"Hello", false, "RE: Hello"}, {"Re: Hello", false, "Re: Hello"}, {"RE^2: Hello", false, "RE^2: Hello"},
        {"rE:x", false, "rE:x"},       {"Hello", true, "Hello"},          {"", false, "RE: "},
        {"Reply", false, "RE: Reply"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplySubject(c.subject, c.dont), c.expected) << c.subject;
}

TEST(EditorRules, AnswerTextsAreDefused)
{
    AnswerSource source;
    source.text =
        "\x01MSGID: 1:1/1 1\r\nHello there, how are you\r\n--- tear\r\n * Origin: x (1:1/1)\r\nSEEN-BY: 1/1\r\n  \r\n";
    source.sender_oem = "Ivan Petrov";
    const std::string quoted = AnswerText(source);
    EXPECT_EQ(quoted.find("MSGID"), std::string::npos);
    EXPECT_TRUE(quoted.starts_with("IP> Hello there")) << quoted;
    EXPECT_EQ(quoted.find("\n--- "), std::string::npos);
    EXPECT_TRUE(quoted.ends_with("\r\n"));

    source.hide_tags = false;
    source.forward = true;
    source.forward_header = "[fwd]\r\n";
    const std::string forwarded = AnswerText(source);
    EXPECT_EQ(forwarded, "[fwd]\r\n@MSGID: 1:1/1 1\r\nHello there, how are you\r\n+++ tear\r\n + Origin: x (1:1/1)"
                         "\r\nSEEN+BY: 1/1\r\n\r\n======================<End Forward>============================\r\n");
    EXPECT_EQ(ApplyKludgeRule("a\x01KLUDGE", true), "a");
    EXPECT_EQ(StoredTextForEditor("a\rb\r\n"), "a\r\nb\r\n");
}

TEST(EditorRules, EmailAddresses)
{
    EXPECT_EQ(
        FindEmailAddresses("Write to ivan.petrov@mail.example.ru, or a@b, or x@y.z!\r\n@none.org a@b@c.d _u-1@h.io"),
        (std::vector<std::string>{"ivan.petrov@mail.example.ru", "x@y.z", "_u-1@h.io"}));
    EXPECT_EQ(FindEmailAddresses(std::string(100, 'a') + "@b.c"), std::vector<std::string>{});
}

TEST(EditorRules, SenderChoice)
{
    EXPECT_EQ(LongestPrefixEntry({"2:5020/1.7", "2:463/1.7", "2:5020/12.7"}, "2:5020/12"), 2);
    EXPECT_EQ(LongestPrefixEntry({"2:5020/1.7", "2:5020/1.7"}, "2:5020/1"), 0);  // a tie keeps the earlier
    EXPECT_EQ(LongestPrefixEntry({"1:1/1"}, "3:3/3"), 0);
    EXPECT_EQ(LongestPrefixEntry({}, "3:3/3"), -1);

    const AliasEntry a = ParseAlias("  Boss Man ( RU.FIDO, su.general )");
    EXPECT_EQ(a.name, "Boss Man");
    EXPECT_EQ(a.areas, (std::vector<std::string>{"RU.FIDO", "su.general"}));
    const std::vector<AliasEntry> aliases{ParseAlias("Alias One"), a, ParseAlias("Alias Two (SU.GENERAL)")};
    EXPECT_EQ(PickSenderName(aliases, "", "Su.General"), 3);  // the last that matches
    EXPECT_EQ(PickSenderName(aliases, "", "RU.FIDO"), 2);
    EXPECT_EQ(PickSenderName(aliases, "Alias One", "OTHER"), 1);
    EXPECT_EQ(PickSenderName(aliases, "", "OTHER"), 0);
}

TEST(EditorRules, AddressBookOptionsAndLookUp)
{
    EntryOptions o = ParseEntryOptions("friend [S]=\"Hi\" [TEXT]=\"Body\" [T]=\"other\" [F]=\"unclosed");
    EXPECT_TRUE(o.has_subject);
    EXPECT_EQ(o.subject, "Hi");
    EXPECT_EQ(o.text, "Body");  // the long keyword first
    EXPECT_FALSE(o.has_footer);
    EXPECT_FALSE(o.has_header);
    o = ParseEntryOptions("[HEADER]=\"" + std::string(1000, 'x') + "\"");
    EXPECT_FALSE(o.has_header);

    core::CConfigList book;
    book.AddTail("Ivan Petrov\t2:5020/1\t\tvanya");
    book.AddTail("Anna\t2:5020/2\t\t");
    EXPECT_EQ(FindAddressBookEntry(book, "VANYA"), 0);
    EXPECT_EQ(FindAddressBookEntry(book, "anna"), 1);
    EXPECT_EQ(FindAddressBookEntry(book, ""), -1);
    EXPECT_EQ(FindAddressBookEntry(book, "Ivan"), -1);
}

TEST(EditorRules, QuotePrefixRepeat)
{
    const struct
    {
        const char* line;
        std::size_t caret;
        int expected;
    } cases[] = {
        {" IP> Hello world", 10, 4},  // blank, initials and '>': prefix " IP>"
        {" IP>> Hello world", 10, 5},
        {" IP> Hello world", 16, -1},     // Enter at the end of the line
        {" IP> Hello world   ", 16, -1},  // only blanks after the caret
        {" IP> Hello", 2, -1},            // the caret before the '>'
        {"No quote here", 3, -1},
        {"ABCDEFGH> Hello world", 12, 9},    // run ends at 9
        {"ABCDEFGHI> Hello world", 12, -1},  // run ends at 10
        {" IP>Hello world", 10, -1},         // no blank after the run
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotePrefixToRepeat(c.line, c.caret), c.expected) << c.line << " @" << c.caret;
}

TEST(EditorRules, MarkingAndLines)
{
    std::string text = "say hello, world";
    EXPECT_EQ(MarkWord(text, 6, 6, '*'), 11u);
    EXPECT_EQ(text, "say *hello*, world");
    text = "one two three";
    EXPECT_EQ(MarkWord(text, 5, 9, '_'), 15u);  // a selection over two words
    EXPECT_EQ(text, "one _two three_");

    std::size_t start = 0, end = 0;
    LineAround("ab\r\ncd\r\nef", 5, start, end);
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 8u);
    LineAround("ab\r\ncd", 6, start, end);
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 6u);
}

TEST(EditorRules, TypingReplacementsAndHints)
{
    core::CConfigList list;
    list.AddTail("tnx\tThanks");
    list.AddTail("x\tnever");
    list.AddTail("gtnx\tearlier only if first");
    list.AddTail("sig\tLine one/nLine two/nLine three");
    list.AddTail(std::string(21, 'l') + "\tlong");
    TypedTail tail;
    for (const char c : std::string("big tnx"))
        tail.Push(c);
    Replacement r;
    ASSERT_TRUE(MatchReplacement(list, tail.View(), r));
    EXPECT_EQ(r.long_form, "Thanks");
    EXPECT_EQ(r.short_length, 3u);
    ASSERT_TRUE(MatchReplacement(list, "my sig", r));
    EXPECT_EQ(r.long_form, "Line one\r\nLine two\r\nLine three");
    EXPECT_FALSE(MatchReplacement(list, "nothing", r));
    for (const char c : std::string(30, 'l'))
        tail.Push(c);
    EXPECT_EQ(tail.View().size(), 20u);
    EXPECT_FALSE(MatchReplacement(list, tail.View(), r));  // a short form over 20 characters never matches
    tail.DropEnd(3);
    EXPECT_EQ(tail.View().size(), 17u);

    EXPECT_STREQ(MatchTypingHint("I like Beer"), "FIDO without beer = Internet");
    EXPECT_STREQ(MatchTypingHint("Star Trek"), "Scotch me up beamy !");
    EXPECT_EQ(MatchTypingHint("beer"), nullptr);
}

}  // namespace
