// The mails the editor stores: their texts byte for byte and the header fields at their offsets.

#include "reader/editor/mail_composer.h"

#include <gtest/gtest.h>

#include "core/lang/version_info.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "tests/reader/editor/editor_fixture.h"

namespace {

using reader::ComposeMail;
using reader::ComposeResult;
using reader::DraftMode;
using reader::MailDraft;

constexpr std::uint32_t kSerial = 0x5A5A0001u;
constexpr std::int64_t kNow = 1800000000;

class Composer : public editor_test::EditorBaseTest
{
protected:
    static MailDraft Echo()
    {
        MailDraft d;
        d.own_address = "2:5020/1.7";
        d.from = "Ivan Petrov";
        d.to = "All";
        d.subject = "Hello";
        d.header_lines = "Hi All!";
        d.body = "Line one\r\nLine two";
        d.footer = "Bye";
        d.origin_text = "My point";
        return d;
    }
    static MailDraft Netmail()
    {
        MailDraft d = Echo();
        d.netmail = true;
        d.destination = "2:5020/2";
        d.to = "Sysop";
        return d;
    }
    // The header as stored: encoded, then read back at the literal offsets.
    static std::vector<std::uint8_t> Bytes(const core::MailHeader& h)
    {
        std::vector<std::uint8_t> b(238);
        EXPECT_TRUE(h.Write(b));
        return b;
    }
    std::string Compose(const MailDraft& d, core::MailHeader& h, const reader::DirectRoute* route = nullptr)
    {
        std::string text;
        EXPECT_EQ(ComposeMail(d, {kSerial, kNow}, route, h, text), ComposeResult::Ok);
        return text;
    }
    const std::string V = core::GetVersionText(0);
};

TEST_F(Composer, EchoMailTextAndHeader)
{
    MailDraft d = Echo();
    d.is_private = true;
    d.send_direct = d.file_attach = d.request_receipt = d.kill_after_send = true;  // not for echo mail
    d.reply_argument = "2:5020/3 1234abcd";
    d.reply_serial = 0x1234ABCD;
    core::MailHeader h;
    const std::string text = Compose(d, h);
    EXPECT_EQ(text, editor_test::Stored("\x01MSGID: 2:5020/1.7 5a5a0001\r\n\x01REPLY: 2:5020/3 1234abcd\r\n\x01PID: " +
                                        V + "\r\nHi All!\r\nLine one\r\nLine two\r\n\r\nBye\r\n--- " + V +
                                        "\r\n * Origin: My point (2:5020/1.7)"));
    const auto b = Bytes(h);
    EXPECT_EQ(fixture::TextAt(b, 0, 72), "Hello");
    EXPECT_EQ(fixture::TextAt(b, 72, 20), fixture::FidoDate(kNow));
    EXPECT_EQ(fixture::TextAt(b, 92, 36), "All");
    EXPECT_EQ(fixture::TextAt(b, 128, 36), "Ivan Petrov");
    EXPECT_EQ(fixture::I32At(b, 164), 238);
    EXPECT_EQ(fixture::U32At(b, 168), 0x28u);
    EXPECT_EQ(fixture::U32At(b, 172), kSerial);
    EXPECT_EQ(fixture::I32At(b, 176), kNow);
    EXPECT_EQ(fixture::I32At(b, 184), static_cast<std::int32_t>(text.size() + 1));
    EXPECT_EQ(b[194] | b[195] << 8, 0x0001);  // only "Private" outside NETMAIL
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 198, b.begin() + 206)),
              (std::vector<std::uint8_t>{2, 0, 0x9C, 0x13, 1, 0, 7, 0}));
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 206, b.begin() + 214)), std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(fixture::U32At(b, 214), 0x1234ABCDu);
}

TEST_F(Composer, PointToNodeNetmail)
{
    core::MailHeader h;
    MailDraft d = Netmail();
    d.send_direct = d.file_attach = d.request_receipt = d.kill_after_send = true;
    std::string text = Compose(d, h);
    // INTL: destination first; FMPT for the own point; no TOPT; without NetmailOrigin "\r\n" for the origin
    EXPECT_EQ(text, editor_test::Stored("\x01INTL 2:5020/2 2:5020/1\r\n\x01"
                                        "FMPT 7\r\n\x01MSGID: 2:5020/1.7 5a5a0001\r\n\x01PID: " +
                                        V + "\r\nHi All!\r\nLine one\r\nLine two\r\n\r\nBye\r\n--- " + V + "\r\n\r\n"));
    EXPECT_EQ(h.attributes, 0x0010 | 0x0002 | 0x1000 | 0x0080);
    EXPECT_EQ(h.destination, (core::MailHeader::Address{2, 5020, 2, 0}));

    d.netmail_origin = true;
    d.destination = "2:5020/2.3";
    d.own_address = "2:5020/1";
    const reader::DirectRoute route{2, 5020, 2};
    text = Compose(d, h, &route);
    EXPECT_TRUE(text.starts_with("\x01INTL 2:5020/2 2:5020/1\r\x01TOPT 3\r\x01MSGID: 2:5020/1 5a5a0001\r"));
    EXPECT_TRUE(text.ends_with("\r * Origin: My point (2:5020/1)"));
    const auto b = Bytes(h);
    EXPECT_EQ(fixture::U32At(b, 168), 0x128u);
    EXPECT_EQ(b[226] | b[227] << 8, 5020);
    EXPECT_EQ(b[228] | b[229] << 8, 2);
    EXPECT_EQ(fixture::I32At(b, 230), 2);
}

