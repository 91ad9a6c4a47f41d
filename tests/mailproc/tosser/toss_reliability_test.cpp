// What a failed write, a crash and the record of stored mails do to a toss: a full disk at any write of a toss
// ends the run with one message and changes no file of the inbound, and the next toss stores every mail once;
// the record skips only the stored mails of its own packet; a run syncs only the files it wrote.

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_batch.h"
#include "mailproc/tosser/toss_record.h"
#include "mailproc/tosser/tosser_run.h"
#include "platform/win/file.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/mailproc/tosser/toss_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;
using tossfix::TossTest;

rawpkt::Message Echo(const std::string& area, const std::string& subject, const std::string& to = "All")
{
    rawpkt::Message m;
    m.to = to;
    m.subject = subject;
    m.text = "AREA:" + area + "\rBody of " + subject + "\r";
    return m;
}

class TossReliability : public TossTest
{
protected:
    void TearDown() override
    {
        pw::SetFileWriteHook({});
        pw::SetFileSyncHook({});
        TossTest::TearDown();
    }

    // An empty base with its fixed areas and an inbound of two packets: echomail into an area that exists and
    // into new ones, a mail to the user (copied to LOCALMAIL), a netmail.
    void FreshStation()
    {
        core::DbCloseAreas();
        fs::remove_all(Base());
        fs::remove_all(Inbound());
        fs::create_directories(Base());
        fs::create_directories(Inbound());
        ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
        ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle("OLD.ECHO", index, true, nullptr), core::AREADB_OK);
        rawpkt::Message net;
        net.to = "Point User";
        net.subject = "netmail";
        net.text = "A netmail\r";
        testsupport::WriteFileBytes(
            InboundFile("0000000a.pkt"),
            rawpkt::Packet(rawpkt::Header{}, {Echo("OLD.ECHO", "old 1"), Echo("NEW.ONE", "new 1"), net,
                                              Echo("NEW.TWO", "to me", "Point User")}));
        testsupport::WriteFileBytes(
            InboundFile("0000000b.pkt"),
            rawpkt::Packet(rawpkt::Header{}, {Echo("NEW.ONE", "new 2"), Echo("OLD.ECHO", "old 2")}));
        m_messages.clear();
        m_window.clear();
    }

    std::map<std::string, std::vector<std::uint8_t>> InboundFiles() const
    {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& name : InboundNames())
            files[name] = testsupport::ReadFileBytes(InboundFile(name));
        return files;
    }

    std::vector<std::string> Subjects(const std::string& tag) const
    {
        std::vector<std::string> out;
        for (const auto& m : Mails(tag))
            out.push_back(m.header.subject.Get());
        return out;
    }

    void ExpectEveryMailOnce()
    {
        EXPECT_EQ(Subjects("OLD.ECHO"), (std::vector<std::string>{"old 1", "old 2"}));
        EXPECT_EQ(Subjects("NEW.ONE"), (std::vector<std::string>{"new 1", "new 2"}));
        EXPECT_EQ(Subjects("NEW.TWO"), std::vector<std::string>{"to me"});
        EXPECT_EQ(Subjects("LOCALMAIL"), std::vector<std::string>{"to me"});
        EXPECT_EQ(Subjects("NETMAIL"), std::vector<std::string>{"netmail"});
        EXPECT_TRUE(InboundNames().empty());
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(0, r), core::AREADB_OK);
        EXPECT_EQ(r.tag.Get(), "NETMAIL");
        ASSERT_EQ(core::DbGetAreaByIndex(1, r), core::AREADB_OK);
        EXPECT_EQ(r.tag.Get(), "LOCALMAIL");
    }
};

