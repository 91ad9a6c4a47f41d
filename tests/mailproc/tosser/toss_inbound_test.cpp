#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/packers/packer_table.h"
#include "mailproc/tosser/bundle_unpack.h"
#include "mailproc/tosser/tosser_counters.h"
#include "platform/win/code_page.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/mailproc/tosser/toss_fixture.h"

namespace {

using tossfix::TossTest;

rawpkt::Message Echo(const std::string& area, const std::string& from, const std::string& to,
                     const std::string& subject, const std::string& body = "Body\r")
{
    rawpkt::Message m;
    m.from = from;
    m.to = to;
    m.subject = subject;
    m.text = "AREA:" + area + "\r" + body;
    return m;
}

void WritePacket(const std::string& path, const std::vector<rawpkt::Message>& messages)
{
    testsupport::WriteFileBytes(path, rawpkt::Packet(rawpkt::Header{}, messages));
}

TEST_F(TossTest, EmptyInboundLogsStartAndEndOnly)
{
    mailproc::TossInbound();
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "Starting Tosser");
    EXPECT_EQ(m_log[1].rfind("Tossing complete (", 0), 0u);
    EXPECT_NE(m_log[1], "Tossing complete (0 sec)");
}

TEST_F(TossTest, AreasTwitsCarbonsAndReplies)
{
    core::CConfigList twits;
    twits.AddTail("spammer\t\t1\t*");
    twits.AddTail("\t\t7\t");  // an empty text kills nothing
    twits.AddTail("buy now\t\t4\tOTHER.*");
    ASSERT_EQ(twits.SaveList("twitfilt.cfg", 0), 1);
    core::CConfigList carbons;
    carbons.AddTail("KEYWORD\tI\tKEPT\t\t+");  // moved, any case
    carbons.AddTail("copyme\t\t\tNO.COPY\t");  // copied to LOCALMAIL, except in NO.COPY
    ASSERT_EQ(carbons.SaveList("Carbons.cfg", 0), 1);
    WriteProfile("Common", "Aliases", "Pointy (TEST.ECHO, X), Other");

    WritePacket(InboundFile("0000000a.pkt"), {
                                                 Echo("TEST.ECHO", "Friend", "All", "Re: Re: Hello"),
                                                 Echo("TEST.ECHO", "The Spammer", "All", "Offer"),
                                                 Echo("OTHER.ECHO", "Friend", "All", "buy now"),
                                                 Echo("TEST.ECHO", "Friend", "Pointy", "For the alias"),
                                                 Echo("TEST.ECHO", "Friend", "All", "Hi", "a keyword in the text\r"),
                                                 Echo("TEST.ECHO", "Friend", "All", "copyme please"),
                                                 Echo("NO.COPY", "Friend", "All", "copyme please"),
                                             });
    rawpkt::Message net;
    net.to = "Point User";
    net.text = "\x01"
               "FMPT 1\rNetmail body\r";
    WritePacket(InboundFile("0000000b.pkt"), {net});
    mailproc::TossInbound();

    const auto echo = Mails("TEST.ECHO");
    ASSERT_EQ(echo.size(), 3u);  // the spam is killed, the keyword mail moved
    EXPECT_EQ(echo[0].header.subject.Get(), "Re[2]: Hello");
    EXPECT_EQ(echo[0].text, "Body\r");
    EXPECT_EQ(echo[1].header.to.Get(), "Pointy");
    EXPECT_EQ(echo[2].header.subject.Get(), "copyme please");
    EXPECT_EQ(Mails("OTHER.ECHO").size(), 0u);
    EXPECT_EQ(Mails("NO.COPY").size(), 1u);
    const auto kept = Mails("KEPT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "CarbonCopy from area TEST.ECHO\ra keyword in the text\r");
    const auto local = Mails("LOCALMAIL");
    ASSERT_EQ(local.size(), 2u);  // the alias mail and "copyme" from TEST.ECHO
    EXPECT_EQ(local[0].header.to.Get(), "Pointy");
    const auto netmail = Mails("NETMAIL");
    ASSERT_EQ(netmail.size(), 1u);
    EXPECT_EQ(netmail[0].header.origin.point, 1);

    EXPECT_TRUE(HasLine("Killing 'The Spammer' (Twit FROM) in area TEST.ECHO"));
    EXPECT_TRUE(HasLine("Killing 'buy now' (Twit SUBJECT) in area OTHER.ECHO"));
    const auto& c = mailproc::TossCounters();
    EXPECT_EQ(c.packets.load(), 2);
    EXPECT_EQ(c.mails.load(), 8);
    EXPECT_EQ(c.echomails.load(), 7);
    EXPECT_EQ(c.netmails.load(), 1);
    EXPECT_EQ(c.twit_mails.load(), 2);
    EXPECT_EQ(c.carbon_copies.load(), 3);
    EXPECT_TRUE(InboundNames().empty());  // both packets tossed and deleted

    const std::string traffic = testsupport::ReadFileText(m_dir / "traffic.log");
    EXPECT_NE(traffic.find(" TEST.ECHO 5\n"), std::string::npos) << traffic;
    EXPECT_NE(traffic.find(" NETMAIL 1\n"), std::string::npos) << traffic;
    EXPECT_EQ(traffic.rfind("I ", 0), 0u);
    bool stats = false;
    for (const auto& l : m_log)
        stats = stats || l == "|  Echomails    : 7";
    EXPECT_TRUE(stats);
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"NEW_NETMAIL", "NEW_LOCALMAIL"}));
    ASSERT_FALSE(m_status.empty());
    EXPECT_EQ(m_status.back(), "UPDATE_TOSSER");
}

