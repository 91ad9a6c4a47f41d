// Fax reception against a scripted class 2 modem on the in-process line (its clock virtual, so the time-outs
// pass at once): the page files byte for byte, how a call ends (a hang-up between pages, NO CARRIER, a page
// that fails later, a short page, a hang-up before the first page) and the notice each leaves in NETMAIL.
#include "mailer/fax/fax_reception.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/lang/ui_language.h"
#include "core/msgbase/mail_header.h"
#include "platform/serial/line_pair.h"
#include "platform/win/code_page.h"
#include "tests/mailer/fax/fax_station.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;
using faxtest::PageBytes;
using faxtest::PageOnWire;

constexpr ps::Port kPort = 3;

// What the modem says after the fax connection, before the first AT+FDR.
constexpr const char* kAfterConnection = "\r\n+FTSI:  +49 30 1234567 \r\n+FDCS:0,3,0,2,0,0,0,0\r\n\r\nOK\r\n";
constexpr const char* kConnect = "\r\n+FCFR\r\n+FDCS:0,3,0,2,0,0,0,0\r\nCONNECT\r\n";
constexpr const char* kPageGood = "\r\n+FPTS:1\r\n+FET:2\r\n\r\nOK\r\n";
constexpr const char* kHangUp = "\r\n+FHNG:0\r\n\r\nOK\r\n";

// One answer of the modem to AT+FDR, and what it sends after the receiver's DC2.
struct Act
{
    std::string on_fdr;
    std::string on_dc2;
};

// A notice text as the message base stores it: without its LFs.
std::string Stored(std::string text)
{
    std::erase(text, '\n');
    return text;
}

// A program text in the message base's code page.
std::string Oem(const char* utf8)
{
    return platform::win::AnsiToOem(core::AnsiText(utf8));
}

Act Page(const std::vector<std::uint8_t>& bytes, const std::string& after = kPageGood)
{
    return {kConnect, PageOnWire(bytes) + after};
}

class FaxReception : public faxtest::FaxStation
{
protected:
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        ps::ComClosePort(kPort);
        FaxStation::TearDown();
    }
    // Plays the acts in order, one per AT+FDR; the receiver's result.
    int Receive(std::vector<Act> acts)
    {
        ps::LinePair pair;
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        std::size_t next = 0;
        std::string heard;
        pair.SetScript(1, [&](ps::ScriptedPeer& peer, std::string_view arrived) {
            heard.append(arrived);
            for (;;) {
                const std::size_t fdr = heard.find("AT+FDR\r");
                const std::size_t dc2 = heard.find('\x12');
                if (fdr == std::string::npos && dc2 == std::string::npos)
                    return;
                if (dc2 < fdr) {
                    heard.erase(0, dc2 + 1);
                    if (next > 0 && next <= acts.size())
                        peer.Send(acts[next - 1].on_dc2, 20);
                } else {
                    heard.erase(0, fdr + 7);
                    peer.Send(next < acts.size() ? acts[next].on_fdr : std::string(kHangUp), 50);
                    ++next;
                }
            }
        });
        pair.SendAt(1, 0, kAfterConnection);
        return mailer::ReceiveFax(kPort);
    }
    std::string NoticeText()
    {
        const auto mails = Netmail();
        return mails.empty() ? std::string("(no notice)") : mails.back().second;
    }
    // The notice's text up to the tear line.
    std::string NoticeBody()
    {
        const std::string text = NoticeText();
        // After the kludge lines and the blank line that ends them.
        const std::size_t kludge = text.rfind('\x01');
        const std::size_t start = kludge == std::string::npos ? 0 : text.find('\r', kludge) + 3;
        return text.substr(start, text.find("---") - start);
    }
};

