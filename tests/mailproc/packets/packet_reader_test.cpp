#include "mailproc/packets/packet_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace mailproc;

struct ReadResult
{
    std::vector<PacketMail> mails;
    PacketReader::Step last = PacketReader::Step::End;
    PacketDamage damage = PacketDamage::None;
    bool header_ok = true;
};

ReadResult ReadAll(const std::vector<std::uint8_t>& bytes, bool ignore_errors = false)
{
    ReadResult r;
    ByteSource source(bytes);
    PacketReadOptions options;
    options.ignore_errors = ignore_errors;
    PacketReader reader(source, options);
    if (!reader.ReadHeader()) {
        r.header_ok = false;
        r.damage = reader.Damage();
        return r;
    }
    for (int guard = 0; guard < 1000; ++guard) {
        PacketMail mail;
        r.last = reader.Next(mail);
        if (r.last != PacketReader::Step::Mail)
            break;
        r.mails.push_back(mail);
    }
    r.damage = reader.Damage();
    return r;
}

TEST(PacketReader, FieldsOfAnEchomailAndANetmail)
{
    rawpkt::Header h;
    rawpkt::Message echo;
    echo.orig_node = 5, echo.orig_net = 998, echo.dest_node = 1, echo.dest_net = 999, echo.attribute = 0x0001;
    echo.to = "All", echo.from = "Point User", echo.subject = "Hi";
    echo.text = "area:Test.Echo extra\r\x01MSGID: 2:999/1.1@fidonet 1a2b3c4d\r\x01REPLY: 2:5/6 0000beef\rBody\n\r"
                "--- x\r * Origin: somewhere (2:999/1.7)\rSEEN-BY: 999/1\r\x01PATH: 999/1\r";
    rawpkt::Message net;
    net.to = "Boss", net.from = "Me", net.subject = "Net";
    net.text = "\x01INTL 3:7/8 4:9/10\r\x01TOPT 3\r\x01"
               "FMPT 4\r\x01"
               "CHRS: LATIN-1 2\rText";
    const auto r = ReadAll(rawpkt::Packet(h, {echo, net}));
    ASSERT_TRUE(r.header_ok);
    ASSERT_EQ(r.mails.size(), 2u);
    EXPECT_EQ(r.last, PacketReader::Step::End);

    const PacketMail& e = r.mails[0];
    EXPECT_EQ(e.area_tag, "Test.Echo");  // "area:" in any case, first word of the line
    EXPECT_EQ(e.header.to.Get(), "All");
    EXPECT_EQ(e.header.from.Get(), "Point User");
    EXPECT_EQ(e.header.subject.Get(), "Hi");
    EXPECT_EQ(e.header.date.Get(), "27 Dec 26  10:00:00");
    EXPECT_EQ(e.header.attributes, 0x0001);
    EXPECT_EQ(e.header.msgid_serial, 0x1a2b3c4du);
    EXPECT_EQ(e.header.reply_serial, 0xbeefu);
    // The origin line comes after MSGID and wins; its point is read.
    EXPECT_EQ(e.header.origin, (core::MailHeader::Address{2, 999, 1, 7}));
    EXPECT_EQ(e.header.destination, (core::MailHeader::Address{2, 999, 1, 0}));
    EXPECT_EQ(e.text.substr(0, 8), "\x01MSGID: ");
    EXPECT_NE(e.text.find("Body\r"), std::string::npos);  // LF dropped
    EXPECT_NE(e.text.find("SEEN-BY: 999/1\r"), std::string::npos);

    const PacketMail& n = r.mails[1];
    EXPECT_TRUE(n.area_tag.empty());
    EXPECT_EQ(n.header.destination, (core::MailHeader::Address{3, 7, 8, 3}));
    EXPECT_EQ(n.header.origin, (core::MailHeader::Address{4, 9, 10, 4}));
    EXPECT_TRUE(n.latin1);
    EXPECT_EQ(n.text.substr(n.text.size() - 4), "Text");
}

