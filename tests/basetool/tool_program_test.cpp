#include "basetool/tool_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "basetool/base_backup.h"
#include "basetool/file_associations.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_time.h"
#include "basetool/vmf_record.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "platform/win/path_names.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"

namespace {

using namespace basetool;
namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace pw = platform::win;

class ToolProgramTest : public tooltest::ToolTest
{
protected:
    // Windows that note what they were asked for; the main window runs the test's code.
    ToolWindows Recording(std::function<void(ToolProgram&)> in_main = {}, bool backup_made = true)
    {
        ToolWindows w;
        w.main_window = [this, in_main](ToolProgram& p) {
            m_calls.push_back("main");
            if (in_main)
                in_main(p);
        };
        w.zvmf_editor = [this](ToolProgram&, const std::string& f) { m_calls.push_back("zvmf:" + f); };
        w.header_editor = [this](ToolProgram& p, const std::string& f) {
            m_calls.push_back("header:" + f);
            m_held_in_editor = p.Guard().Holds();
        };
        w.backup = [this, backup_made](ToolProgram&, const std::string& f) {
            m_calls.push_back("backup:" + f);
            return backup_made;
        };
        return w;
    }

    int Run(std::vector<std::string> args, ToolWindows windows)
    {
        ToolProgram program(std::move(args), Paths(), std::move(windows));
        return program.Run();
    }

    void WriteIni(const std::string& text)
    {
        fs::create_directories(Paths().config_folder);
        testsupport::WriteFileText(IniFile(), text);
    }
    // A settings file of this version that names the list to load.
    void WriteCurrentIni(const std::string& lastedit)
    {
        WriteIni("[Version]\nNumber=" + GetExeVersion() +
                 "\n[Registry]\nWasAssotiated=1\n[Main]\nLastedit=" + lastedit + "\n");
    }

    std::string Crudini(const std::string& section, const std::string& key) const
    {
        const auto r = testsupport::RunPeer({"crudini", "--get", IniFile(), section, key});
        return r.exit_code == 0 ? r.output.substr(0, r.output.find('\n')) : "(missing)";
    }

    // Every file of the base, with its bytes.
    std::map<std::string, std::vector<std::uint8_t>> BaseFiles() const
    {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& e : fs::recursive_directory_iterator(Base()))
            if (e.is_regular_file())
                files[e.path().string()] = testsupport::ReadFileBytes(e.path().string());
        return files;
    }

    std::string ListFile() const { return BasePath("areas.wwd"); }
    bool AssociationsWritten() const { return fs::exists(Paths().data_home + "/" + kDesktopEntryFile); }

    std::vector<std::string> m_calls;
    bool m_held_in_editor = false;
};

TEST_F(ToolProgramTest, AFirstStartWritesTheDefaultsAndRegistersTheFileTypes)
{
    for (const char* peer : {"crudini", "desktop-file-validate", "xdg-mime", "update-mime-database", "gio"})
        if (!testsupport::RequirePeer(peer))
            return;
    EXPECT_EQ(Run({}, Recording([](ToolProgram& p) {
                      EXPECT_FALSE(p.Wwd().Loaded());  // no list at the default place
                      EXPECT_FALSE(p.StartupDone());
                      EXPECT_FALSE(p.Guard().Holds());
                  })),
              ToolProgram::kExitOk);
    EXPECT_EQ(m_calls, std::vector<std::string>{"main"});
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
    EXPECT_EQ(Crudini("Version", "Number"), GetExeVersion());
    EXPECT_EQ(Crudini("Registry", "WasAssotiated"), "1");
    EXPECT_EQ(Crudini("Main", "lastedit"), Paths().home + "/vesk/msgbase/areas.wwd");
    EXPECT_EQ(Crudini("msglistviewFont", "Name"), "Courier New");
    EXPECT_FALSE(fs::exists(Paths().temp_folder + "/vesktool.tempbuf"));  // the buffer goes at the close

    const std::string entry = Paths().data_home + "/" + kDesktopEntryFile;
    const auto valid = testsupport::RunPeer({"desktop-file-validate", entry});
    EXPECT_EQ(valid.exit_code, 0) << valid.output;
    EXPECT_EQ(valid.output, "");
    EXPECT_NE(testsupport::ReadFileText(entry).find("\nExec=vesktool %f\n"), std::string::npos);
    const std::pair<const char*, const char*> types[] = {{"areas.WWD", "application/x-vesk-area-list"},
                                                         {"00000002.hdr", "application/x-vesk-headers"},
                                                         {"00000002.Mes", "application/x-vesk-message-base"},
                                                         {"export.zvmf", "application/x-vesktool-zvmf"}};
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        const std::string file = m_dir / name;
        testsupport::WriteFileText(file, "x");
        const auto r = testsupport::RunPeer({"env", "XDG_DATA_HOME=" + Paths().data_home, "XDG_CURRENT_DESKTOP=GNOME",
                                             "xdg-mime", "query", "filetype", file});
        EXPECT_EQ(r.output, std::string(type) + "\n");
    }
}