TEST_F(FaxReception, PagesAreStoredAsSentAndAnnounced)
{
    // A DLE in the data comes doubled and is stored once, bit-reversed (0x10 -> 0x08).
    std::vector<std::uint8_t> first = PageBytes(3000, 1);
    first[10] = 0x08;
    const std::vector<std::uint8_t> second = PageBytes(400, 2);
    EXPECT_EQ(Receive({Page(first, "\r\n+FPTS:1\r\n+FET:0\r\n\r\nOK\r\n"), Page(second)}), mailer::kFaxHungUp);

    const std::string folder = CallFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(Bytes(folder + "PAGE0000.FAX"), first);
    EXPECT_EQ(Bytes(folder + "PAGE0001.FAX"), second);
    EXPECT_EQ(NoticeBody(), Stored("\n\r\n\rA _FAX_ was received from *+49 30 1234567*\n\r\n\rThe Fax consisted of *2* "
                                   "page(s)\n\r\n\rPage * 1* is stored in file *" +
                                   folder + "PAGE0000.FAX* \n\rPage * 2* is stored in file *" + folder +
                                   "PAGE0001.FAX* \n\rConversion to *.TIF Format is *disabled*\r\n\n\r\n\r"));
    const core::MailHeader header = Netmail().back().first;
    EXPECT_EQ(header.from.Get(), "FAX-manager");
    EXPECT_EQ(header.to.Get(), "Ann Sysop");
    EXPECT_EQ(header.subject.Get(), "FAX received");
    EXPECT_NE(header.status & core::kMailExported, 0u);
    for (const char* line : {"Receiving incomming FAX:", "FAX: Connected with   +49 30 1234567 ",
                             "FAX: Page received successfully", "FAX: Received total 2 pages"})
        EXPECT_TRUE(m_receiver.HasLine(line)) << line;
}

