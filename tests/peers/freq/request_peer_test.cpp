// A request file as ifcico's ifreq writes it, answered by the request server: a file, a magic, 25 files by mask
// and a name above the served folder; crashmail, as the caller's tosser, reads the reply.
#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/freq/request_server.h"
#include "tests/mailer/freq/request_fixture.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/peers/support/ifcico_node.h"
#include "tests/support/peer.h"

namespace {

constexpr const char* kIfreq = "/usr/lib/ifmail/ifreq";

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class IfreqRequest : public freqfix::RequestStation
{
};

TEST_F(IfreqRequest, AFileAMagicAMaskAndAnEscapeAreAnsweredAndTheReplyTosses)
{
    if (!testsupport::RequirePeer("crashmail"))
        return;
    ASSERT_TRUE(std::filesystem::exists(kIfreq)) << "ifcico is not installed";
    Put(Area("pub") + "/README.TXT", "read me");
    Put(Area("pub") + "/FILES.BBS", "README.TXT  Read this first\r\n");
    for (int i = 1; i <= 25; ++i)
        Put(Area("pub") + "/ARC" + std::to_string(100 + i) + ".ZIP", std::to_string(i));
    Put(Area("news") + "/today.txt", "news");
    Put(Files() + "/secret.cfg", "password");
    SetLists({"NEWS\t" + Area("news") + "/*.TXT\t\t"}, {Area("pub") + "\t\t"});

    // The caller 2:999/2 asks us, 2:999/1, for the files.
    std::string error;
    ASSERT_TRUE(peertest::WriteIfcicoNode(m_dir.Str(), "B", "2:999/2", "", error)) << error;
    const auto r = testsupport::RunPeer(
        {kIfreq, "-I", m_dir / "B/config", "f1.n999.z2.fidonet", "readme.txt", "news", "*.zip", "../*"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string request = m_dir / "B/outb/03e70001.req";
    ASSERT_TRUE(std::filesystem::exists(request)) << r.output;
    std::filesystem::copy_file(request, Inbound() + "/03e70001.req");

    m_caller.sysop = "Sysop B";
    m_caller.akas = {"2:999/2.0"};
    mailer::SendList list;
    ASSERT_TRUE(mailer::AnswerFileRequests(Inbound(), m_caller, list));
    EXPECT_FALSE(std::filesystem::exists(Inbound() + "/03e70001.req"));
    ASSERT_EQ(list.Entries().size(), 13u);  // the file, the magic, ten by mask and the reply
    EXPECT_EQ(list.Entries()[0].path, Area("pub") + "/README.TXT");
    EXPECT_EQ(list.Entries()[1].path, Area("news") + "/today.txt");
    for (std::size_t i = 2; i < 12; ++i) {
        EXPECT_EQ(list.Entries()[i].path.rfind(Area("pub") + "/ARC1", 0), 0u) << list.Entries()[i].path;
        EXPECT_FALSE(list.Entries()[i].delete_after_send);
    }
    EXPECT_TRUE(list.Entries()[12].delete_after_send);

    const cmpeer::Station cm = cmpeer::MakeStation(
        m_dir / "cm", "2:999/2.0", {"NODE 2:999/1.42 \"\" \"\"", "ROUTE \"*:*/*.*\" \"2:999/1.0\" 2:999/2.0"});
    const std::string copy = cm.Path("inb/00001234.pkt");
    std::filesystem::copy_file(list.Entries()[12].path, copy);
    const auto toss = testsupport::RunPeer({"crashmail", "SETTINGS", cm.prefs, "TOSSFILE", copy, "NOSECURITY"}, cm.dir);
    ASSERT_EQ(toss.exit_code, 0) << toss.output;
    const auto msgs = cmpeer::MsgFiles(cm.Path("msg/netmail"));
    ASSERT_EQ(msgs.size(), 1u) << testsupport::ReadFileText(cm.Path("log/crashmail.log"));
    const cmpeer::MsgFile msg = cmpeer::ReadMsg(msgs[0]);
    EXPECT_EQ(msg.to, "Sysop B");
    EXPECT_EQ(msg.from, "Vesk Request Processor");
    EXPECT_NE(msg.text.find("Hello *Sysop B* !\r\rThis is the result of your request:\r\r"
                            "README.TXT  Read this first\n\r"),
              std::string::npos)
        << msg.text;
    EXPECT_EQ(Count(msg.text, "\r_Maximum requestcounter for *.ZIP exceeded !_\r\r"), 15u);
    EXPECT_NE(msg.text.find("../*          *File not found !*\r"), std::string::npos);
    EXPECT_NE(msg.text.find("\x01INTL 2:999/2 2:999/1\r"), std::string::npos);
}

}  // namespace
