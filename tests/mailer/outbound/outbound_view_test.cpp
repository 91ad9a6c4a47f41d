// The outbound viewers' logic on a tree as the scanner leaves it: the systems and their kinds, the mails of a
// packet and their text, and deleting a mail (checked by crashmail), a packet and a whole outbound.
#include "mailer/outbound/outbound_view.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/msgbase/boss_lookup.h"
#include "core/packers/packer_table.h"
#include "mailproc/packets/packet_file.h"
#include "platform/win/file.h"
#include "tests/mailer/outbound/outbound_tree.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
using mailer::MailDeleteResult;

std::string Field(const std::string& line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class OutboundView : public outboundfix::OutboundTree
{
protected:
    void TearDown() override
    {
        platform::win::SetFileWriteHook(nullptr);
        core::SetBossList(core::CConfigList());
        OutboundTree::TearDown();
    }

    // Three netmails to the boss, written by the scanner's packet writer.
    std::string WriteThreeMails(const std::string& folder)
    {
        fs::create_directories(folder);
        mailproc::PacketRoute route;
        route.own = {2, 999, 1, 1};
        route.destination = {2, 999, 1, 0};
        mailproc::PacketFile packet;
        EXPECT_TRUE(packet.Create(folder, mailproc::BuildPacketHeaderNow(route)));
        for (const char* subject : {"First", "Second", "Third"}) {
            mailproc::PackedMessageFields net;
            net.orig_node = 1, net.orig_net = 999, net.dest_node = 1, net.dest_net = 999;
            net.attribute = mailproc::PackedAttribute(0x0100, false);
            net.date = "27 Dec 26  12:35:00";
            net.to = "Boss Sysop";
            net.from = "Point User";
            net.subject = subject;
            net.text = mailproc::BuildPackedText(std::string("\x01INTL 2:999/1 2:999/1\r\x01"
                                                             "FMPT 1\rThis is the ") +
                                                     subject + " mail\r",
                                                 mailproc::PackedTextParts{});
            EXPECT_TRUE(packet.Append(net));
        }
        EXPECT_TRUE(packet.Close());
        return packet.Path();
    }
};

TEST_F(OutboundView, SystemsListShowsWhatWaitsInEachFolder)
{
    Put(Folder("2_999_1") + "/xfer.fls", "/files/a.zip\r\n");
    Put(Folder("2_999_2") + "/FILES.REQ", "NODELIST\r\n");
    Put(Folder("2_999_2") + "/0000aaaa.TIC");
    Put(Folder("2_999_2") + "/6b30f923.su0");
    Put(Folder("2_999_3") + "/a.tic.bak");  // neither a TIC file nor mail
    Put(Folder("2_999_3") + "/NETMAIL/0000aaab.pkt");
    fs::create_directories(Folder("2_999_4"));  // empty: removed
    auto lines = mailer::ScanOutboundSystems(Outbound());
    std::sort(lines.begin(), lines.end());  // folders come in the order the file system lists them
    struct Want
    {
        const char* folder;
        const char* kinds;
    };
    const Want want[] = {
        {"2_999_1", "TRANSFER"},
        {"2_999_2", "FILEREQ,TIC,MAIL"},
        {"2_999_3\\NETMAIL", "MAIL"},
    };
    ASSERT_EQ(lines.size(), std::size(want));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(Field(lines[i], 0), want[i].folder);
        EXPECT_EQ(Field(lines[i], 2), want[i].kinds);
    }
    EXPECT_FALSE(fs::exists(Folder("2_999_4")));
    EXPECT_EQ(mailer::OutboundSystemFolder(Outbound(), lines[2]), Outbound() + "/2_999_3\\NETMAIL");
    EXPECT_EQ(mailer::OutboundKinds(mailer::OutboundSystemFolder(Outbound(), lines[2])), "MAIL");
}