TEST(PacketReader, ShortNetmailTextsDoNotSwallowTheNextMessage)
{
    rawpkt::Header h;
    rawpkt::Message a, b, c;
    a.text = "";    // a lone NUL, as file requests send
    b.text = "Hi";  // shorter than "AREA:"
    c.text = "AREA:X\rfine";
    const auto r = ReadAll(rawpkt::Packet(h, {a, b, c}));
    ASSERT_EQ(r.mails.size(), 3u);
    EXPECT_EQ(r.mails[0].text, "");
    EXPECT_EQ(r.mails[1].text, "Hi");
    EXPECT_EQ(r.mails[2].area_tag, "X");
    EXPECT_EQ(r.mails[2].text, "fine");
}

TEST(PacketReader, AreaLineOnlyInTheFirstFiveBytesAsTheyStand)
{
    struct Case
    {
        const char* text;
        const char* tag;  // empty: netmail
        const char* kept;
    };
    const Case cases[] = {
        {"AREA:X.ECHO\rbody", "X.ECHO", "body"},
        {"area:x\n\rbody", "x", "body"},                   // a line feed behind the five bytes is dropped as ever
        {"\nAREA:X.ECHO\rbody", "", "AREA:X.ECHO\rbody"},  // a line feed before: the text of a netmail
        {"AR\nEA:X\rbody", "", "AREA:X\rbody"},
        {"AREA\n:X\rbody", "", "AREA:X\rbody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rawpkt::Message m;
        m.text = c.text;
        const auto r = ReadAll(rawpkt::Packet(rawpkt::Header{}, {m}));
        ASSERT_EQ(r.mails.size(), 1u);
        EXPECT_EQ(r.mails[0].area_tag, c.tag);
        EXPECT_EQ(r.mails[0].text, c.kept);
    }
}

TEST(PacketReader, DateShorterThanItsFieldIsReportedAndReadOn)
{
    rawpkt::Header h;
    rawpkt::Message m;
    m.raw_date = true;
    m.date = std::string("27 Dec 26\0", 10);
    m.to = "Recipient";
    const auto r = ReadAll(rawpkt::Packet(h, {m}));
    ASSERT_EQ(r.mails.size(), 1u);
    EXPECT_TRUE(r.mails[0].bad_date);
    EXPECT_EQ(r.mails[0].header.date.Get(), "27 Dec 26");
    EXPECT_EQ(r.mails[0].header.to.Get(), "Recipient");
}

TEST(PacketReader, LongTextIsCutWithTheTruncationLine)
{
    rawpkt::Header h;
    rawpkt::Message m, next;
    m.text = std::string(200000, 'x');
    next.subject = "next";
    const auto r = ReadAll(rawpkt::Packet(h, {m, next}));
    ASSERT_EQ(r.mails.size(), 2u);
    EXPECT_TRUE(r.mails[0].cut_text);
    EXPECT_EQ(r.mails[0].text, std::string(131052, 'x') + "\r=== truncated ===\r");
    EXPECT_EQ(r.mails[1].header.subject.Get(), "next");
}

TEST(PacketReader, EchomailLimitCountsTheTextBehindTheAreaLine)
{
    rawpkt::Header h;
    rawpkt::Message m;
    m.text = "AREA:BIG.ECHO\r" + std::string(300000, 'x');
    const auto r = ReadAll(rawpkt::Packet(h, {m}));
    ASSERT_EQ(r.mails.size(), 1u);
    EXPECT_EQ(r.mails[0].area_tag, "BIG.ECHO");
    EXPECT_TRUE(r.mails[0].cut_text);
    EXPECT_EQ(r.mails[0].text, std::string(131052, 'x') + "\r=== truncated ===\r");
    // An AREA line that never ends is bounded by the same limit.
    m.text = "AREA:" + std::string(300000, 'A');
    const auto endless = ReadAll(rawpkt::Packet(h, {m}));
    ASSERT_EQ(endless.mails.size(), 1u);
    EXPECT_TRUE(endless.mails[0].cut_text);
    EXPECT_EQ(endless.mails[0].area_tag, std::string(100, 'A'));
}

TEST(PacketReader, OriginTextHasNoPointZero)
{
    struct Case
    {
        std::uint16_t zone, net, node;
        const char* want;
    };
    const Case cases[] = {{2, 999, 1, "2:999/1"}, {2, 5020, 0, "2:5020"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        rawpkt::Header h;
        h.orig_zone = c.zone;
        h.orig_net = c.net;
        h.orig_node = c.node;
        const auto bytes = rawpkt::Packet(h, {});
        ByteSource source(bytes);
        PacketReader reader(source, {});
        ASSERT_TRUE(reader.ReadHeader());
        EXPECT_EQ(reader.OriginText(), c.want);
    }
}

TEST(PacketReader, DamagedFieldNamesInTheAnsiPage)
{
    const auto saved = platform::win::CurrentCodePages();
    for (const auto ansi : {platform::win::CodePage::Cp1251, platform::win::CodePage::Cp1252}) {
        SCOPED_TRACE(platform::win::CodePageName(ansi));
        platform::win::SetCodePages({platform::win::CodePage::Cp866, ansi});
        core::SetUiLanguage(core::kLangRussian);
        EXPECT_EQ(DamagedFieldName(PacketDamage::BadToName), platform::win::FromUtf8("КОМУ", ansi));
        EXPECT_EQ(DamagedFieldName(PacketDamage::BadFromName), platform::win::FromUtf8("ОТ КОГО", ansi));
        EXPECT_EQ(DamagedFieldName(PacketDamage::BadSubject), platform::win::FromUtf8("ТЕМА", ansi));
        core::SetUiLanguage(core::kLangEnglish);
        EXPECT_EQ(DamagedFieldName(PacketDamage::BadToName), "TONAME");
    }
    EXPECT_EQ(DamagedFieldName(PacketDamage::ShortMessage), "");
    platform::win::SetCodePages(saved);
}

TEST(PacketReader, DamagedPackets)
{
    rawpkt::Header h;
    rawpkt::Message good;
    good.subject = "good";
    const auto one = rawpkt::Packet(h, {good});

    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ignore_errors;
        PacketDamage damage;
        std::size_t mails_before;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"57 bytes", std::vector<std::uint8_t>(one.begin(), one.begin() + 57), false, PacketDamage::ShortHeader, 0});
    {
        rawpkt::Header v3 = h;
        v3.version = 3;
        cases.push_back({"version 3", rawpkt::Packet(v3, {good}), false, PacketDamage::WrongVersion, 0});
    }
    {
        rawpkt::Message t3 = good;
        t3.type = 3;
        cases.push_back({"type 3", rawpkt::Packet(h, {good, t3}), false, PacketDamage::BadMessageType, 1});
    }
    {
        auto cut = rawpkt::Packet(h, {good, good});
        cut.resize(cut.size() - 2 - 20);  // the second message ends inside its names
        cases.push_back({"cut in names", cut, false, PacketDamage::ShortMessage, 1});
    }
    {
        auto cut = one;
        cut.resize(58 + 9);  // inside the fixed part
        cases.push_back({"cut in fixed part", cut, false, PacketDamage::ShortMessage, 0});
    }
    {
        rawpkt::Message to36 = good;
        to36.to = std::string(36, 'T');
        cases.push_back({"to of 36", rawpkt::Packet(h, {good, to36}), false, PacketDamage::BadToName, 1});
        rawpkt::Message from = good;
        from.from = std::string(50, 'F');
        cases.push_back({"from of 50", rawpkt::Packet(h, {from}), false, PacketDamage::BadFromName, 0});
        rawpkt::Message subj = good;
        subj.subject = std::string(72, 'S');
        cases.push_back({"subject of 72", rawpkt::Packet(h, {subj}), false, PacketDamage::BadSubject, 0});
        rawpkt::Message endless = good;
        endless.subject = std::string(5000, 'S');  // no NUL within the read limit: refused even when ignoring
        cases.push_back({"subject without end", rawpkt::Packet(h, {endless}), true, PacketDamage::BadSubject, 0});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = ReadAll(c.bytes, c.ignore_errors);
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.mails.size(), c.mails_before);
        if (r.header_ok) {
            EXPECT_EQ(r.last, PacketReader::Step::Damaged);
        }
    }
}