TEST_F(ToolProgramTest, TheLastEditedListIsLoadedAndItsBaseHeld)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
    WriteCurrentIni(ListFile());
    EXPECT_EQ(Run({}, Recording([&](ToolProgram& p) {
                      EXPECT_TRUE(p.StartupDone());
                      EXPECT_TRUE(p.Wwd().Loaded());
                      EXPECT_EQ(p.Wwd().GetCount(), 4);
                      EXPECT_EQ(p.CurrentListPath(), ListFile());
                      EXPECT_TRUE(p.Guard().Holds());
                      // A station started now finds its base in use and stops.
                      EXPECT_EQ(StationStart(), "BOX: Vesk already is running\n");
                  })),
              ToolProgram::kExitOk);
    EXPECT_EQ(m_calls, std::vector<std::string>{"main"});
    EXPECT_FALSE(AssociationsWritten());  // registered before, and not asked again
    EXPECT_EQ(Crudini("Main", "lastedit"), ListFile());
    EXPECT_NE(StationStart(), "BOX: Vesk already is running\n");
}

TEST_F(ToolProgramTest, AQuotedAreaListWithBlanksInItsNameIsLoaded)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    const std::string folder = m_dir / "My Base";
    fs::copy(Base(), folder, fs::copy_options::recursive);
    WriteCurrentIni(ListFile());
    const std::string list = folder + "/areas.wwd";
    EXPECT_EQ(Run({"\"" + list + "\""}, Recording([&](ToolProgram& p) {
                      EXPECT_EQ(p.Wwd().GetFileName(), list);
                      EXPECT_EQ(p.CurrentListPath(), list);
                      EXPECT_EQ(p.Guard().Folder(), folder);
                      EXPECT_TRUE(p.Guard().Holds());
                  })),
              ToolProgram::kExitOk);
    EXPECT_EQ(Crudini("Main", "lastedit"), list);
    EXPECT_EQ(Crudini("Main", "path2base"), folder + "/");
}

TEST_F(ToolProgramTest, FilesForTheEditorsEndTheProgramWithTheirWindow)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    WriteCurrentIni(ListFile());
    const std::string archive = m_dir / "export.ZVMF";
    struct Case
    {
        std::vector<std::string> args;
        std::string call;
        bool held;
    };
    const Case cases[] = {
        {{BasePath("00000002.hdr")}, "header:" + BasePath("00000002.hdr"), true},
        {{BasePath("00000002.MES")}, "header:" + BasePath("00000002.MES"), true},
        {{archive}, "zvmf:" + archive, false},
        {{"-zvmf"}, "zvmf:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        m_calls.clear();
        m_held_in_editor = false;
        EXPECT_EQ(Run(c.args, Recording()), ToolProgram::kExitOk);
        EXPECT_EQ(m_calls, std::vector<std::string>{c.call});
        EXPECT_EQ(m_held_in_editor, c.held);
    }
    EXPECT_EQ(Crudini("Main", "lastedit"), ListFile());  // settings written at each end
}

TEST_F(ToolProgramTest, TheArchiveSwitch)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    WriteCurrentIni(ListFile());
    EXPECT_EQ(Run({"-ARCHIVE", m_dir / "missing"}, Recording()), ToolProgram::kExitFailed);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ArchivePathUnknown"});
    for (const bool made : {true, false}) {
        m_calls.clear();
        EXPECT_EQ(Run({"-archive", Base()}, Recording({}, made)),
                  made ? ToolProgram::kExitOk : ToolProgram::kExitFailed);
        EXPECT_EQ(m_calls, std::vector<std::string>{"backup:" + Base()});
    }
}

TEST_F(ToolProgramTest, TheFileTypesAreWrittenAgainOnlyWhenAsked)
{
    WriteCurrentIni(ListFile());
    EXPECT_EQ(Run({ListFile()}, Recording()), ToolProgram::kExitOk);
    EXPECT_FALSE(AssociationsWritten());
    EXPECT_EQ(Run({ListFile(), "-registry"}, Recording()), ToolProgram::kExitOk);
    EXPECT_TRUE(AssociationsWritten());
}

TEST_F(ToolProgramTest, SettingsOfAnotherVersionGiveWayToTheDefaults)
{
    if (!testsupport::RequirePeer("crudini"))
        return;
    WriteIni("[Version]\nNumber=0.9\n[Registry]\nWasAssotiated=1\n[Main]\npath2export=/old\n[form1]\ntop=5\n");
    EXPECT_EQ(Run({}, Recording()), ToolProgram::kExitOk);
    EXPECT_EQ(Crudini("Version", "Number"), GetExeVersion());
    EXPECT_EQ(Crudini("Main", "path2export"), Paths().home + "/vesk");
    EXPECT_EQ(Crudini("form1", "top"), "(missing)");
    EXPECT_TRUE(AssociationsWritten());  // the registration was forgotten with the old file
}

