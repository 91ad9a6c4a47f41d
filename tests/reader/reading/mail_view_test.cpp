// What the reader shows of a mail: the header fields, whether it is to the user, the display lines, and the
// sender's location from the nodelist, the city list or a gateway's reply address.
#include <gtest/gtest.h>

#include "core/lang/fido_date.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "reader/reading/mail_view.h"
#include "reader/reading/sender_location.h"
#include "tests/support/temp_dir.h"

namespace {

class MailView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
        core::SetProfileFileName(m_dir / "vesk.ini");
    }
    void TearDown() override { platform::win::SetCodePages(platform::win::DefaultCodePages()); }
    static std::string Oem(const char* utf8) { return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp866); }
    static std::string Ansi(const char* utf8) { return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp1251); }
    testsupport::TempDir m_dir;
};

core::MailHeader Header()
{
    core::MailHeader h;
    h.from.Set("Ivan Petrov");
    h.to.Set("Sysop Name");
    h.subject.Set("Hello");
    h.date.Set("07 Dec 26  12:30:45");
    h.reception_time = 1'700'000'000;
    h.origin = {2, 5020, 100, 0};
    h.destination = {2, 5020, 1, 5};
    return h;
}

}  // namespace

TEST_F(MailView, HeaderFields)
{
    core::MailHeader h = Header();
    h.subject.Set(Oem("Привет"));
    reader::MailFields f = reader::BuildMailFields(h, true);
    EXPECT_EQ(f.sender, "Ivan Petrov");
    EXPECT_EQ(f.recipient, "Sysop Name");
    EXPECT_EQ(f.subject, Ansi("Привет"));
    EXPECT_EQ(f.date, "07 Dec 26  12:30");
    EXPECT_EQ(f.received, core::FormatFidoDate(h.reception_time));
    EXPECT_EQ(f.origin, "2:5020/100");
    EXPECT_EQ(f.destination, "2:5020/1.5");
    EXPECT_TRUE(reader::BuildMailFields(h, false).destination.empty());  // only NETMAIL shows it
    h.status = core::kMailToExport;
    h.origin.zone = 0;
    f = reader::BuildMailFields(h, true);
    EXPECT_TRUE(f.received.empty());  // a mail to export has no receive time
    EXPECT_TRUE(f.origin.empty());
}

TEST_F(MailView, MailToTheUserInEitherOrder)
{
    core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Sysop", false);
    core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Name", false);
    EXPECT_TRUE(reader::IsMailToUser("Sysop Name"));
    EXPECT_TRUE(reader::IsMailToUser("name sysop"));
    EXPECT_FALSE(reader::IsMailToUser("Sysop"));
    EXPECT_FALSE(reader::IsMailToUser("All"));
}

TEST_F(MailView, DisplayLinesHideKludgesConvertAndWrap)
{
    const std::string text =
        "\x01MSGID: 2:5020/100 1234abcd\r" + Oem("Привет, мир!") + "\r" + std::string(100, 'a') + "\rSEEN-BY: 5020/1\r";
    core::CConfigList lines;
    reader::BuildDisplayLines(text, false, lines);
    ASSERT_GE(lines.GetCount(), 3);
    EXPECT_EQ(lines.GetAt(0), Ansi("Привет, мир!"));
    EXPECT_EQ(lines.GetAt(1).size() + lines.GetAt(2).size(), 100u);
    reader::BuildDisplayLines(text, true, lines);  // OEM display keeps the stored bytes
    EXPECT_EQ(lines.GetAt(0), Oem("Привет, мир!"));
}

TEST_F(MailView, SenderLocation)
{
    core::CConfigList cities, emails;
    cities.AddTail("5020/100.0\tMoscow, the point");
    cities.AddTail("5020/100.\tMoscow");
    cities.AddTail("5030/\tSt. Petersburg");
    cities.AddTail("5040/\tInternet");
    emails.AddTail("ivan@example.org\tIvan at home");
    std::string nodelist_location;
    reader::LocationSources sources{cities, emails, [&](const core::MailHeader::Address&, std::string& out) {
                                        out = nodelist_location;
                                        return !nodelist_location.empty();
                                    }};
    core::MailHeader h = Header();
    EXPECT_EQ(reader::SenderLocation(h, "", false, sources), "Moscow, the point");
    h.origin.point = 3;
    EXPECT_EQ(reader::SenderLocation(h, "", false, sources), "Moscow");  // net/node. covers its points
    h.origin = {2, 5030, 7, 0};
    EXPECT_EQ(reader::SenderLocation(h, "", false, sources), "St. Petersburg");
    h.origin = {2, 5099, 7, 0};
    EXPECT_EQ(reader::SenderLocation(h, "", false, sources), "");
    nodelist_location = "  Tver  ";
    EXPECT_EQ(reader::SenderLocation(h, "", false, sources), "Tver");  // the other source, trimmed
    h.origin = {2, 5030, 7, 0};
    EXPECT_EQ(reader::SenderLocation(h, "", true, sources), "Tver");  // the nodelist first
    h.origin.net = 0;
    EXPECT_EQ(reader::SenderLocation(h, "", true, sources), "");

    // Behind a gateway: the reply address, or the name the e-mail list gives it.
    nodelist_location.clear();
    h.origin = {2, 5040, 1, 0};
    EXPECT_EQ(reader::SenderLocation(h, "\x01REPLYADDR: Petr <petr@example.org>\rtext", false, sources),
              "petr@example.org");
    EXPECT_EQ(reader::SenderLocation(h, "\x01REPLYADDR: ivan@example.org\r", false, sources), "Ivan at home");
    EXPECT_EQ(reader::SenderLocation(h, "no kludge", false, sources), "Internet");
}