TEST(PacketReader, IgnoreErrorsCutsLongFields)
{
    rawpkt::Header h;
    rawpkt::Message m;
    m.to = std::string(36, 'T');
    m.subject = std::string(80, 'S');
    const auto r = ReadAll(rawpkt::Packet(h, {m}), true);
    ASSERT_EQ(r.mails.size(), 1u);
    EXPECT_EQ(r.mails[0].header.to.Get(), std::string(35, 'T'));
    EXPECT_EQ(r.mails[0].header.subject.Get(), std::string(71, 'S'));
}

TEST(PacketReader, EndsAtTheTerminatorOrTheFileEnd)
{
    rawpkt::Header h;
    EXPECT_EQ(ReadAll(rawpkt::Packet(h, {})).last, PacketReader::Step::End);         // 58 + 2 bytes
    EXPECT_EQ(ReadAll(rawpkt::Packet(h, {}, false)).last, PacketReader::Step::End);  // 58 bytes
    rawpkt::Message m;
    m.text = "no end";
    auto cut = rawpkt::Packet(h, {m}, false);
    cut.pop_back();  // the text's NUL
    const auto r = ReadAll(cut);
    ASSERT_EQ(r.mails.size(), 1u);
    EXPECT_TRUE(r.mails[0].ended_in_text);
    EXPECT_EQ(r.mails[0].text, "no end");
}

}  // namespace

