#include "core/msgbase/area_record.h"

#include <gtest/gtest.h>

#include "core/msgbase/area_defaults.h"
#include "core/msgbase/mail_header.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

fixture::Area SampleArea()
{
    fixture::Area a;
    a.index = 7;
    a.flags = 0x2012;
    a.description = "Linux talk";
    a.tag = "RU.LINUX";
    a.base_name = "00000042";
    a.aka = "2:5020/1.1";
    a.uplink = "2:5020/1";
    a.group = "RU";
    a.creation_age_limit = 30;
    a.reception_age_limit = 60;
    a.mail_limit = 500;
    a.creation_age_rule = 0x0FFFFFFE;  // what the base tool writes for "on"
    a.reception_age_rule = 0;
    a.mail_limit_rule = 1;
    a.total = 12;
    a.read = 5;
    a.carbon_copy = 0x0FFFFFFF;
    a.extra_days_unread = 14;
    a.creation_time = 1700000000;
    a.sort_stamp = -1;
    a.reserved_fill = 0x5A;
    return a;
}

TEST(AreaRecord, ReadsEveryFieldAtItsOffset)
{
    const auto bytes = fixture::AreaBytes(SampleArea());
    core::AreaRecord r;
    ASSERT_TRUE(r.Read(bytes));
    EXPECT_EQ(r.index, 7);
    EXPECT_EQ(r.record_size, 562);
    EXPECT_EQ(r.flags, 0x2012u);
    EXPECT_EQ(r.description.Get(), "Linux talk");
    EXPECT_EQ(r.tag.Get(), "RU.LINUX");
    EXPECT_EQ(r.base_name.Get(), "00000042");
    EXPECT_EQ(r.aka.Get(), "2:5020/1.1");
    EXPECT_EQ(r.uplink.Get(), "2:5020/1");
    EXPECT_EQ(r.group.Get(), "RU");
    EXPECT_EQ(r.creation_age_limit, 30);
    EXPECT_EQ(r.reception_age_limit, 60);
    EXPECT_EQ(r.mail_limit, 500);
    EXPECT_EQ(r.total_mails, 12);
    EXPECT_EQ(r.read_mails, 5);
    EXPECT_EQ(r.extra_days_unread, 14);
    EXPECT_EQ(r.creation_time, 1700000000);
    EXPECT_EQ(r.sort_stamp, -1);
    // Any non-zero boolean is on.
    EXPECT_TRUE(r.CreationAgeRuleOn());
    EXPECT_FALSE(r.ReceptionAgeRuleOn());
    EXPECT_TRUE(r.MailLimitRuleOn());
    EXPECT_TRUE(r.IsCarbonCopy());
}

TEST(AreaRecord, WritesBackEveryByteItRead)
{
    auto bytes = fixture::AreaBytes(SampleArea());
    bytes[141 + 20] = 'x';  // bytes behind a terminator are kept too
    bytes[242 + 128] = 0x33;
    core::AreaRecord r;
    ASSERT_TRUE(r.Read(bytes));
    std::vector<std::uint8_t> out(562, 0xCC);
    ASSERT_TRUE(r.Write(out));
    EXPECT_EQ(out, bytes);
}

TEST(AreaRecord, ShortBufferIsRefused)
{
    std::vector<std::uint8_t> bytes(561, 0);
    core::AreaRecord r;
    EXPECT_FALSE(r.Read(bytes));
    EXPECT_FALSE(r.Write(bytes));
}

TEST(AreaRecord, TextFieldsAreBoundedAndKindsAreRecognised)
{
    core::AreaRecord r;
    r.tag.Set(std::string(300, 'A'));
    EXPECT_EQ(r.tag.Get().size(), 100u);
    r.tag.Set("#RU.LINUX");
    EXPECT_TRUE(r.IsDeleted());
    r.tag.Set("ASAVED:  GLOBAL");
    EXPECT_TRUE(r.IsAutoSave());
    r.tag.Set("ASAVED: X");
    EXPECT_FALSE(r.IsAutoSave());
    // A field without a terminator gives its first N - 1 bytes.
    r.group.bytes.fill('G');
    EXPECT_EQ(r.group.Get(), std::string(15, 'G'));

    const char* good[] = {"00000000", "00000999", "12345678"};
    const char* bad[] = {"", "0000000", "000000000", "0000000a", "../00001", "0000 001"};
    for (const char* n : good)
        EXPECT_TRUE(core::IsEightDigitBaseName(n)) << n;
    for (const char* n : bad)
        EXPECT_FALSE(core::IsEightDigitBaseName(n)) << n;
}

