// Send lists built from outbound trees: what a call sends and in which order, which AKA folders it takes, and
// what the lists hold after the transfer.
#include "mailer/outbound/send_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/outbound/folder_claims.h"
#include "mailproc/packets/packet_file.h"
#include "tests/mailer/outbound/outbound_tree.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"

namespace {

using mailer::FtnAddress;

class SendLists : public outboundfix::OutboundTree
{
protected:
    void SetUp() override
    {
        OutboundTree::SetUp();
        // The boss 2:5020/1, one of its points, and a node whose number only begins with the same digits.
        const std::string d = Folder("2_5020_1");
        Put(d + "/0000000A.pkt");
        Put(d + "/12345678.MO0");
        Put(d + "/NETMAIL/0000000B.pkt");
        Put(d + "/files.req", "FILE.ZIP !pw\n");
        Put(Files() + "/A.TIC");
        Put(Files() + "/ARCH.ZIP");
        Put(Files() + "/with blank.txt");
        Put(d + "/xfer.fls", "+" + Files() + "/A.TIC\r\n" + Files() + "/ARCH.ZIP\n" + Files() + "/missing.zip  \n\n" +
                                 Files() + "/with blank.txt\n");
        const std::string p = Folder("2_5020_1_5");
        Put(p + "/0000000C.pkt");
        Put(p + "/.hidden");
        Put(p + "/files.req", "POINT.REQ \n");
        Put(Files() + "/P.ZIP");
        Put(p + "/xfer.fls", Files() + "/P.ZIP\n");
        Put(Folder("2_5020_10") + "/0000000D.pkt");
        Put(Folder("2_5020_1_x") + "/0000000E.pkt");
    }