TEST_F(OutboundView, MailRowsAndTextOfAPacket)
{
    rawpkt::Message first;
    first.from = "Ivan Petrov";
    first.to = "All";
    first.subject = "\x8f\xe0\xa8\xa2\xa5\xe2";  // CP866 text, kept as bytes
    first.text = "\x01MSGID: 2:999/1.1 1\rLine one\r\xad\xa0\xe8\r";
    rawpkt::Message second;
    second.subject = "Two";
    second.text = "x";
    const std::string path = Folder("2_999_1") + "/0000aa01.pkt";
    fs::create_directories(Folder("2_999_1"));
    testsupport::WriteFileBytes(path, rawpkt::Packet({}, {first, second}));

    std::vector<std::string> rows;
    ASSERT_TRUE(mailer::ListPacketMails(path, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Field(rows[0], mailer::kRowFrom), "Ivan Petrov");
    EXPECT_EQ(Field(rows[0], mailer::kRowTo), "All");
    EXPECT_EQ(Field(rows[0], mailer::kRowSubject), first.subject);
    EXPECT_EQ(Field(rows[0], mailer::kRowDate), first.date);
    EXPECT_EQ(Field(rows[0], mailer::kRowMessageOffset), "58");
    // Fixed part and date (34), "All", "Ivan Petrov" and the subject with their NULs.
    EXPECT_EQ(Field(rows[0], mailer::kRowTextOffset), std::to_string(58 + 34 + 4 + 12 + 7));
    EXPECT_EQ(Field(rows[0], mailer::kRowLength), std::to_string(34 + 4 + 12 + 7 + first.text.size() + 1));
    EXPECT_EQ(Field(rows[1], mailer::kRowMessageOffset), std::to_string(58 + 34 + 4 + 12 + 7 + first.text.size() + 1));

    std::string text;
    ASSERT_TRUE(mailer::ReadMailViewText(path, rows[0], text));
    EXPECT_EQ(text, " MSGID: 2:999/1.1 1\r\nLine one\r\n\xad\xa0\xe8\r\n");
    EXPECT_FALSE(mailer::ReadMailViewText(Folder("2_999_1") + "/missing.pkt", rows[0], text));

    // A damaged packet gives the rows before the damage and says so.
    auto bytes = rawpkt::Packet({}, {first, second}, false);
    bytes.resize(bytes.size() - 20);
    testsupport::WriteFileBytes(path, bytes);
    EXPECT_FALSE(mailer::ListPacketMails(path, rows));
    EXPECT_EQ(rows.size(), 1u);
}

TEST(MailViewText, LongTextIsCutWhereALineEnds)
{
    std::string line(99, 'a');
    line += '\r';
    std::string long_text;
    while (long_text.size() < mailer::kMailViewBytes + 500)
        long_text += line;
    const std::string shown = mailer::MailViewText(std::string_view(long_text).substr(0, mailer::kMailViewBytes));
    // 0x20000 bytes hold 1310 whole lines and 72 bytes of the next one.
    EXPECT_EQ(shown.size(), 1310u * 101u);
    EXPECT_EQ(shown.substr(shown.size() - 2), "\r\n");
    // A text that ends within the buffer is shown to its NUL.
    EXPECT_EQ(mailer::MailViewText(std::string("ab\rc\0zz", 7)), "ab\r\nc");
}

TEST_F(OutboundView, DeletingTheSecondOfThreeMailsLeavesTheOtherTwoForCrashmail)
{
    const std::string path = WriteThreeMails(Folder("2_999_1"));
    const std::string before = testsupport::ReadFileText(path);
    std::vector<std::string> rows;
    ASSERT_TRUE(mailer::ListPacketMails(path, rows));
    ASSERT_EQ(rows.size(), 3u);
    const std::size_t offset = std::stoul(Field(rows[1], mailer::kRowMessageOffset));
    const std::size_t length = std::stoul(Field(rows[1], mailer::kRowLength));

    EXPECT_EQ(mailer::DeletePacketMail(path, rows[1], false), MailDeleteResult::Deleted);
    EXPECT_EQ(testsupport::ReadFileText(path), before.substr(0, offset) + before.substr(offset + length));
    EXPECT_EQ(Names(Folder("2_999_1")).size(), 1u);  // no temporary file left beside it
    ASSERT_TRUE(mailer::ListPacketMails(path, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Field(rows[1], mailer::kRowSubject), "Third");

    if (!testsupport::RequirePeer("crashmail"))
        return;
    const cmpeer::Station cm = cmpeer::MakeStation(m_dir / "cm", "2:999/1.0", {"NODE 2:999/1.1 \"\" \"\""});
    const auto r = testsupport::RunPeer({"crashmail", "SETTINGS", cm.prefs, "TOSSFILE", path, "NOSECURITY"}, cm.dir);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(cmpeer::MsgFiles(cm.Path("msg/bad")).empty()) << r.output;
    const auto nets = cmpeer::MsgFiles(cm.Path("msg/netmail"));
    ASSERT_EQ(nets.size(), 2u) << r.output;
    const cmpeer::MsgFile a = cmpeer::ReadMsg(nets[0]);
    const cmpeer::MsgFile b = cmpeer::ReadMsg(nets[1]);
    EXPECT_EQ(a.subject, "First");
    EXPECT_EQ(b.subject, "Third");
    EXPECT_EQ(b.from, "Point User");
    EXPECT_NE(a.text.find("This is the First mail\r"), std::string::npos) << a.text;
    EXPECT_NE(b.text.find("This is the Third mail\r"), std::string::npos) << b.text;
}

TEST_F(OutboundView, AFailedWriteLeavesTheOldPacketWhole)
{
    const std::string path = WriteThreeMails(Folder("2_999_1"));
    const std::string before = testsupport::ReadFileText(path);
    std::vector<std::string> rows;
    ASSERT_TRUE(mailer::ListPacketMails(path, rows));
    platform::win::SetFileWriteHook([](const std::string&) { return ENOSPC; });
    EXPECT_EQ(mailer::DeletePacketMail(path, rows[1], false), MailDeleteResult::WriteFailed);
    platform::win::SetFileWriteHook(nullptr);
    EXPECT_EQ(testsupport::ReadFileText(path), before);
    EXPECT_EQ(Names(Folder("2_999_1")).size(), 1u);

    // A row that does not lie within the packet changes nothing either.
    std::string bad = rows[1];
    bad = Field(bad, 0) + "\t\t\t\t" + std::to_string(before.size() - 10) + "\t0\t11";
    EXPECT_EQ(mailer::DeletePacketMail(path, bad, false), MailDeleteResult::BadRow);
    EXPECT_EQ(mailer::DeletePacketMail(path, "a\tb\tc\td\t10\t0\t5", false), MailDeleteResult::BadRow);
    EXPECT_EQ(testsupport::ReadFileText(path), before);
    EXPECT_EQ(mailer::DeletePacketMail(Folder("2_999_1") + "/gone.pkt", rows[1], false), MailDeleteResult::CannotOpen);
}

TEST_F(OutboundView, TheOnlyMailTakesThePacketWithItAndAWholeOutboundIsEmptied)
{
    const std::string path = Folder("2_999_1") + "/0000aa01.pkt";
    fs::create_directories(Folder("2_999_1"));
    testsupport::WriteFileBytes(path, rawpkt::Packet({}, {rawpkt::Message{}}));
    std::vector<std::string> rows;
    ASSERT_TRUE(mailer::ListPacketMails(path, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(mailer::DeletePacketMail(path, rows[0], true), MailDeleteResult::PacketDeleted);
    EXPECT_FALSE(fs::exists(path));

    Put(Folder("2_999_2") + "/xfer.fls");
    Put(Folder("2_999_2") + "/files.req");
    Put(Folder("2_999_2") + "/NETMAIL/0000aa02.pkt");
    mailer::DeleteOutboundFiles(Folder("2_999_2"));
    EXPECT_EQ(Names(Folder("2_999_2")), std::vector<std::string>{"NETMAIL"});  // files only
    EXPECT_TRUE(fs::exists(Folder("2_999_2") + "/NETMAIL/0000aa02.pkt"));
}

TEST_F(OutboundView, ABossBundleIsUnpackedForTheViewAndPackedAgainAtTheEnd)
{
    if (!testsupport::RequirePeer("zip") || !testsupport::RequirePeer("unzip"))
        return;
    testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() +
                                                       "\r\nOutboundPath=" + Outbound() +
                                                       "\r\nHideCmdWin=1\r\n[Tosser]\r\nEnableBuiltinArc=0\r\n"
                                                       "[Packers]\r\nZIP=ZIP;zip -q -j -m %f %p;unzip -o -j "
                                                       "%f -d %p;50;4B;;;;;;;;\r\n");
    core::LoadPackerTable(false);
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:999/1\t\t\t2:999/1.1\t\tZIP");
    core::SetBossList(bosses);

    const std::string folder = Folder("2_999_1");
    const std::string path = WriteThreeMails(folder);
    const std::string packet = testsupport::ReadFileText(path);
    ASSERT_EQ(mailer::RepackOutbound(folder), 1);
    auto names = Names(folder);
    ASSERT_EQ(names.size(), 1u) << ::testing::PrintToString(names);
    const std::string bundle = folder + "/" + names[0];
    const auto tested = testsupport::RunPeer({"unzip", "-t", bundle});
    EXPECT_EQ(tested.exit_code, 0) << tested.output;

    EXPECT_EQ(mailer::UnpackWaitingBundle(folder), 1);
    EXPECT_EQ(Names(folder), std::vector<std::string>{fs::path(path).filename().string()});
    EXPECT_EQ(testsupport::ReadFileText(path), packet);
    EXPECT_EQ(mailer::UnpackWaitingBundle(folder), -1);

    // A netmail folder and a system without a boss line stay unpacked.
    Put(folder + "/NETMAIL/0000aa02.pkt");
    EXPECT_EQ(mailer::RepackOutbound(folder + "/NETMAIL"), -1);
    Put(Folder("2_999_7") + "/0000aa03.pkt");
    EXPECT_EQ(mailer::RepackOutbound(Folder("2_999_7")), -1);
    EXPECT_TRUE(fs::exists(Folder("2_999_7") + "/0000aa03.pkt"));
}

}  // namespace
