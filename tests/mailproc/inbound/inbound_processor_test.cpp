// The inbound post-processing: the user's batch, multimedia packets, the bosses' regular files, nodelists,
// empty files, and a run beside a tosser that unpacks into the same inbound.
#include "mailproc/inbound/inbound_processor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "core/config/config_list.h"
#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "mailproc/bundles/external_packer.h"
#include "mailproc/inbound/nodediff_pending.h"
#include "mailproc/tosser/tosser_run.h"
#include "platform/win/sync.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PostProcessing : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        UseDefaultPackers();
        ASSERT_TRUE(testsupport::RequirePeer("zip"));
        fs::create_directories(m_dir / "src");
    }
    void TearDown() override
    {
        mailproc::SetExternalProgramTimeoutMs(mailproc::kPackerTimeoutMs);
        StationTest::TearDown();
    }
    // A ZIP in the inbound of files written into src.
    void ZipInto(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::vector<std::string> argv = {"zip", "-q", "-j", InboundFile(name)};
        for (const auto& [file, text] : files) {
            testsupport::WriteFileText(m_dir / ("src/" + file), text);
            argv.push_back(m_dir / ("src/" + file));
        }
        const auto run = testsupport::RunPeer(argv);
        ASSERT_EQ(run.exit_code, 0) << run.output;
    }
    void Batch(const std::string& script) { testsupport::WriteFileText(m_dir / "checkin.bat", script); }
    void Nodelists(const std::vector<std::string>& lines)
    {
        core::CConfigList list;
        for (const std::string& line : lines)
            list.AddTail(line);
        ASSERT_EQ(list.SaveList("nodelist.cfg", 0), 1);
    }
};

TEST_F(PostProcessing, TheBatchRunsInTheBaseFolderAndItsFailuresAreLogged)
{
    // A missing batch is not reported.
    EXPECT_EQ(mailproc::InboundProcessor(), 1);
    EXPECT_FALSE(MailerSaid("checkin.bat"));
    EXPECT_TRUE(fs::is_directory(Util()));

    struct Case
    {
        const char* what;
        const char* script;
        const char* error;  // nullptr: none
    };
    const Case cases[] = {
        {"exit 0", "echo ran > ran.txt\nexit 0\n", nullptr},
        {"exit 1", "echo ran > ran.txt\nexit 1\n", "Error executing inbound-batch: ret=0 error=1 !"},
        {"past the time-out", "echo ran > ran.txt\nexec sleep 30\n", "Error executing inbound-batch: ret=0 error=0 !"},
    };
    mailproc::SetExternalProgramTimeoutMs(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(m_dir / "ran.txt");
        Batch(c.script);
        EXPECT_EQ(mailproc::InboundProcessor(), 1);
        EXPECT_TRUE(fs::exists(m_dir / "ran.txt"));
        EXPECT_TRUE(MailerSaid("Executing " + (m_dir / "checkin.bat")));
        if (c.error)
            EXPECT_TRUE(MailerSaid(c.error));
        else
            EXPECT_FALSE(MailerSaid("Error executing inbound-batch"));
    }
    EXPECT_TRUE(Shown("E_PRTIMOUT", "/bin/sh " + (m_dir / "checkin.bat")));
}

TEST_F(PostProcessing, NoBatchRunsWhenTheInboundIsTheBaseFolder)
{
    WriteProfile("Common", "InboundPath", m_dir.Str());
    core::LoadBasePaths(m_dir.Str());
    Batch("echo ran > ran.txt\n");
    EXPECT_EQ(mailproc::InboundProcessor(), 1);
    EXPECT_FALSE(fs::exists(m_dir / "ran.txt"));
    EXPECT_TRUE(MailerSaid("Not executing " + (m_dir / "checkin.bat")));
}

