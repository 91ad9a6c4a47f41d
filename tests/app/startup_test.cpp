#include "app/point_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/address/node_lookup_service.h"
#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "core/setup/quick_setup_dlg.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/nodelist/nodelist_lookup_service.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using Setup = core::CQuickSetupDlg;

std::string BinDir()
{
    return testsupport::BinaryDir() + "/bin";
}

std::string TagAt(const std::vector<std::uint8_t>& list, std::size_t record)
{
    std::string tag;
    for (std::size_t i = record * 562 + 141; list[i] != 0; ++i)
        tag += static_cast<char>(list[i]);
    return tag;
}

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui::InitializeUi(ui::BackendKind::Headless));
        ui::testing::Reset();
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C", 1);
        m_start_directory = platform::win::GetCurrentDirectory();
        m_data = m_dir / "station";
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::win::GetCurrentDirectory(), m_start_directory);
        platform::ui::testing::Reset();
        core::SetNodeLookupService(nullptr);
    }

    static void AnswerQuickSetup()
    {
        ui::testing::ExpectDialog("IDD_QUICK_SETUP", [](ui::Dialog& d) {
            d.SetText(Setup::kFirstName, "Ivan");
            d.SetText(Setup::kSecondName, "Petrov");
            d.SetText(Setup::kSystemName, "Home Point");
            d.SetText(Setup::kBossSystemName, "Boss Station");
            d.SetText(Setup::kBossSysop, "Pavel Sidorov");
            d.SetText(Setup::kBossAddress, "2:5020/1");
            d.SetText(Setup::kBossPhone, "7-495-1234567");
            d.SetText(Setup::kPoint, "42");
            d.SendNotify(Setup::kPoint, ui::Notify::KillFocus);
            d.SetText(Setup::kPassword, "secret");
            d.Click(ui::kIdOk);
        });
    }

    // Runs start-up with the arguments; the main window only notes that it ran and ends as its exit path does.
    bool Start(std::vector<std::string> arguments, const std::function<void()>& while_running = {})
    {
        bool ran = false;
        app::CPointApp application(std::move(arguments), BinDir(), [&](const std::vector<std::string>&) {
            ran = true;
            EXPECT_EQ(platform::win::GetCurrentDirectory(), m_data);
            if (while_running)
                while_running();
            core::DbCloseAreas();
            core::DbCloseAreaFiles();
            return 1;
        });
        EXPECT_FALSE(application.InitInstance());
        EXPECT_EQ(platform::win::GetCurrentDirectory(), m_start_directory);
        EXPECT_EQ(application.ExitInstance(), 0);
        return ran;
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir m_dir;
    std::string m_data;
    std::string m_start_directory;
};

TEST_F(StartupTest, FirstStartInAnEmptyFolderSetsUpTheStation)
{
    AnswerQuickSetup();
    // The address code finds systems through the nodelist while the station runs.
    ASSERT_TRUE(Start({"-d", m_data}, [] { EXPECT_EQ(&core::NodeLookup(), &mailproc::NodelistLookupService()); }));
    EXPECT_TRUE(ui::testing::Failures().empty());
    EXPECT_TRUE(BoxTexts().empty());

    struct stat st
    {
    };
    ASSERT_EQ(stat((m_data + "/vesk.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds the session password
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Bosses, "Boss0", ""),
              "Boss Station;2:5020/1;7-495-1234567;Pavel Sidorov;2:5020/1.42;secret;PKZIP;echolist.txt;"
              "allfiles.zip;allfiles.fls;newfiles.zip;newfiles.fls;AreaFix;secret;0;FileFix;secret;0;secret;*;0;0;0;0");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Common, "BasePath", ""), m_data);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Common, "Initialization", "<missing>"), "<missing>");
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Common, "LeftToolbar", 0), 1);
    EXPECT_EQ(fs::file_size(m_data + "/modem.cfg"), 968u);
    for (const char* folder : {"Util", "Outbound", "Nodelist", "Msgbase", "Inbound", "Multimed", "Ticbasic"})
        EXPECT_TRUE(fs::is_directory(m_data + "/" + folder)) << folder;
    // The shipped catalog and language file are there for the user to edit.
    EXPECT_TRUE(fs::exists(m_data + "/VeskMsg.def"));
    EXPECT_TRUE(fs::exists(m_data + "/lang.def"));

    const auto list = testsupport::ReadFileBytes(m_data + "/Msgbase/areas.wwd");
    ASSERT_EQ(list.size(), 2 * 562u);
    EXPECT_EQ(TagAt(list, 0), "NETMAIL");
    EXPECT_EQ(TagAt(list, 1), "LOCALMAIL");
    EXPECT_TRUE(fs::exists(m_data + "/Msgbase/00000000.hdr"));
    EXPECT_TRUE(fs::is_directory(m_data + "/Msgbase/areaswwd.bck"));
}