namespace {

TEST(PacketReader, TextsReadFromAFileAcrossItsBuffer)
{
    // Texts longer than the file buffer, LF bytes dropped wherever they are, and cut only past the limit.
    const auto without_lf = [](std::string text) {
        std::erase(text, '\n');
        return text;
    };
    std::string lines;
    for (int i = 0; lines.size() < 100000; ++i)  // more than the buffer holds, less than the limit
        lines += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r\n\n" : "\r");
    const std::string limit(kMaxKeptText, 'x');
    struct Case
    {
        const char* name;
        std::string text;
        std::string want;
        bool cut = false;
        bool ends_in_text = false;  // the file ends before the text's NUL
    };
    const Case cases[] = {
        {"lines", lines, without_lf(lines)},
        {"a line feed behind the limit", limit + "\n", limit},
        {"a character behind the limit", limit + "\ny", limit + kTruncatedLine, true},
        {"an echomail", "AREA:BIG\r\n" + limit + "\n\n", limit},
        {"the file ends in the text", lines, without_lf(lines), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rawpkt::Message m;
        m.text = c.text;
        auto bytes = rawpkt::Packet(rawpkt::Header{}, {m}, !c.ends_in_text);
        if (c.ends_in_text)
            bytes.pop_back();  // the text's NUL
        testsupport::TempDir dir;
        const std::string path = dir / "text.pkt";
        testsupport::WriteFileBytes(path, bytes);
        ByteSource source;
        ASSERT_TRUE(source.Open(path));
        PacketReader reader(source, {});
        ASSERT_TRUE(reader.ReadHeader());
        PacketMail mail;
        ASSERT_EQ(reader.Next(mail), PacketReader::Step::Mail);
        EXPECT_TRUE(mail.text == c.want) << mail.text.size() << " bytes, not " << c.want.size();
        EXPECT_EQ(mail.cut_text, c.cut);
        EXPECT_EQ(mail.ended_in_text, c.ends_in_text);
        if (!c.ends_in_text) {
            EXPECT_EQ(reader.Next(mail), PacketReader::Step::End);
        }
    }
}

}  // namespace