TEST_F(PostProcessing, MultimediaPacketsAreUnpackedAndRenamed)
{
    ZipInto("vmmp0001.zip", {{"picture.gif", "GIF89a"}});
    testsupport::WriteFileText(InboundFile("$mmp0001.zip"), "an older one");
    testsupport::WriteFileText(InboundFile("VMMP0002.BIN"), "no archive");
    SetBosses({{"Boss", "2:5020/1"}});  // no fields 7 to 11: only the multimedia step
    EXPECT_EQ(mailproc::InboundProcessor(), 1);
    EXPECT_EQ(testsupport::ReadFileText(Multimed() + "/picture.gif"), "GIF89a");
    EXPECT_FALSE(fs::exists(InboundFile("vmmp0001.zip")));
    EXPECT_NE(testsupport::ReadFileText(InboundFile("$mmp0001.zip")), "an older one");
    EXPECT_TRUE(MailerSaid("unpacking MM-Packet " + InboundFile("vmmp0001.zip")));
    EXPECT_TRUE(MailerSaid("MM-Packet renamed to " + InboundFile("$mmp0001.zip")));
    // One that cannot be unpacked stays, with its messages.
    EXPECT_TRUE(fs::exists(InboundFile("VMMP0002.BIN")));
    EXPECT_TRUE(Shown("E_UNKNOWNPACKER", InboundFile("VMMP0002.BIN")));
    EXPECT_TRUE(Shown("E_EXTFAD", InboundFile("VMMP0002.BIN")));
    EXPECT_TRUE(fs::is_empty(Util()));
}

TEST_F(PostProcessing, TheBossesFilesGoToTheUtilityFolder)
{
    testsupport::WriteFileText(InboundFile("util.txt"), "utility");                // field 7
    ZipInto("UTILS.ZIP", {{"tool.exe", "tool"}, {"FILES.LST", "the file list"}});  // field 8, 9
    testsupport::WriteFileText(InboundFile("more.zip"), "not really an archive");  // field 10
    testsupport::WriteFileText(InboundFile("NEWFILES.TXT"), "new files");          // field 11
    testsupport::WriteFileText(InboundFile("unrelated.txt"), "stays");
    SetBosses({{"Boss", "2:5020/1", "", "", "2:5020/1.42", "", "", "UTIL.TXT", "utils.zip", "FILES.LST", "more.zip",
                "NEWFILES.TXT"}});
    EXPECT_EQ(mailproc::InboundProcessor(), 1);
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/util.txt"), "utility");
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/tool.exe"), "tool");
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/2_5020_1.filelist"), "the file list");
    EXPECT_FALSE(fs::exists(Util() + "/FILES.LST"));
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/more.zip"), "not really an archive");
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/2_5020_1.newflist"), "new files");
    EXPECT_FALSE(fs::exists(Util() + "/NEWFILES.TXT"));
    for (const char* gone : {"util.txt", "UTILS.ZIP", "more.zip", "NEWFILES.TXT"})
        EXPECT_FALSE(fs::exists(InboundFile(gone))) << gone;
    EXPECT_TRUE(fs::exists(InboundFile("unrelated.txt")));
    EXPECT_TRUE(MailerSaid("Found UTIL.TXT, moving to UTIL-path"));
}

TEST_F(PostProcessing, NodelistsAreMovedOrUnpacked)
{
    Nodelists({"Zone 2\tNODELIST\tNODEDIFF\t2\t0", "Points\tpoints\t\t0\t1"});
    testsupport::WriteFileText(InboundFile("NODELIST.123"), ";A plain nodelist\r\n");
    testsupport::WriteFileText(m_dir / "Nodelist/NODELIST.123", "the old one");
    ZipInto("POINTS.Z24", {{"POINTS.024", ";A packed pointlist\r\n"}});
    EXPECT_EQ(mailproc::InboundProcessor(), 1);
    EXPECT_EQ(testsupport::ReadFileText(Nodelist() + "/NODELIST.123"), ";A plain nodelist\r\n");
    EXPECT_EQ(testsupport::ReadFileText(Nodelist() + "/POINTS.024"), ";A packed pointlist\r\n");
    EXPECT_FALSE(fs::exists(InboundFile("NODELIST.123")));
    EXPECT_FALSE(fs::exists(InboundFile("POINTS.Z24")));
    EXPECT_TRUE(MailerSaid("Found NODELIST.123, moving to NODELIST folder"));
    EXPECT_TRUE(MailerSaid("Found nodelist, unpacking to NODELIST folder"));
}