    mailer::CallPeer Boss() const
    {
        mailer::CallPeer peer;
        peer.main_address = {2, 5020, 1, 0};
        peer.accepted_akas = {{2, 5020, 1, 0}};
        peer.own_address = {2, 5020, 1, 42};
        peer.session_password = "SESSION";
        return peer;
    }
};

TEST_F(SendLists, CallTakesTheNodeAndItsPointsInOrderWithTicFilesLast)
{
    const std::string d = Folder("2_5020_1");
    mailer::SendList list = mailer::StartCallSendList(d);
    mailer::CompleteCallSendList(list, Boss());
    const std::vector<std::string> want = {
        "+" + d + "/0000000A.pkt",
        "+" + d + "/12345678.MO0",
        Files() + "/ARCH.ZIP",
        Files() + "/with blank.txt",  // a path with a blank stays whole
        "+" + d + "/NETMAIL/0000000B.pkt",
        "+" + Folder("2_5020_1_5") + "/0000000C.pkt",
        Files() + "/P.ZIP",
        d + "/139C0001.REQ",
        "+" + Files() + "/A.TIC",  // last, its '+' kept
    };
    EXPECT_EQ(Paths(list), want);
    EXPECT_EQ(list.RequestFile(), d + "/139C0001.REQ");
    EXPECT_TRUE(Logged("File " + Files() + "/missing.zip not found !"));
    EXPECT_TRUE(Logged("Checking OUTBOUND for " + Folder("2_5020_1_5")));
    EXPECT_TRUE(Logged("Appending file requests for " + Folder("2_5020_1_5")));
    EXPECT_TRUE(Logged("Appending file transfers for " + Folder("2_5020_1_5")));
    // The point's lists moved into the boss's folder; 2_5020_10 was never touched.
    EXPECT_EQ(testsupport::ReadFileText(d + "/139C0001.REQ"), "FILE.ZIP !pw\nPOINT.REQ \n");
    EXPECT_FALSE(std::filesystem::exists(Folder("2_5020_1_5") + "/files.req"));
    EXPECT_FALSE(std::filesystem::exists(Folder("2_5020_1_5") + "/xfer.fls"));
    EXPECT_NE(testsupport::ReadFileText(d + "/xfer.fls").find(Files() + "/P.ZIP\n"), std::string::npos);
    EXPECT_FALSE(Logged("Checking OUTBOUND for " + Folder("2_5020_10")));
    EXPECT_TRUE(mailer::OutboundFolderClaimed(d));
    EXPECT_TRUE(mailer::OutboundFolderClaimed(Folder("2_5020_1_5")));
    EXPECT_FALSE(mailer::OutboundFolderClaimed(Folder("2_5020_10")));

    // The transfer broke after two attaches went out: only their lines go, the requests come back.
    const std::vector<std::string> sent = {Files() + "/ARCH.ZIP", Files() + "/P.ZIP"};
    Put(d + "/files.req", "NEW.ZIP \n");  // made while the session ran
    mailer::FinishSendList(list, sent, false);
    EXPECT_EQ(testsupport::ReadFileText(d + "/xfer.fls"),
              "+" + Files() + "/A.TIC\n" + Files() + "/missing.zip\n" + Files() + "/with blank.txt\n");
    EXPECT_EQ(testsupport::ReadFileText(d + "/files.req"), "NEW.ZIP \nFILE.ZIP !pw\nPOINT.REQ \n");
    EXPECT_FALSE(std::filesystem::exists(d + "/139C0001.REQ"));
    EXPECT_FALSE(mailer::OutboundFolderClaimed(d));
}

TEST_F(SendLists, RequestsComeBackUnlessASuccessfulTransferSentThem)
{
    struct Case
    {
        bool ok, sent;
        bool restored;
    };
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    const std::string d = Folder("2_5020_1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ok) + std::to_string(c.sent));
        Put(d + "/files.req", "FILE.ZIP !pw\n");
        mailer::SendList list = mailer::StartCallSendList(d);
        mailer::CallPeer peer = Boss();
        peer.accepted_akas.clear();
        mailer::CompleteCallSendList(list, peer);
        ASSERT_EQ(list.RequestFile(), d + "/139C0001.REQ");
        std::vector<std::string> sent;
        if (c.sent)
            sent.push_back(list.RequestFile());
        mailer::FinishSendList(list, sent, c.ok);
        EXPECT_EQ(std::filesystem::exists(d + "/files.req"), c.restored);
        EXPECT_EQ(std::filesystem::exists(d + "/139C0001.REQ"), !c.restored);
        std::filesystem::remove(d + "/139C0001.REQ");
    }
}

TEST_F(SendLists, AnEmptyFolderSendsTheEmptyPacketUnlessTheCallForbidsIt)
{
    const std::string d = Folder("2_463_1");
    std::filesystem::create_directories(d);
    mailer::CallPeer peer;
    peer.main_address = {2, 463, 1, 0};
    peer.own_address = {2, 463, 1, 9};
    peer.session_password = "PWD";
    peer.no_empty_packet = true;
    mailer::SendList none = mailer::StartCallSendList(d);
    mailer::CompleteCallSendList(none, peer);
    EXPECT_TRUE(none.Empty());
    EXPECT_TRUE(std::filesystem::is_empty(d));

    peer.no_empty_packet = false;
    mailer::SendList list = mailer::StartCallSendList(d);
    mailer::CompleteCallSendList(list, peer);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_TRUE(list.Entries()[0].delete_after_send);
    const std::string path = list.Entries()[0].path;
    EXPECT_EQ(std::filesystem::path(path).parent_path().string(), d);
    EXPECT_EQ(path.substr(path.size() - 4), ".pkt");

    // Read by literal offsets, apart from the station's packet code.
    const auto b = testsupport::ReadFileBytes(path);
    ASSERT_EQ(b.size(), 58u + 2u);
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    EXPECT_EQ(u16(0), 1u);     // origin node: ours is the point 2:463/1.9
    EXPECT_EQ(u16(2), 1u);     // destination node
    EXPECT_EQ(u16(18), 2u);    // version
    EXPECT_EQ(u16(20), 463u);  // origin net
    EXPECT_EQ(u16(22), 463u);  // destination net
    EXPECT_EQ(std::string(b.begin() + 26, b.begin() + 34), std::string("PWD\0\0\0\0\0", 8));
    EXPECT_EQ(u16(40), 0x0100u);
    EXPECT_EQ(u16(44), 0x0001u);
    EXPECT_EQ(u16(46), 2u);
    EXPECT_EQ(u16(48), 2u);
    EXPECT_EQ(u16(50), 9u);
    EXPECT_EQ(u16(52), 0u);
    EXPECT_GE(u16(4), 2024u);
    EXPECT_LE(u16(6), 11u);
    EXPECT_EQ(u16(58), 0u);  // the terminator

    // crashmail takes it as a packet with no mail in it.
    if (!testsupport::RequirePeer("crashmail"))
        return;
    const cmpeer::Station cm = cmpeer::MakeStation(m_dir / "cm", "2:463/1.0", {"NODE 2:463/1.9 \"\" \"PWD\""});
    const auto r = testsupport::RunPeer({"crashmail", "SETTINGS", cm.prefs, "TOSSFILE", path}, cm.dir);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("from 2:463/1.9"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Read messages:      0"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Wrong password"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_empty(cm.Path("inb"))) << r.output;  // nothing set aside as bad
}

TEST_F(SendLists, AnAnsweredCallSendsFromTheAkaFoldersInPlace)
{
    Put(Folder("2_5030_7_1") + "/0000000F.pkt");
    Put(Folder("2_5030_7_1") + "/xfer.fls", "+" + Files() + "/P.ZIP\n");
    mailer::SendList list = mailer::AnswerSendList({{2, 5030, 7, 1}, {2, 5020, 1, 5}, {2, 5020, 1, 0}});
    const std::string d = Folder("2_5020_1");
    const std::string p = Folder("2_5020_1_5");
    const std::vector<std::string> want = {
        "+" + Folder("2_5030_7_1") + "/0000000F.pkt",
        "+" + Files() + "/P.ZIP",
        "+" + p + "/0000000C.pkt",  // ".hidden" and "files.req" stay
        Files() + "/P.ZIP",
        "+" + d + "/0000000A.pkt",
        "+" + d + "/12345678.MO0",
        Files() + "/ARCH.ZIP",
        Files() + "/with blank.txt",
        "+" + Files() + "/A.TIC",
    };
    EXPECT_EQ(Paths(list), want);
    EXPECT_TRUE(list.RequestFile().empty());
    EXPECT_TRUE(std::filesystem::exists(p + "/files.req"));  // not merged anywhere
    EXPECT_TRUE(std::filesystem::exists(p + "/xfer.fls"));

    mailer::FinishSendList(list, std::vector<std::string>{Files() + "/P.ZIP", Files() + "/ARCH.ZIP"}, true);
    EXPECT_FALSE(std::filesystem::exists(p + "/xfer.fls"));  // its only line went
    EXPECT_FALSE(std::filesystem::exists(Folder("2_5030_7_1") + "/xfer.fls"));
    EXPECT_EQ(testsupport::ReadFileText(d + "/xfer.fls"),
              "+" + Files() + "/A.TIC\n" + Files() + "/missing.zip\n" + Files() + "/with blank.txt\n");
    EXPECT_FALSE(mailer::OutboundFolderClaimed(p));
}

TEST_F(SendLists, APacketStillBeingWrittenWaitsForTheNextCall)
{
    const std::string d = Folder("2_463_1");
    std::filesystem::create_directories(d);
    mailproc::PacketFile packet;
    ASSERT_TRUE(packet.Create(d, mailproc::PacketHeader{}));
    EXPECT_TRUE(mailer::StartCallSendList(d).Empty());
    ASSERT_TRUE(packet.Close());
    mailer::SendList list = mailer::StartCallSendList(d);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].path, packet.Path());
}

}  // namespace
