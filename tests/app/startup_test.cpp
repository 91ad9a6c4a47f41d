#include "app/point_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/address/node_lookup_service.h"
#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/dialogs/language_setting.h"
#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "core/setup/quick_setup_dlg.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/nodelist/nodelist_lookup_service.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "reader/reading/mail_view.h"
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
        platform::win::SetCodePages(platform::win::DefaultCodePages());
        EXPECT_EQ(platform::win::GetCurrentDirectory(), m_start_directory);
        platform::ui::testing::Reset();
        core::SetNodeLookupService(nullptr);
    }

    // The quick setup answered in the language of the combo's item, the names typed as the window layer hands
    // them over: in the ANSI page in use once the language is chosen.
    static void AnswerQuickSetupIn(int language_item, const std::string& system_name_utf8)
    {
        ui::testing::ExpectDialog("IDD_QUICK_SETUP", [=](ui::Dialog& d) {
            d.SelectItem(Setup::kLanguage, language_item);
            const auto typed = [](const std::string& utf8) {
                return platform::win::FromUtf8(utf8, platform::win::CurrentCodePages().ansi);
            };
            d.SetText(Setup::kFirstName, "Ivan");
            d.SetText(Setup::kSecondName, "Petrov");
            d.SetText(Setup::kSystemName, typed(system_name_utf8));
            d.SetText(Setup::kBossSystemName, "Boss Station");
            d.SetText(Setup::kBossSysop, "Pavel Sidorov");
            d.SetText(Setup::kBossAddress, "2:5020/1");
            d.SetText(Setup::kBossPhone, "7-495-1234567");
            d.SetText(Setup::kPoint, "2:5020/1.42");
            d.Click(ui::kIdOk);
        });
    }

    // A new process on a desktop of the locale: it starts with the locale's pages.
    static void NewProcessOn(const char* locale)
    {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", locale, 1);
        platform::win::SetCodePages(platform::win::DefaultCodePages());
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
        m_exit_code = application.ExitInstance();
        if (ran) {
            EXPECT_EQ(m_exit_code, 0);
        }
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
    int m_exit_code = -1;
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
    EXPECT_EQ(m_exit_code, 0);  // the user's choice, no failure
    EXPECT_TRUE(fs::exists(m_data + "/vesk.ini"));
    EXPECT_FALSE(fs::exists(m_data + "/Msgbase"));
    EXPECT_FALSE(fs::exists(m_data + "/modem.cfg"));
}

