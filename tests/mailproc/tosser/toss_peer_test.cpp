// Packets and bundles written by real programs, tossed by ours; and packets of ours tossed by crashmail.
#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/mailproc/tosser/toss_fixture.h"
#include "tests/support/peer.h"

namespace {

using tossfix::TossTest;

TEST_F(TossTest, PacketsOfCrashwriteAreTossedFieldForField)
{
    if (!testsupport::RequirePeer("crashwrite"))
        return;
    testsupport::WriteFileText(m_dir / "body.txt", "Hello line one\nSEEN-BY: 999/1 2\nSecond line\n");
    auto write = [&](const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"crashwrite", "DIR", Inbound()};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto r = testsupport::RunPeer(argv, m_dir.Str());
        ASSERT_EQ(r.exit_code, 0) << r.output;
    };
    write({"FROMNAME", "Point User", "FROMADDR", "2:999/1.1", "PKTTOADDR", "2:999/1", "TONAME", "All", "SUBJECT",
           "Test echo", "AREA", "TEST.ECHO", "ORIGIN", "Test point", "TEXT", "body.txt"});
    write({"FROMNAME", "Point User", "FROMADDR", "2:999/1.1", "TONAME", "Boss Sysop", "TOADDR", "2:999/1", "SUBJECT",
           "Test netmail", "TEXT", "body.txt"});
    // The date crashwrite wrote, read from its packets by offset.
    std::vector<std::string> dates;
    for (const auto& name : InboundNames()) {
        const auto b = testsupport::ReadFileBytes(InboundFile(name));
        ASSERT_GT(b.size(), 58u + 14 + 20);
        dates.emplace_back(reinterpret_cast<const char*>(b.data() + 72));
    }
    ASSERT_EQ(dates.size(), 2u);

    mailproc::TossInbound();
    EXPECT_TRUE(InboundNames().empty());
    const auto echo = Mails("TEST.ECHO");
    ASSERT_EQ(echo.size(), 1u);
    const auto& e = echo[0];
    EXPECT_EQ(e.header.from.Get(), "Point User");
    EXPECT_EQ(e.header.to.Get(), "All");
    EXPECT_EQ(e.header.subject.Get(), "Test echo");
    EXPECT_EQ(e.header.date.Get(), dates[0]);
    EXPECT_EQ(e.header.origin, (core::MailHeader::Address{2, 999, 1, 1}));
    EXPECT_NE(e.header.msgid_serial, 0u);
    EXPECT_EQ(e.text.rfind("\x01MSGID: 2:999/1.1 ", 0), 0u) << e.text;
    EXPECT_NE(e.text.find("\rHello line one\rSEEN-BY: 999/1 2\rSecond line\r"), std::string::npos) << e.text;
    EXPECT_NE(e.text.find(" * Origin: Test point (2:999/1.1)\r"), std::string::npos) << e.text;

    const auto net = Mails("NETMAIL");
    ASSERT_EQ(net.size(), 1u);
    const auto& n = net[0];
    EXPECT_EQ(n.header.from.Get(), "Point User");
    EXPECT_EQ(n.header.to.Get(), "Boss Sysop");
    EXPECT_EQ(n.header.subject.Get(), "Test netmail");
    EXPECT_EQ(n.header.date.Get(), dates[1]);
    EXPECT_EQ(n.header.origin, (core::MailHeader::Address{2, 999, 1, 1}));
    EXPECT_EQ(n.header.destination, (core::MailHeader::Address{2, 999, 1, 0}));
    EXPECT_NE(n.text.find("\x01INTL 2:999/1 2:999/1\r"), std::string::npos);
    EXPECT_NE(n.text.find("Hello line one\r"), std::string::npos);
}

TEST_F(TossTest, PacketsOfIfmailAreTossedFieldForField)
{
    const std::string ifmail = "/usr/lib/ifmail/ifmail";
    if (!testsupport::RequirePeer(ifmail))
        return;
    // ifmail is set-user-id: the folders it writes (its outbound and its log) must be open to its user.
    const std::string work = m_dir / "ifmail";
    std::filesystem::create_directories(work + "/log");
    std::filesystem::permissions(work, std::filesystem::perms::all);
    std::filesystem::permissions(work + "/log", std::filesystem::perms::all);
    testsupport::WriteFileText(work + "/config", "logfile " + work + "/log/iflog\ndebugfile " + work +
                                                     "/log/ifdebug\naddress 2:999/1@fidonet\ninbound " + work +
                                                     "\noutbound " + work + "\nnodelist " + work + "/nodelist\n");
    const std::string mail =
        "From: Boss Sysop <Boss.Sysop@f1.n999.z2.fidonet.org>\nTo: Point.User@p1.f1.n999.z2.fidonet.org\n"
        "Subject: Gate test\nDate: Sun, 27 Dec 2026 10:00:00 +0000\nMessage-ID: <abc@example>\n\n"
        "Line one of gated mail.\nLine two.\n";
    const auto r = testsupport::RunPeer(
        {ifmail, "-I", work + "/config", "-r", "f1.n999.z2.fidonet", "Point.User@p1.f1.n999.z2.fidonet.org"}, work,
        mail);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The packet lands in its outbound under a name of its own.
    std::vector<std::filesystem::path> packets;
    for (const auto& entry : std::filesystem::directory_iterator(work))
        if (entry.path().extension() == ".pkt")
            packets.push_back(entry.path());
    ASSERT_EQ(packets.size(), 1u) << r.output;
    std::filesystem::copy_file(packets[0], InboundFile("03e70001.pkt"));
    std::filesystem::remove_all(work);

    mailproc::TossInbound();
    EXPECT_TRUE(InboundNames().empty());
    const auto net = Mails("NETMAIL");
    ASSERT_EQ(net.size(), 1u);
    const auto& n = net[0];
    EXPECT_EQ(n.header.from.Get(), "Boss Sysop");
    EXPECT_EQ(n.header.to.Get(), "Point User");
    EXPECT_EQ(n.header.subject.Get(), "Gate test");
    EXPECT_EQ(n.header.date.Get(), "27 Dec 26  10:00:00");
    EXPECT_EQ(n.header.attributes, 0x0081);
    EXPECT_EQ(n.header.destination, (core::MailHeader::Address{2, 999, 1, 1}));
    EXPECT_EQ(n.header.origin.net, 999);
    EXPECT_NE(n.text.find("\x01"
                          "CHRS: LATIN-1 2\r"),
              std::string::npos)
        << n.text;
    EXPECT_NE(n.text.find("Line one of gated mail.\rLine two.\r"), std::string::npos) << n.text;
    EXPECT_NE(n.text.find("\x01Via ifmail 2:999/1@fidonet"), std::string::npos) << n.text;
}

}  // namespace
