// The rules of the reader's commands as plain functions: the URL scan, the tokens of a file request, the part
// numbers of a UU posting, the reply navigation, the time between writing and receiving, and the texts the
// commands take out of a mail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"
#include "reader/commands/file_request_from_mail.h"
#include "reader/commands/reader_navigation.h"
#include "reader/commands/url_scan.h"
#include "reader/commands/uu_commands.h"
#include "reader/commands/writing_commands.h"

namespace {

using Lines = std::vector<std::string>;

TEST(UrlScan, Cases)
{
    struct Case
    {
        const char* what;
        std::string text;
        Lines want;
    };
    const Case cases[] = {
        {"an http word holding www. and followed by a comma gives one line",
         "see http://www.fido.org/a,b there",
         {"http://www.fido.org/a"}},
        {"a www. word of 6 characters is taken, www. alone is not", "www.ab and www. too", {"www.ab"}},
        {"a resource twice, once in capitals, is listed once as first written",
         "HTTP://Host.Org/ReadMe.html\rhttp://host.org/readme.html",
         {"HTTP://Host.Org/ReadMe.html"}},
        {"the case of a path is kept", "get http://f.org/Files/ReadMe.TXT now", {"http://f.org/Files/ReadMe.TXT"}},
        {"patterns in their order: http:, ftp:, www., ftp.",
         "ftp.x.org www.y.org ftp://a.org/p http://b.org",
         {"http://b.org", "ftp://a.org/p", "www.y.org", "ftp.x.org"}},
        {"ftp. inside ftp:// and inside http:// is passed over",
         "ftp://ftp.z.org http://ftp.q.org",
         {"http://ftp.q.org", "ftp://ftp.z.org"}},
        {"a word is cut at ',' and then at ';'", "www.abc.de;x,y", {"www.abc.de"}},
        {"a word ends at quotes, angle brackets, back quotes, bars, backslashes and control bytes",
         "<www.one.org> \"www.two.org\" www.three.org`rm www.four.org|x www.five.org\\y www.six.org\x01z",
         {"www.one.org", "www.two.org", "www.three.org", "www.four.org", "www.five.org", "www.six.org"}},
        {"four characters are too short", "http: ftp: www.", {"http:"}},
        {"nothing", "no resources in here", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader::ScanUrls(c.text), c.want);
    }
    // Only the first 131072 bytes are scanned.
    std::string long_text(reader::kUrlScanLimit - 4, 'x');
    long_text += " www.late.org";
    EXPECT_TRUE(reader::ScanUrls(long_text).empty());
}

TEST(FileRequestTokens, Cases)
{
    struct Case
    {
        const char* what;
        std::string text;
        Lines addresses;
        Lines files;
    };
    const Case cases[] = {
        {"the sender first, then address tokens; file names and magic names",
         "Get NODEDIFF.A45 and FILES from 2:5020/1 or 2:5020/2.3",
         {"2:5020/100", "2:5020/1", "2:5020/2.3"},
         {"NODEDIFF.A45", "FILES"}},
        {"a token is cut to what stands between the parentheses",
         "(ALLFIX.ZIP) (2:5020/9)",
         {"2:5020/100", "2:5020/9"},
         {"ALLFIX.ZIP"}},
        {"duplicates once, without regard to case",
         "nodelist.zip NODELIST.ZIP Nodelist.Zip",
         {"2:5020/100"},
         {"nodelist.zip"}},
        {"one dot, not first, 1 to 3 characters behind it",
         "a.b a.bcd .hidden a.bcde two.dots.zip x.",
         {"2:5020/100"},
         {"a.b", "a.bcd"}},
        {"the file name characters", "f_^$~!#%&-{}@'`.z{}", {"2:5020/100"}, {"f_^$~!#%&-{}@'`.z{}"}},
        {"a path or other characters is no file name", "dir/file.zip ..\\x.zip a*b.zip FILE.ZIP,", {"2:5020/100"}, {}},
        {"magic names are three or more capital letters", "AB ABC Abc ABC1", {"2:5020/100"}, {"ABC"}},
        {"an address needs ':' and '/'", "2:5020 5020/1 2:5020/1", {"2:5020/100", "2:5020/1"}, {}},
        {"lines and tabs separate tokens",
         "ONE.ZIP\r\nTWO.ZIP\tTHREE",
         {"2:5020/100"},
         {"ONE.ZIP", "TWO.ZIP", "THREE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const reader::RequestTokens got = reader::FindRequestTokens(c.text, "2:5020/100");
        EXPECT_EQ(got.addresses, c.addresses);
        EXPECT_EQ(got.files, c.files);
    }
}

TEST(UuPartNumbers, Cases)
{
    struct Case
    {
        const char* what;
        std::string subject;
        std::string text;
        int part;   // 0: none
        int count;  // -1: none
    };
    const Case cases[] = {
        {"(n/m) at the first parenthesis", "prog.zip (2/3)", "", 2, 3},
        {"[n/m] at the first bracket", "prog.zip [02/10]", "", 2, 10},
        {"[2/3] in the subject wins over section 1 of 3", "x [2/3]", "section 1 of 3\r", 2, 3},
        {"the first parenthesis decides, a later one is not tried", "Re: (x) (2/3)", "section 3 of 3", 3, 3},
        {"an unreadable parenthesis leaves the bracket", "(x) [4/5]", "", 4, 5},
        {"section n of m in the text", "prog.zip", "hello\rsection 3 of 7\r", 3, 7},
        {"the part number alone suffices", "prog.zip", "section 5\r", 5, -1},
        {"a later section is tried when the first does not read", "", "section x\rsection 2 of 2", 2, 2},
        {"white space before a number is skipped", "( 6/ 9)", "", 6, 9},
        {"nothing", "prog.zip", "no parts here", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<reader::PartNumber> got = reader::FindPartNumber(c.subject, c.text);
        if (c.part == 0) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->part, c.part);
        EXPECT_EQ(got->count.value_or(-1), c.count);
    }
}

TEST(ReplyNavigation, FindsWrappingAroundAndVisitsEveryRowOnce)
{
    using reader::ReplyStep;
    // Rows of msgid and reply serial: 10 starts a thread, 11 and 12 answer it, 13 answers 11, 20 (on top)
    // answers 13; 14 answers a mail that is not in the list.
    const std::vector<reader::RowSerials> rows = {{20, 13}, {10, 0}, {11, 10}, {13, 11}, {12, 10}, {0, 0}, {14, 99}};
    struct Case
    {
        const char* what;
        int shown;
        ReplyStep step;
        int want;
    };
    const Case cases[] = {
        {"the next reply, forward", 1, ReplyStep::NextReply, 2},
        {"the next reply wraps to the top", 3, ReplyStep::NextReply, 0},
        {"nothing answers it", 4, ReplyStep::NextReply, -1},
        {"the mail answered, backward", 3, ReplyStep::RepliedTo, 2},
        {"the mail answered wraps to the end", 0, ReplyStep::RepliedTo, 3},
        {"the previous answer to the same mail", 4, ReplyStep::PreviousSibling, 2},
        {"the previous answer wraps around", 2, ReplyStep::PreviousSibling, 4},
        {"no reply serial: nothing", 5, ReplyStep::RepliedTo, -1},
        {"no MSGID: nothing answers it", 5, ReplyStep::NextReply, -1},
        {"a parent not in the list", 6, ReplyStep::RepliedTo, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader::FindReplyRow(rows, c.shown, c.step), c.want);
    }
}

TEST(DeliveryTime, Cases)
{
    struct Case
    {
        const char* written;
        const char* received;
        bool valid;
        int days, hours, minutes;
    };
    const Case cases[] = {
        {"07 Dec 26  12:30:45", "09 Dec 26  15:45:50", true, 2, 3, 15},
        {"07 Dec 26  12:30:45", "07 Dec 26  12:30:59", true, 0, 0, 0},
        {"31 Dec 25  23:59:00", "01 Jan 26  00:01:00", true, 0, 0, 2},
        {"07 Dec 26  12:30:45", "07 Dec 26  12:00:00", false, 0, 0, 0},  // received before it was written
        {"", "07 Dec 26  12:00:00", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " / " + c.received);
        const auto got = reader::TimeBetween(c.written, c.received);
        ASSERT_EQ(got.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(got->days, c.days);
            EXPECT_EQ(got->hours, c.hours);
            EXPECT_EQ(got->minutes, c.minutes);
        }
    }
}

TEST(MailTextPieces, OriginReplyAddressCarbonSourceAndDoubleClick)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string oem =
        platform::win::FromUtf8("text\r * Origin:   Станция Vesk  (2:5020/100.5)\r", platform::win::CodePage::Cp866);
    EXPECT_EQ(reader::OriginOfText(oem), platform::win::FromUtf8("Станция Vesk", platform::win::CodePage::Cp1251));
    EXPECT_EQ(reader::OriginOfText("text\r * Origin: " + std::string(100, 'x') + "\r"), std::string(79, 'x'));
    EXPECT_EQ(reader::OriginOfText(" * Origin: first line has no CR before it\r"), "");

    EXPECT_EQ(reader::ReplyAddressOfText("hi\r\x01REPLY: 2:5020/7.1 1a2b3c\rtext"), "2:5020/7.1");
    EXPECT_EQ(reader::ReplyAddressOfText("\x01REPLY: 2:5020/7@fidonet 1a2b\r"), "2:5020/7");
    EXPECT_EQ(reader::ReplyAddressOfText("no reply kludge"), "");

    EXPECT_EQ(reader::CarbonCopySourceTag("CarbonCopy from area RU.FIDO\rtext", false), "RU.FIDO");
    const std::string russian =
        platform::win::FromUtf8("Копия из области SU.GENERAL\r", platform::win::CodePage::Cp866);
    EXPECT_EQ(reader::CarbonCopySourceTag(russian, true), "SU.GENERAL");
    EXPECT_FALSE(reader::CarbonCopySourceTag(russian, false));
    EXPECT_FALSE(reader::CarbonCopySourceTag("CarbonCopy from area", false));

    using reader::TextLineAction;
    EXPECT_EQ(reader::ActionOfTextLine("_Hint_: fax from 0301 in c:\\fax\\pages.awd"), TextLineAction::ReceivedFax);
    EXPECT_EQ(reader::ActionOfTextLine("_Hinweis_ ..."), TextLineAction::ReceivedFax);
    EXPECT_EQ(reader::ActionOfTextLine(core::AnsiText("_Примечание_: факс")), TextLineAction::ReceivedFax);
    EXPECT_EQ(reader::ActionOfTextLine("page c:\\fax\\0001.FAX"), TextLineAction::FaxPage);
    EXPECT_EQ(reader::ActionOfTextLine("[Picture 0a1b]"), TextLineAction::Multimedia);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

}  // namespace