TEST_F(StartupTest, UnreachableProfileEndsWithItsMessage)
{
    testsupport::WriteFileText(m_dir / "file", "a file, not a folder");
    m_data = m_dir / "file/station";
    EXPECT_FALSE(Start({"-d", m_data}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot access Vesk configuration file!\n" + m_data + "/vesk.ini"});
    EXPECT_EQ(m_exit_code, app::CPointApp::kExitRefused);
}

TEST_F(StartupTest, ArchiveLibrariesAreLoadedForTheRunAndFreedAtExit)
{
    AnswerQuickSetup();
    bool loaded = false;
    app::CPointApp* running = nullptr;
    app::CPointApp application({"-d", m_data}, BinDir(), [&](const std::vector<std::string>&) {
        loaded = mailproc::ArchiveLibraryLoaded();
        EXPECT_TRUE(running->Libraries().IsLoaded(app::ArchiveLibrary::Trelbox));
        // The outside libraries land beside the program, where the start-up finds them.
        EXPECT_TRUE(running->Libraries().IsLoaded(app::ArchiveLibrary::UnRar));
        EXPECT_TRUE(running->Libraries().IsLoaded(app::ArchiveLibrary::Cabinet));
        EXPECT_TRUE(running->Libraries().IsLoaded(app::ArchiveLibrary::UnAce));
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
        EXPECT_EQ(second.exit_code, app::CPointApp::kExitRefused) << second.output;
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

namespace {

bool Same(platform::win::CodePagePair a, platform::win::CodePagePair b)
{
    return a.oem == b.oem && a.ansi == b.ansi;
}

std::string Utf8(const std::string& ansi)
{
    return platform::win::ToUtf8(ansi, platform::win::CurrentCodePages().ansi);
}

// A station keeps the code pages of its language whatever the desktop's locale: its name, the catalog's texts
// and an echo mail in CP866 come out as they were written, at the first start and at every later one.
TEST_F(StartupTest, StationKeepsTheCodePagesOfItsLanguageUnderAnyLocale)
{
    using platform::win::CodePage;
    struct Case
    {
        const char* locale;
        int language_item;
        const char* system_name;
        platform::win::CodePagePair want;
        const char* notice;  // E_BASESFA in the station's language
    };
    const Case cases[] = {
        {"C.UTF-8", 0, "Домашний поинт", {CodePage::Cp866, CodePage::Cp1251}, "Базовый каталог не может быть пустым."},
        {"en_US.UTF-8",
         0,
         "Домашний поинт",
         {CodePage::Cp866, CodePage::Cp1251},
         "Базовый каталог не может быть пустым."},
        {"ru_RU.UTF-8",
         2,
         "Müllers Punkt",
         {CodePage::Cp437, CodePage::Cp1252},
         "Der Basisordner darf nicht leer sein."},
    };
    const std::string echo_text = platform::win::FromUtf8("Привет, Иван!\rКак дела?\r", CodePage::Cp866);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        m_data = m_dir / (std::string("station-") + c.locale);
        NewProcessOn(c.locale);
        AnswerQuickSetupIn(c.language_item, c.system_name);
        ASSERT_TRUE(Start({"-d", m_data}, [&] { EXPECT_TRUE(Same(platform::win::CurrentCodePages(), c.want)); }));

        NewProcessOn(c.locale);
        ASSERT_TRUE(Start({"-d", m_data}, [&] {
            EXPECT_TRUE(Same(platform::win::CurrentCodePages(), c.want));
            EXPECT_EQ(Utf8(core::ProfileGetString(core::ProfileSection::Common, "SystemName", "")), c.system_name);
            core::LoadLanguageSetting();
            std::string key, text;
            ASSERT_TRUE(core::BuildMessageText("E_BASESFA", {}, key, text));
            EXPECT_EQ(Utf8(text), c.notice);
            core::CConfigList lines;
            reader::BuildDisplayLines(echo_text, false, lines);
            ASSERT_GE(lines.GetCount(), 2);
            if (c.want.ansi == CodePage::Cp1251) {
                EXPECT_EQ(Utf8(lines.GetAt(0)), "Привет, Иван!");
                EXPECT_EQ(Utf8(lines.GetAt(1)), "Как дела?");
            }
        }));
        EXPECT_TRUE(ui::testing::Failures().empty());
    }
}

// A data folder whose name the station's ANSI page cannot spell ends start-up with a message naming it and a
// non-zero status, and nothing is made anywhere; a Russian station in such a folder starts there.
TEST_F(StartupTest, DataFolderThePagesCannotSpellIsRefused)
{
    const std::string probe = BinDir() + "/vesk_startup_probe";
    const std::string post = m_dir / "Почта";  // UTF-8, as a shell hands it over
    const std::vector<std::string> western_desktop = {"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "LANG=C.UTF-8"};
    auto run = [&](const std::string& data) {
        std::vector<std::string> argv = western_desktop;
        argv.insert(argv.end(), {probe, "-d", data});
        return testsupport::RunPeer(argv, m_dir.Str());
    };
    const auto refused = run(post);
    EXPECT_EQ(refused.exit_code, app::CPointApp::kExitRefused);
    EXPECT_EQ(refused.output, "BOX: The folder \"" + post +
                                  "\" (data folder) cannot be used: its name has characters that the station's code "
                                  "page CP1252 cannot hold.\n");
    EXPECT_TRUE(fs::is_empty(m_dir.Path()));
    for (const auto& entry : fs::directory_iterator(BinDir()))
        EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();

    // The same folder holding a Russian station: its profile is read before any name is spelt.
    fs::create_directory(post);
    const std::string profile = "[Common]\r\nLanguage=Russian\r\nOemCodePage=866\r\nAnsiCodePage=1251\r\n"
                                "MsgBasePath=" +
                                platform::win::FromUtf8(post + "/Msgbase", platform::win::CodePage::Cp1251) + "\r\n";
    testsupport::WriteFileText(post + "/vesk.ini", profile);
    const auto started = run(post);
    EXPECT_EQ(started.exit_code, 0) << started.output;
    EXPECT_EQ(started.output, "MAIN WINDOW\n");
    EXPECT_TRUE(fs::exists(post + "/Msgbase/areas.wwd"));
}

// A folder setting that lost its characters (written under other pages) is refused the same way.
TEST_F(StartupTest, FolderSettingThePagesCannotSpellIsRefused)
{
    AnswerQuickSetup();
    ASSERT_TRUE(Start({"-d", m_data}));
    const std::string lost = m_dir / "?????";
    core::ProfileWriteString(core::ProfileSection::Common, "InboundPath", lost, false);
    EXPECT_FALSE(Start({"-d", m_data}));
    EXPECT_EQ(m_exit_code, app::CPointApp::kExitRefused);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The folder \"" + lost +
                                                   "\" (InboundPath) cannot be used: its name has characters that "
                                                   "the station's code page CP1252 cannot hold."});
    EXPECT_FALSE(fs::exists(lost));
}

}  // namespace