TEST_F(Composer, OriginCutToTheRoomLeftByTheAddress)
{
    core::MailHeader h;
    MailDraft d = Echo();
    d.own_address = "2:5020/12345.12345";  // 18 characters: 47 are left
    d.origin_text = std::string(80, 'o');
    EXPECT_TRUE(Compose(d, h).ends_with(" * Origin: " + std::string(47, 'o') + " (2:5020/12345.12345)"));
    EXPECT_EQ(reader::CutOriginText(std::string(80, 'x'), std::string(20, 'a')), std::string(45, 'x'));
    EXPECT_EQ(reader::CutOriginText("abc", std::string(70, 'a')), "");
}

TEST_F(Composer, ChangeModeKeepsTheReplyLineAndStoresTheBodyAlone)
{
    core::MailHeader h;
    MailDraft d = Echo();
    d.mode = DraftMode::Change;
    d.kept_reply_line = "\x01REPLY: 2:5020/3 00abcdef";
    d.reply_argument = "ignored 1";
    d.reply_serial = 7;
    EXPECT_EQ(Compose(d, h),
              editor_test::Stored("\x01MSGID: 2:5020/1.7 5a5a0001\r\n\x01REPLY: 2:5020/3 00abcdef\r\n\x01PID: " + V +
                                  "\r\nLine one\r\nLine two"));
    EXPECT_EQ(h.reply_serial, 0xABCDEFu);
    d.kept_reply_line.clear();
    (void)Compose(d, h);
    EXPECT_EQ(h.reply_serial, 7u);  // no kept line: the mail's own link stays
}

TEST_F(Composer, InvalidAddressesAreRefused)
{
    struct Case
    {
        const char* own;
        const char* destination;
        bool bbs;
        ComposeResult expected;
    } cases[] = {
        {"2:5020", "2:5020/2", false, ComposeResult::InvalidOwnAddress},
        {"2:5020", "2:5020/2", true, ComposeResult::Ok},  // "$BBSMAILS$" needs no own address
        {"2:5020/1", "2:5020", false, ComposeResult::InvalidDestination},
        {"2:5020/1", "2:65536/1", false, ComposeResult::InvalidDestination},  // no wrap to 0
        {"2:5020/1", "2:65535/1.65535", false, ComposeResult::Ok},
        {"2:5020/-1", "2:5020/1", false, ComposeResult::InvalidOwnAddress},
    };
    for (const Case& c : cases) {
        MailDraft d = Netmail();
        d.own_address = c.own;
        d.destination = c.destination;
        d.bbs_area = c.bbs;
        core::MailHeader h;
        std::string text;
        EXPECT_EQ(ComposeMail(d, {1, kNow}, nullptr, h, text), c.expected) << c.own << " " << c.destination;
    }
}

TEST_F(Composer, TextsAreStoredInOemAndTabsExpanded)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    core::MailHeader h;
    MailDraft d = Echo();
    d.header_lines.clear();
    d.footer.clear();
    d.subject = platform::win::FromUtf8("Нра", platform::win::CodePage::Cp1251);
    d.body = "a\tb\r\n" + platform::win::FromUtf8("Нет", platform::win::CodePage::Cp1251);
    const std::string text = Compose(d, h);
    EXPECT_NE(text.find("\ra       b\rH" + platform::win::FromUtf8("ет", platform::win::CodePage::Cp866)),
              std::string::npos);
    EXPECT_EQ(h.subject.Get(), "Hp" + platform::win::FromUtf8("а", platform::win::CodePage::Cp866));
    // a file-attach subject is a file name: its letters stay
    d.file_attach = true;
    (void)Compose(d, h);
    EXPECT_EQ(h.subject.Get(), platform::win::FromUtf8("Нра", platform::win::CodePage::Cp866));
    // in the Western pair 0xCD and 0xF0 are other letters and stay
    platform::win::SetCodePages({platform::win::CodePage::Cp437, platform::win::CodePage::Cp1252});
    d.file_attach = false;
    d.subject = "\xCD\xF0";
    (void)Compose(d, h);
    EXPECT_EQ(h.subject.Get(), platform::win::AnsiToOem("\xCD\xF0"));
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

TEST(ReplyArgument, MsgIdOrTheOriginWithItsPoint)
{
    core::MailHeader h;
    h.origin = {2, 5020, 3, 0};
    EXPECT_EQ(reader::ReplyArgument("", h), "2:5020/3.0");
    EXPECT_EQ(reader::ReplyArgument("2:5020/3.1 abc", h), "2:5020/3.1 abc");
    EXPECT_EQ(reader::KludgeSerial("\x01REPLY: 2:5020/3 1a2b"), 0x1A2Bu);
    EXPECT_EQ(reader::KludgeSerial("\x01REPLY: 2:5020/3"), 0u);
    EXPECT_EQ(reader::KludgeSerial(""), 0u);
}

}  // namespace