TEST_F(PostProcessing, EmptyFilesGoOthersStay)
{
    testsupport::WriteFileText(InboundFile("empty.pkt"), "");
    testsupport::WriteFileText(InboundFile("0000FFFF.PKT"), "a packet");
    fs::create_directories(InboundFile("TEMP"));
    EXPECT_EQ(mailproc::InboundProcessor(), 1);
    EXPECT_FALSE(fs::exists(InboundFile("empty.pkt")));
    EXPECT_TRUE(fs::exists(InboundFile("0000FFFF.PKT")));
    EXPECT_TRUE(fs::is_directory(InboundFile("TEMP")));
}

TEST_F(PostProcessing, ANodediffInTheInboundIsPending)
{
    Nodelists({"Zone 2\tNODELIST\tNODEDIFF\t2\t0", "Points\tPOINTS\t\t0\t1"});
    EXPECT_EQ(mailproc::AnyNodediffPending(), 0);
    fs::create_directories(InboundFile("NODEDIFF.DIR"));
    testsupport::WriteFileText(InboundFile("POINTS.Z24"), "a list, no diff");
    EXPECT_EQ(mailproc::AnyNodediffPending(), 0);
    testsupport::WriteFileText(InboundFile("nodediff.a24"), "a diff");
    EXPECT_EQ(mailproc::AnyNodediffPending(), 1);
}

// The tosser's unpacker is held inside its run (it waits on a FIFO) while the post-processing starts on another
// thread: the post-processing waits for the inbound, and afterwards every mail is in its area.
TEST_F(PostProcessing, ARunBesideTheTosserWaitsForItsUnpackingAndLosesNothing)
{
    ASSERT_TRUE(testsupport::RequirePeer("crashwrite"));
    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    fs::create_directories(m_dir / "pkt");
    testsupport::WriteFileText(m_dir / "body.txt", "Hello from the boss\n");
    const auto run = testsupport::RunPeer({"crashwrite", "DIR", m_dir / "pkt", "FROMNAME", "Boss", "FROMADDR",
                                           "2:5020/1", "PKTTOADDR", "2:5020/1.42", "TONAME", "All", "SUBJECT", "Hi",
                                           "AREA", "TEST.ECHO", "TEXT", m_dir / "body.txt"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::vector<std::string> argv = {"zip", "-q", "-j", InboundFile("0000FE01.SU1")};
    for (const auto& e : fs::directory_iterator(m_dir / "pkt"))
        argv.push_back(e.path().string());
    ASSERT_EQ(testsupport::RunPeer(argv).exit_code, 0);
    // An empty file the post-processing will delete, and the unpacker that waits for the test.
    testsupport::WriteFileText(InboundFile("empty.bin"), "");
    const std::string ready = m_dir / "ready", go = m_dir / "go";
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    testsupport::WriteFileText(m_dir / "unpack.sh",
                               "unzip -o -j \"$1\" -d \"$2\" >/dev/null || exit 1\necho > \"$3\"\nread x < \"$4\"\n");
    WriteProfile("Packers", "ZIP",
                 "ZIP;zip -j %f %p;sh " + (m_dir / "unpack.sh") + " %f %p " + ready + " " + go + ";50;4B");
    core::LoadPackerTable(false);

    platform::win::JobMutex mutex;
    std::thread tosser([&mutex] { mailproc::RunTosser(mutex); });
    {
        std::ifstream wait_for_unpacker(ready);  // opens once the unpacker writes
        std::string line;
        std::getline(wait_for_unpacker, line);
    }
    auto post = std::async(std::launch::async, [] { return mailproc::InboundProcessor(); });
    // The post-processing cannot get the inbound while the tosser unpacks (a correct run waits here for ever).
    EXPECT_EQ(post.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_TRUE(fs::exists(InboundFile("empty.bin")));
    {
        std::ofstream release(go);
        release << "go\n";
    }
    tosser.join();
    EXPECT_EQ(post.get(), 1);
    EXPECT_EQ(Mails("TEST.ECHO").size(), 1u);
    EXPECT_FALSE(fs::exists(InboundFile("empty.bin")));
    EXPECT_FALSE(fs::exists(InboundFile("0000FE01.SU1")));
}

}  // namespace