TEST(MailHeader, ReadsAndWritesEveryField)
{
    fixture::Mail m;
    m.subject = "Re: hello";
    m.date = "07 Dec 26  12:30:00";
    m.to = "Ivan Petrov";
    m.from = "John Smith";
    m.status = 0x1028;
    m.msgid = 0xDEADBEEF;
    m.received = 1800000000;
    m.text_offset = 278 * 3;
    m.text_length = 77;
    m.index = 3;
    m.attributes = 0x0102;
    m.orig[0] = 2;
    m.orig[1] = 5020;
    m.orig[2] = 1;
    m.orig[3] = 7;
    m.dest[0] = 2;
    m.dest[1] = 5030;
    m.dest[2] = 12;
    m.dest[3] = 0;
    m.reply = 0x12345678;
    m.created = 1799999999;
    auto bytes = fixture::MailBytes(m);
    bytes[192] = 0x11;  // reserved bytes are carried
    bytes[226] = 0x22;
    bytes[230] = 0x44;
    core::MailHeader h;
    ASSERT_TRUE(h.Read(bytes));
    EXPECT_EQ(h.subject.Get(), "Re: hello");
    EXPECT_EQ(h.date.Get(), "07 Dec 26  12:30:00");
    EXPECT_EQ(h.to.Get(), "Ivan Petrov");
    EXPECT_EQ(h.from.Get(), "John Smith");
    EXPECT_EQ(h.record_size, 238);
    EXPECT_EQ(h.status, 0x1028u);
    EXPECT_EQ(h.msgid_serial, 0xDEADBEEFu);
    EXPECT_EQ(h.reception_time, 1800000000);
    EXPECT_EQ(h.text_offset, 278 * 3);
    EXPECT_EQ(h.text_length, 77);
    EXPECT_EQ(h.index, 3);
    EXPECT_EQ(h.attributes, 0x0102);
    EXPECT_EQ(h.origin, (core::MailHeader::Address{2, 5020, 1, 7}));
    EXPECT_EQ(h.destination, (core::MailHeader::Address{2, 5030, 12, 0}));
    EXPECT_EQ(h.reply_serial, 0x12345678u);
    EXPECT_EQ(h.creation_time, 1799999999);
    EXPECT_EQ(h.route_net, 0x22);
    EXPECT_EQ(h.route_node, 0x44);
    std::vector<std::uint8_t> out(238);
    ASSERT_TRUE(h.Write(out));
    EXPECT_EQ(out, bytes);
}

TEST(MailTextPrefix, MatchesTheStoredLayout)
{
    fixture::Mail m;
    m.subject = "s";
    m.index = 4;
    core::MailHeader h;
    ASSERT_TRUE(h.Read(fixture::MailBytes(m)));
    const std::string long_tag = "A.VERY.LONG.AREA.TAG.NAME";
    std::vector<std::uint8_t> out(278);
    ASSERT_TRUE(core::MailTextPrefix::For(long_tag, h).Write(out));
    auto expected = fixture::TextRecordBytes(long_tag, m, "");
    expected.pop_back();  // the text's zero byte
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out[39], 0);
}

TEST(AreaDefaults, ReadsTheSixtyTwoBytes)
{
    std::vector<std::uint8_t> b(62, 0);
    const std::string group = "FIDO";
    std::copy(group.begin(), group.end(), b.begin());
    const std::int32_t values[] = {1000, 60, 30, 1, 0, 1, 14};  // offsets 30 to 54
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 4; ++k)
            b[30 + 4 * i + k] = static_cast<std::uint8_t>(values[i] >> (8 * k));
    core::AreaDefaults d;
    ASSERT_TRUE(d.Read(b));
    EXPECT_EQ(d.group.Get(), "FIDO");
    EXPECT_EQ(d.mail_limit, 1000);
    EXPECT_EQ(d.reception_age_limit, 60);
    EXPECT_EQ(d.creation_age_limit, 30);
    EXPECT_EQ(d.creation_age_rule, 1);
    EXPECT_EQ(d.reception_age_rule, 0);
    EXPECT_EQ(d.mail_limit_rule, 1);
    EXPECT_EQ(d.extra_days_unread, 14);
    std::vector<std::uint8_t> out(62);
    ASSERT_TRUE(d.Write(out));
    EXPECT_EQ(out, b);
}

}  // namespace