// A running station found: No ends the program before anything is changed (not even the settings of an older
// version); Yes goes on, and every change of the base is refused.
TEST_F(ToolProgramTest, ARunningStation)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 2);
    const std::string old_ini = "[Version]\nNumber=0.9\n[Main]\npath2export=/old\n";
    WriteIni(old_ini);
    const auto files = BaseFiles();
    tooltest::HeldBase station(Base());
    ASSERT_TRUE(station.Held());

    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_EQ(Run({ListFile()}, Recording()), ToolProgram::kExitFailed);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"VeskRunning"});
    EXPECT_EQ(ui::testing::BoxLog()[0].style, ui::kMbIconStop | ui::kMbYesNo | ui::kMbDefButton2);
    EXPECT_EQ(testsupport::ReadFileText(IniFile()), old_ini);
    EXPECT_FALSE(AssociationsWritten());
    EXPECT_EQ(BaseFiles(), files);

    ui::testing::ClearBoxLog();
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // go on
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // save at the close
    EXPECT_EQ(Run({ListFile()}, Recording([](ToolProgram& p) {
                      EXPECT_TRUE(p.Wwd().Loaded());
                      EXPECT_FALSE(p.Guard().Holds());
                      p.Wwd().SelectRecord(2);
                      p.Wwd().SetDescription("changed");
                      EXPECT_EQ(p.Wwd().SaveToFile(p.CurrentListPath()), TWWD::SaveResult::Failed);
                  })),
              ToolProgram::kExitOk);
    EXPECT_EQ(tooltest::ShownBoxes(),
              (std::vector<std::string>{"VeskRunning", "BaseInUse", "SaveBeforeExit", "BaseInUse"}));
    EXPECT_EQ(BaseFiles(), files);
}

TEST_F(ToolProgramTest, TheCloseAsksToSaveAChangedList)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    const auto before = Bytes("areas.wwd");
    for (const int answer : {ui::kIdNo, ui::kIdYes}) {
        SCOPED_TRACE(answer);
        WriteCurrentIni(ListFile());
        ui::testing::ClearBoxLog();
        ui::testing::QueueBoxAnswer(answer);
        EXPECT_EQ(Run({}, Recording([](ToolProgram& p) {
                          p.Wwd().SelectRecord(2);
                          p.Wwd().SetDescription("changed");
                      })),
                  ToolProgram::kExitOk);
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"SaveBeforeExit"});
        EXPECT_EQ(Bytes("areas.wwd") == before, answer == ui::kIdNo);
    }
    // Nothing changed: no question.
    ui::testing::ClearBoxLog();
    EXPECT_EQ(Run({}, Recording()), ToolProgram::kExitOk);
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
}

TEST_F(ToolProgramTest, MailsLeftInTheBufferAreThereForTheMainWindow)
{
    WriteCurrentIni(ListFile());
    VmfHeader v{};
    fs::create_directories(Paths().temp_folder);
    testsupport::WriteFileBytes(Paths().temp_folder + "/vesktool.tempbuf",
                                std::vector<std::uint8_t>(v.begin(), v.end()));
    EXPECT_EQ(Run({}, Recording([](ToolProgram& p) { EXPECT_EQ(p.Buffer().GetCount(), 1); })), ToolProgram::kExitOk);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"BufferLeftOver"});
}

// Every window of the program is there; a program given none (a test's) still starts and ends.
TEST_F(ToolProgramTest, TheProgramHasEveryWindowAndRunsWithoutThem)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    WriteCurrentIni(ListFile());
    EXPECT_EQ(Run({}, ToolWindows{}), ToolProgram::kExitOk);
    EXPECT_EQ(Run({"-ZVMF"}, ToolWindows{}), ToolProgram::kExitOk);
    const ToolWindows w = ProgramWindows();
    EXPECT_TRUE(w.main_window && w.zvmf_editor && w.header_editor && w.backup);
}

TEST_F(ToolProgramTest, ArchiveOnTheCommandLineBacksUpTheBaseAndEndsWithoutAWindow)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    WriteCurrentIni(ListFile());
    EXPECT_EQ(Run({"-ARCHIVE", Base()}, ProgramWindows()), ToolProgram::kExitOk);
    const std::string zip = pw::SystemPath(BackupArchiveName(Base(), Today()));
    ASSERT_TRUE(fs::exists(zip));
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
    const testsupport::RunResult t = testsupport::RunPeer({"unzip", "-t", zip});
    EXPECT_EQ(t.exit_code, 0) << t.output;
}

}  // namespace