TEST_F(FaxReception, HowACallEnds)
{
    const std::vector<std::uint8_t> page = PageBytes(1000, 3);
    struct Case
    {
        const char* name;
        std::vector<Act> acts;
        int result;
        bool page_kept;
        std::string pages_said;  // the page count and lines of the notice, after the sender
        std::string error;       // the notice's error line
    };
    const std::string later_page_lines = "1* page(s)\n\r\n\rPage * 1* is stored in file *{0}* \n\rPage * 2* is stored "
                                         "in file *{1}* \n\r";
    const Case cases[] = {
        // A hang-up while the next page is awaited ends the fax normally.
        {"no carrier between pages",
         {Page(page), {"\r\nNO CARRIER\r\n", ""}},
         mailer::kFaxHungUp,
         true,
         "1* page(s)\n\r\n\rPage * 1* is stored in file *{0}* \n\r",
         ""},
        // The same line after a page's data fails that page; its pages are still announced.
        {"no carrier after the data",
         {Page(page, "\r\nNO CARRIER\r\n")},
         mailer::kFaxError,
         true,
         "0* page(s)\n\r\n\rPage * 1* is stored in file *{0}* \n\r",
         "\n\rThe Fax ended with an *error* on page *1*\n\r"},
        // The second page's data stops after a DLE: that page fails (and is removed), the first is announced.
        {"a bad later page",
         {Page(page), {kConnect, PageOnWire(page).substr(0, 500) + "\x10"}},
         mailer::kFaxError,
         true,
         later_page_lines,
         "\n\rThe Fax ended with an *error* on page *2*\n\r"},
        // The second page's data stops without its end: after the idle limit that page fails.
        {"data stops on a later page",
         {Page(page), {kConnect, PageOnWire(std::vector<std::uint8_t>(600, 0x55)).substr(0, 600)}},
         mailer::kFaxError,
         true,
         later_page_lines,
         "\n\rThe Fax ended with an *error* on page *2*\n\r"},
        // A page of 256 bytes or less holds nothing: removed, but listed.
        {"a 200-byte page",
         {Page(PageBytes(200, 4))},
         mailer::kFaxHungUp,
         false,
         "1* page(s)\n\r\n\rPage * 1* is stored in file *{0}* \n\r",
         ""},
        // Gone before the first page: a notice of no page, with no identification.
        {"hang-up before the first page", {{kHangUp, ""}}, mailer::kFaxHungUp, false, "0* page(s)\n\r\n\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Base());
        const std::size_t before = Netmail().size();
        EXPECT_EQ(Receive(c.acts), c.result);
        ps::ComClosePort(kPort);
        const std::string folder = CallFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(fs::exists(folder + "PAGE0000.FAX"), c.page_kept);
        ASSERT_EQ(Netmail().size(), before + 1);
        std::string expected = c.pages_said;
        for (const auto& [mark, name] : {std::pair{"{0}", "PAGE0000.FAX"}, std::pair{"{1}", "PAGE0001.FAX"}})
            if (const std::size_t at = expected.find(mark); at != std::string::npos)
                expected.replace(at, 3, folder + name);
        const std::string body = NoticeBody();
        const std::size_t count = body.find("consisted of *");
        ASSERT_NE(count, std::string::npos) << body;
        const std::string said = body.substr(count + 14);
        const bool any_page = expected.find("Page *") != std::string::npos;
        EXPECT_EQ(said,
                  Stored(expected + c.error +
                         (any_page ? "Conversion to *.TIF Format is *disabled*\r\n" : std::string()) + "\n\r\n\r"));
        if (!any_page) {
            EXPECT_EQ(body.substr(0, count), Stored("\n\r\n\rA _FAX_ was received from **\n\r\n\rThe Fax "));
        }
    }
}

TEST_F(FaxReception, NoticeInGermanAndRussian)
{
    const std::vector<std::uint8_t> page = PageBytes(600, 5);
    const struct
    {
        int language;
        const char* from;
        const char* subject;
        const char* start;
        const char* page_line;
    } cases[] = {
        {core::kLangGerman, "FAX-manager", "FAX empfangen", "\n\r\n\rEin _FAX_ von *+49 30 1234567* wurde empfangen",
         "Seite * 1* ist in der Datei *"},
        {core::kLangRussian, "Факс-менеджер", "Получен факс", "\n\r\n\rПолучен _факс_ от *+49 30 1234567*",
         "Страница * 1* сохранена в файл *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        fs::remove_all(Base());
        core::SetUiLanguage(c.language);
        EXPECT_EQ(Receive({Page(page)}), mailer::kFaxHungUp);
        ps::ComClosePort(kPort);
        const auto mails = Netmail();
        ASSERT_FALSE(mails.empty());
        const auto& [header, text] = mails.back();
        EXPECT_EQ(header.from.Get(), Oem(c.from));
        EXPECT_EQ(header.subject.Get(), Oem(c.subject));
        EXPECT_NE(text.find(Stored(Oem(c.start))), std::string::npos) << text;
        EXPECT_NE(text.find(Oem(c.page_line) + CallFolder() + "PAGE0000.FAX*"), std::string::npos);
    }
}

TEST_F(FaxReception, HooksGetTheCallsFolder)
{
    // "faxin1" runs, an "faxin2" that is no program gives way to "faxin2.sh"; each gets the folder alone.
    const std::string record = m_dir / "hooks.txt";
    const auto hook = [&](const std::string& name, fs::perms perms) {
        testsupport::WriteFileText(m_dir / name, "#!/bin/sh\necho \"" + name + " $# $1\" >> '" + record + "'\n");
        fs::permissions(m_dir / name, perms);
    };
    hook("faxin1", fs::perms::owner_all);
    hook("faxin2", fs::perms::owner_read | fs::perms::owner_write);
    hook("faxin2.sh", fs::perms::owner_all);
    EXPECT_EQ(Receive({Page(PageBytes(500, 6))}), mailer::kFaxHungUp);
    ps::ComClosePort(kPort);
    std::string folder = CallFolder();
    folder.pop_back();
    const std::string expected = "faxin1 1 " + folder + "\nfaxin2.sh 1 " + folder + "\n";
    EXPECT_EQ(testsupport::ReadFileText(record), expected);
    // No page, no hooks.
    fs::remove_all(Base());
    EXPECT_EQ(Receive({{kHangUp, ""}}), mailer::kFaxHungUp);
    EXPECT_EQ(testsupport::ReadFileText(record), expected);
}

TEST(FaxFolder, DayMonthYearThenTime)
{
    platform::win::LocalTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 7;
    t.hour = 5;
    t.minute = 4;
    t.second = 9;
    EXPECT_EQ(mailer::FaxFolderName("/var/fax", t), "/var/fax/7_Mar_26/05_04_09/");
    t.month = 12;
    t.day = 28;
    t.hour = 23;
    EXPECT_EQ(mailer::FaxFolderName("/var/fax/", t), "/var/fax/28_Dec_26/23_04_09/");
}

}  // namespace