TEST_F(TossReliability, FullDiskAtAnyWriteEndsTheRunAndLosesOrDoublesNothing)
{
    for (int fail_at = 1;; ++fail_at) {
        SCOPED_TRACE(fail_at);
        FreshStation();
        const auto inbound = InboundFiles();
        int writes = 0;
        pw::SetFileWriteHook([&](const std::string&) { return ++writes == fail_at ? ENOSPC : 0; });
        const bool whole = mailproc::TossInbound();
        pw::SetFileWriteHook({});
        if (whole) {
            // Only a write that nothing depends on failed (a backup of the list, the traffic log).
            ExpectEveryMailOnce();
            if (writes < fail_at)
                break;
            continue;
        }
        // One message, nothing in NETMAIL for want of room, and the inbound as it was.
        EXPECT_EQ(m_messages, std::vector<std::string>{"E_APPMFAILED"});
        EXPECT_TRUE(HasLine("tossing stops, the packets stay in the inbound"));
        for (const auto& m : Mails("NETMAIL"))
            EXPECT_EQ(m.header.subject.Get(), "netmail");
        EXPECT_EQ(InboundFiles(), inbound);
        // With room again, a new start tosses everything once.
        core::DbCloseAreas();
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
        EXPECT_TRUE(mailproc::TossInbound());
        ExpectEveryMailOnce();
    }
}

TEST_F(TossReliability, RecordSkipsTheStoredMailsOfItsOwnPacketOnly)
{
    struct Case
    {
        const char* name;
        std::uint32_t handled;
        bool complete;
        bool other_bytes;  // the record names a packet of that name and size with other contents
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"two stored", 2, false, false, {"m3", "m4"}},
        {"all stored", 4, true, false, {}},
        {"none stored", 0, false, false, {"m1", "m2", "m3", "m4"}},
        {"another packet", 2, false, true, {"m1", "m2", "m3", "m4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStation();
        fs::remove(InboundFile("0000000a.pkt"));
        fs::remove(InboundFile("0000000b.pkt"));
        const std::string path = InboundFile("0000000c.pkt");
        const std::vector<rawpkt::Message> messages = {Echo("SKIP.ECHO", "m1"), Echo("SKIP.ECHO", "m2"),
                                                       Echo("SKIP.ECHO", "m3"), Echo("SKIP.ECHO", "m4")};
        testsupport::WriteFileBytes(path, rawpkt::Packet(rawpkt::Header{}, messages));
        mailproc::PacketProgress p;
        ASSERT_TRUE(mailproc::IdentifyPacket(path, p));
        p.handled = c.handled;
        p.complete = c.complete;
        if (c.other_bytes)
            p.head_crc ^= 1;
        core::MailBatch batch;
        ASSERT_EQ(batch.Commit(mailproc::EncodeTossRecord({p})), core::AREADB_OK);

        EXPECT_TRUE(mailproc::TossInbound());
        EXPECT_EQ(Subjects("SKIP.ECHO"), c.want);
        EXPECT_TRUE(InboundNames().empty());
        // Once the packet is gone, the record no longer names it.
        EXPECT_TRUE(mailproc::DecodeTossRecord(core::DbBatchOwnerRecord()).empty());
    }
}

TEST_F(TossReliability, ARunSyncsOnlyTheFilesItWrote)
{
    FreshStation();
    fs::remove(InboundFile("0000000b.pkt"));
    EXPECT_TRUE(mailproc::TossInbound());
    int old_echo = core::DbFindArea("OLD.ECHO"), new_one = core::DbFindArea("NEW.ONE");
    ASSERT_GE(old_echo, 0);
    ASSERT_GE(new_one, 0);
    core::AreaRecord old_record, new_record;
    ASSERT_EQ(core::DbGetAreaByIndex(old_echo, old_record), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaByIndex(new_one, new_record), core::AREADB_OK);

    std::multiset<std::string> synced;
    pw::SetFileSyncHook([&](const std::string& path) {
        synced.insert(fs::path(path).filename().string());
        return 0;
    });
    testsupport::WriteFileBytes(InboundFile("0000000d.pkt"),
                                rawpkt::Packet(rawpkt::Header{}, {Echo("NEW.ONE", "new 3")}));
    EXPECT_TRUE(mailproc::TossInbound());
    const std::string new_base = new_record.base_name.Get(), old_base = old_record.base_name.Get();
    EXPECT_EQ(synced.count(new_base + ".hdr"), 1u);
    EXPECT_EQ(synced.count(new_base + ".mes"), 1u);
    EXPECT_EQ(synced.count(old_base + ".hdr"), 0u);  // written by the first run only
    EXPECT_EQ(synced.count(old_base + ".mes"), 0u);
    EXPECT_EQ(synced.count("00000000.hdr"), 0u);
}

}  // namespace