TEST_F(TossTest, DamagedPacketsAreSetAsideAndTheRestIsTossed)
{
    const auto good = Echo("GOOD.ECHO", "Friend", "All", "fine");
    rawpkt::Header v3;
    v3.version = 3;
    testsupport::WriteFileBytes(InboundFile("00000001.pkt"), rawpkt::Packet(v3, {good}));
    auto truncated = rawpkt::Packet(rawpkt::Header{}, {good, good});
    truncated.resize(truncated.size() - 4);  // ends inside the second text
    testsupport::WriteFileBytes(InboundFile("00000002.pkt"), truncated);
    auto longname = good;
    longname.from = std::string(40, 'F');
    WritePacket(InboundFile("00000003.pkt"), {good, longname});
    auto type3 = good;
    type3.type = 3;
    WritePacket(InboundFile("00000004.pkt"), {type3});
    testsupport::WriteFileBytes(InboundFile("00000005.pkt"), std::vector<std::uint8_t>(57, 1));
    WritePacket(InboundFile("00000006.pkt"), {good});

    mailproc::TossInbound();
    EXPECT_EQ(InboundNames(), (std::vector<std::string>{"00000001.BAD", "00000002.BAD", "00000003.BAD", "00000004.BAD",
                                                        "00000005.BAD"}));
    // 00000002: both mails (the second as far as it came), 00000003: the one before the bad field, 00000006.
    EXPECT_EQ(Mails("GOOD.ECHO").size(), 4u);
    EXPECT_TRUE(HasLine("BAD packet version 3 in file"));
    EXPECT_TRUE(HasLine("BAD Data in FROMNAME in file"));
    EXPECT_TRUE(HasLine("BAD message type 3"));
    EXPECT_TRUE(HasLine("Aborted. PKT renamed to '"));
    EXPECT_TRUE(HasLine("Total:"));
}

TEST_F(TossTest, FullDiskKeepsThePacket)
{
    WritePacket(InboundFile("0000000c.pkt"), {Echo("DISK.ECHO", "A", "B", "first"), Echo("DISK.ECHO", "A", "B", "2")});
    // A file size limit of zero makes every write that grows a file fail, as a full disk does.
    struct rlimit old_limit
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit zero = old_limit;
    zero.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &zero), 0);
    mailproc::TossInbound();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(InboundNames(), std::vector<std::string>{"0000000c.pkt"});
    EXPECT_NE(std::find(m_messages.begin(), m_messages.end(), "E_APPMFAILED"), m_messages.end());
    mailproc::TossInbound();
    EXPECT_TRUE(InboundNames().empty());
    EXPECT_EQ(Mails("DISK.ECHO").size(), 2u);
}

TEST_F(TossTest, BundlesOfUnknownKindAndHiddenBundles)
{
    core::LoadPackerTable(true);
    testsupport::WriteFileText(InboundFile("12345678.mo0"), "this is no archive at all");
    testsupport::WriteFileText(InboundFile(".hidden.tu0"), "hidden");
    mailproc::UnpackMailArchives();
    EXPECT_EQ(InboundNames(), (std::vector<std::string>{".hidden.tu0", "12345678.BAD"}));
    EXPECT_TRUE(HasLine("Error unpacking 12345678.mo0"));
    EXPECT_TRUE(m_messages.empty());  // nothing is said about the format
    WriteProfile("Tosser", "TossHidden", "1");
    mailproc::UnpackMailArchives();
    EXPECT_EQ(InboundNames(), (std::vector<std::string>{".hidden.BAD", "12345678.BAD"}));
}