TEST_F(StartupTest, LaterStartsSkipTheQuickSetupUnlessAsked)
{
    AnswerQuickSetup();
    ASSERT_TRUE(Start({"-d", m_data}));
    const auto list = testsupport::ReadFileBytes(m_data + "/Msgbase/areas.wwd");

    // A script path holding "-d" inside a word does not move the data directory.
    ASSERT_TRUE(Start({"-s", m_dir / "work-dir/x.vks", "-d", m_data, "nosplash"}));
    EXPECT_TRUE(ui::testing::Failures().empty());
    // The list was copied aside before it was opened.
    EXPECT_EQ(testsupport::ReadFileBytes(m_data + "/Msgbase/areaswwd.bck/areass.wwd"), list);

    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [](ui::Dialog& d) { d.Click(ui::kIdCancel); });
    EXPECT_FALSE(Start({"-d", m_data, "-init"}));
    EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);

    core::ProfileWriteInt(core::ProfileSection::Common, "Initialization", 1, false);
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [](ui::Dialog& d) { d.Click(ui::kIdCancel); });
    EXPECT_FALSE(Start({"-d", m_data}));
    EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
    EXPECT_TRUE(ui::testing::Failures().empty());
}

TEST_F(StartupTest, CancelledQuickSetupEndsStartUp)
{
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [](ui::Dialog& d) { d.Click(ui::kIdCancel); });
    EXPECT_FALSE(Start({"-d", m_data}));
    EXPECT_TRUE(fs::exists(m_data + "/vesk.ini"));
    EXPECT_FALSE(fs::exists(m_data + "/Msgbase"));
    EXPECT_FALSE(fs::exists(m_data + "/modem.cfg"));
}

TEST_F(StartupTest, UnreachableProfileEndsWithItsMessage)
{
    testsupport::WriteFileText(m_dir / "file", "a file, not a folder");
    m_data = m_dir / "file/station";
    EXPECT_FALSE(Start({"-d", m_data}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot access Vesk configuration file!"});
}

TEST_F(StartupTest, ArchiveLibrariesAreLoadedForTheRunAndFreedAtExit)
{
    AnswerQuickSetup();
    bool loaded = false;
    app::CPointApp* running = nullptr;
    app::CPointApp application({"-d", m_data}, BinDir(), [&](const std::vector<std::string>&) {
        loaded = mailproc::ArchiveLibraryLoaded();
        EXPECT_TRUE(running->Libraries().IsLoaded(app::ArchiveLibrary::Trelbox));
        // The outside libraries are not part of this build: missing, they change nothing.
        EXPECT_FALSE(running->Libraries().IsLoaded(app::ArchiveLibrary::UnRar));
        EXPECT_FALSE(running->Libraries().IsLoaded(app::ArchiveLibrary::Cabinet));
        EXPECT_FALSE(running->Libraries().IsLoaded(app::ArchiveLibrary::UnAce));
        core::DbCloseAreas();
        core::DbCloseAreaFiles();
        return 1;
    });
    running = &application;
    EXPECT_FALSE(application.InitInstance());
    EXPECT_TRUE(loaded);
    EXPECT_EQ(application.ExitInstance(), 0);
    EXPECT_FALSE(mailproc::ArchiveLibraryLoaded());
}

TEST_F(StartupTest, SecondProcessOnTheSameBaseEndsWhileTheFirstRuns)
{
    const std::string probe = BinDir() + "/vesk_startup_probe";
    AnswerQuickSetup();
    ASSERT_TRUE(Start({"-d", m_data}, [&] {
        const auto second = testsupport::RunPeer({probe, "-d", m_data});
        EXPECT_EQ(second.exit_code, 0) << second.output;
        EXPECT_EQ(second.output, "BOX: Vesk already is running\n");
        // The first one goes on with its base.
        int count = 0;
        EXPECT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(core::DbOpenAreaFiles(1), core::AREADB_OK);
    }));
    // Once the first has ended, the next start gets through to its main window.
    const auto later = testsupport::RunPeer({probe, "-d", m_data});
    EXPECT_EQ(later.output, "MAIN WINDOW\n");
}

// The first area renumbered and its old files gone: the marker is made anew, so the second start still sees
// the first; a new area may take the marker's empty file, which then goes on telling the same.
TEST_F(StartupTest, InUseMarkerOutlivesTheFirstAreasNumber)
{
    const std::string probe = BinDir() + "/vesk_startup_probe";
    AnswerQuickSetup();
    ASSERT_TRUE(Start({"-d", m_data}, [] {
        const core::AreaEdit renumber{"00000000", [](core::AreaRecord& r) { r.base_name.Set("00000007"); }};
        EXPECT_EQ(core::DbApplyAreaEdits({&renumber, 1}), core::AREADB_OK);
    }));
    fs::remove(m_data + "/Msgbase/00000000.hdr");
    fs::remove(m_data + "/Msgbase/00000000.mes");
    ASSERT_TRUE(Start({"-d", m_data}, [&] {
        const auto second = testsupport::RunPeer({probe, "-d", m_data});
        EXPECT_EQ(second.output, "BOX: Vesk already is running\n");
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle("NEW.ECHO", index, true, nullptr), core::AREADB_OK);
        core::AreaRecord added;
        ASSERT_EQ(core::DbGetAreaByIndex(index, added), core::AREADB_OK);
        EXPECT_EQ(added.base_name.Get(), "00000000");
        EXPECT_EQ(testsupport::RunPeer({probe, "-d", m_data}).output, "BOX: Vesk already is running\n");
    }));
    EXPECT_EQ(fs::file_size(m_data + "/Msgbase/00000000.hdr"), 0u);
}

}  // namespace