TEST_F(TossTest, NewAreaTakesItsUplinkAndAkaFromTheBossThatSentIt)
{
    core::CConfigList bosses;
    bosses.AddTail("First boss\t2:5020/1\t\t\t2:5020/1.7");
    bosses.AddTail("Sender\t2:999/1\t\t\t2:999/1.5");
    core::SetBossList(bosses);
    WritePacket(InboundFile("0000000d.pkt"), {Echo("NEW.ECHO", "A", "B", "first in a new area")});
    mailproc::TossInbound();
    core::SetBossList(core::CConfigList{});
    core::AreaRecord r;
    ASSERT_GE(core::DbFindArea("NEW.ECHO", &r), 0);
    EXPECT_EQ(r.uplink.Get(), "2:999/1");
    EXPECT_EQ(r.aka.Get(), "2:999/1.5");
    EXPECT_EQ(Mails("NEW.ECHO").size(), 1u);
}

TEST_F(TossTest, PacketOfABossMustCarryItsPacketPassword)
{
    struct Case
    {
        const char* packet_password;
        const char* boss_password;  // field 18 of the boss line of the packet's origin
        std::uint16_t origin_net;   // 999 is the boss; 888 is no boss
        bool tossed;
    };
    const Case cases[] = {
        {"SECRET", "secret", 999, true},  // any case
        {"wrong", "secret", 999, false},
        {"", "secret", 999, false},
        {"LONGPASS", "longpassword", 999, true},  // the header holds 8 characters
        {"anything", "", 999, true},              // no password set for the boss
        {"", "secret", 888, true},                // not from a boss
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.packet_password) + " / " + c.boss_password);
        std::string line = "Sender\t2:999/1";
        for (int field = 2; field <= 18; ++field)
            line += '\t';
        line += c.boss_password;
        core::CConfigList bosses;
        bosses.AddTail(line);
        core::SetBossList(bosses);
        rawpkt::Header header;
        header.password = c.packet_password;
        header.orig_net = c.origin_net;
        char name[16];
        std::snprintf(name, sizeof name, "%08x.pkt", 0x100 + n++);
        const std::string subject = "mail " + std::to_string(n);
        testsupport::WriteFileBytes(InboundFile(name),
                                    rawpkt::Packet(header, {Echo("SECURE.ECHO", "A", "B", subject)}));
        const std::size_t before = Mails("SECURE.ECHO").size();
        mailproc::TossInbound();
        core::SetBossList(core::CConfigList{});
        EXPECT_EQ(Mails("SECURE.ECHO").size(), before + (c.tossed ? 1 : 0));
        const std::string bad = std::string(name).substr(0, 8) + ".BAD";
        EXPECT_EQ(InboundNames(), c.tossed ? std::vector<std::string>{} : std::vector<std::string>{bad});
        EXPECT_EQ(HasLine("Wrong packet password from 2:999/1 in file "), !c.tossed);
        if (!c.tossed)
            std::filesystem::remove(InboundFile(bad));
        m_window.clear();
    }
}

TEST_F(TossTest, DeletedAreaTagGoesToNetmail)
{
    WritePacket(InboundFile("0000000e.pkt"), {Echo("#GONE.ECHO", "A", "B", "for a deleted area")});
    mailproc::TossInbound();
    EXPECT_LT(core::DbFindArea("#GONE.ECHO"), 0);
    const auto netmail = Mails("NETMAIL");
    ASSERT_EQ(netmail.size(), 1u);
    EXPECT_EQ(netmail[0].header.subject.Get(), "for a deleted area");
    EXPECT_NE(std::find(m_messages.begin(), m_messages.end(), "E_DBGETAHANDLE"), m_messages.end());
    EXPECT_TRUE(InboundNames().empty());
    // The next start keeps it.
    core::DbCloseAreas();
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(Mails("NETMAIL").size(), 1u);
}

TEST_F(TossTest, RussianStatisticsInTheAnsiPage)
{
    const auto saved = platform::win::CurrentCodePages();
    int n = 0;
    for (const auto ansi : {platform::win::CodePage::Cp1251, platform::win::CodePage::Cp1252}) {
        SCOPED_TRACE(platform::win::CodePageName(ansi));
        platform::win::SetCodePages({platform::win::CodePage::Cp866, ansi});
        core::SetUiLanguage(core::kLangRussian);
        WritePacket(InboundFile("0000001" + std::to_string(n++) + ".pkt"), {Echo("RU.ECHO", "A", "B", "s")});
        m_log.clear();
        mailproc::TossInbound();
        core::SetUiLanguage(core::kLangEnglish);
        const auto has = [&](const std::string& line) {
            return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
        };
        EXPECT_TRUE(has("|  " + platform::win::FromUtf8("Эхопочта ", ansi) + "    : 1"));
        EXPECT_TRUE(has("|  " + platform::win::FromUtf8("Личных  ", ansi) + "     : 0"));
        EXPECT_TRUE(has("|  " + platform::win::FromUtf8("Удалено  ", ansi) + "    : 0"));
    }
    platform::win::SetCodePages(saved);
}

}  // namespace
