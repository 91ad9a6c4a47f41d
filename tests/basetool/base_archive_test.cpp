// The backup and the restore of the message base: archives of a base of the station's own writing, checked by
// the real ZIP programs and restored byte for byte, and the ways a backup or a restore must leave the old files.
#include "basetool/base_backup.h"
#include "basetool/base_restore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "basetool/archive_progress_dlg.h"
#include "basetool/base_archive_commands.h"
#include "basetool/tool_program.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "platform/win/file.h"
#include "platform/win/path_names.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace basetool;
namespace fs = std::filesystem;
namespace pw = platform::win;
namespace ui = platform::ui;

using Tree = std::map<std::string, std::vector<std::uint8_t>>;

bool IsBaseFile(const std::string& name)
{
    const std::string ext = fs::path(name).extension().string();
    return ext == ".wwd" || ext == ".hdr" || ext == ".mes";
}

// The regular files of a folder (not below it); only the base's own files with base_only.
Tree ReadFolder(const std::string& dir, bool base_only = false)
{
    Tree t;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && (!base_only || IsBaseFile(e.path().filename().string())))
            t[e.path().filename().string()] = testsupport::ReadFileBytes(e.path().string());
    return t;
}

std::vector<std::uint8_t> NoiseBytes(std::size_t n, unsigned seed)
{
    std::vector<std::uint8_t> b(n);
    unsigned x = seed * 2654435761u + 1;
    for (auto& c : b) {
        x = x * 1103515245u + 12345u;
        c = static_cast<std::uint8_t>(x >> 16);
    }
    return b;
}

void ExpectPeersAccept(const std::string& zip)
{
    for (const std::vector<std::string>& argv :
         std::vector<std::vector<std::string>>{{"unzip", "-t", zip}, {"7z", "t", zip}, {"bsdtar", "-tf", zip}}) {
        ASSERT_TRUE(testsupport::RequirePeer(argv[0]));
        const testsupport::RunResult r = testsupport::RunPeer(argv);
        EXPECT_EQ(r.exit_code, 0) << argv[0] << ": " << r.output;
    }
}

// Writes a ZIP archive with python's zipfile: entries stored, in order; flip makes the last entry's first data
// byte wrong after its CRC was taken.
void PythonZip(const std::string& zip, const std::vector<std::pair<std::string, std::string>>& entries,
               bool flip = false)
{
    std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
    for (const auto& [name, data] : entries)
        script += "z.writestr(zipfile.ZipInfo(" + std::string("'") + name + "'), b'" + data + "')\n";
    script += "z.close()\n";
    if (flip) {
        script += "b = bytearray(open(sys.argv[1], 'rb').read())\n"
                  "z = zipfile.ZipFile(sys.argv[1])\ni = z.infolist()[-1]\n"
                  "at = i.header_offset + 30 + len(i.filename.encode())\nb[at] ^= 0x20\n"
                  "open(sys.argv[1], 'wb').write(b)\n";
    }
    const testsupport::RunResult r = testsupport::RunPeer({"python3", "-c", script, zip});
    ASSERT_EQ(r.exit_code, 0) << r.output;
}

std::vector<int> AllIndexes(const RestoreListing& l)
{
    std::vector<int> v;
    for (const RestoreEntry& e : l.entries)
        v.push_back(e.index);
    return v;
}

std::vector<std::string> TempFilesIn(const std::string& dir)
{
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp")
            v.push_back(e.path().filename().string());
    return v;
}

class BaseArchiveTest : public tooltest::ToolTest
{
protected:
    std::string Archive() const { return pw::SystemPath(BackupArchiveName(Base(), Today())); }
    BackupResult Backup(const ArchiveProgress& progress = {}) { return BackupBase(Base(), Today(), progress); }
};

TEST_F(BaseArchiveTest, ABackupOfTheStationsBasePassesThePeersHoldsBareNamesAndRestoresByteForByte)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 3);
    testsupport::WriteFileBytes(BasePath("notes.txt"), NoiseBytes(10, 1));  // no file of the base: left out
    const Tree base = ReadFolder(Base(), true);
    ASSERT_EQ(base.size(), 9u);
    std::vector<std::pair<ArchiveStep, std::string>> steps;
    const BackupResult r = Backup([&](ArchiveStep s, const std::string& e, int) {
        if (steps.empty() || steps.back() != std::make_pair(s, e))
            steps.emplace_back(s, e);
        return false;
    });
    ASSERT_TRUE(r.Made()) << r.cause;
    EXPECT_EQ(pw::PathLeaf(r.archive), ToolText("Архив базы на ") + ShortDateText(Today()) + ".zip");
    // The trailing blank and the missing separator give the same name.
    EXPECT_EQ(BackupArchiveName(Base() + "/ ", Today()), BackupArchiveName(Base(), Today()));
    ExpectPeersAccept(Archive());
    const testsupport::RunResult names = testsupport::RunPeer({"unzip", "-Z1", Archive()});
    std::vector<std::string> listed;
    std::string line;
    for (char c : names.output) {
        if (c == '\n') {
            listed.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    std::vector<std::string> expected;
    for (const char* ext : {".mes", ".hdr", ".wwd"})
        for (const auto& [name, bytes] : base)
            if (fs::path(name).extension() == ext)
                expected.push_back(name);
    EXPECT_EQ(listed, expected);
    // Files were added, then every entry tested.
    std::size_t added = 0, tested = 0;
    for (const auto& [s, e] : steps) {
        added += s == ArchiveStep::Add;
        tested += s == ArchiveStep::Other;
    }
    EXPECT_GT(added, 0u);
    EXPECT_EQ(tested, base.size());
    EXPECT_TRUE(TempFilesIn(Base()).empty());

    testsupport::TempDir empty;
    const RestoreListing listing = ListRestore(r.archive, empty.Str());
    ASSERT_TRUE(listing.ok) << listing.cause;
    for (const RestoreEntry& e : listing.entries) {
        EXPECT_EQ(e.kind, RestoreEntry::Kind::Base) << e.name;
        EXPECT_FALSE(e.exists);
    }
    const RestoreResult back = RestoreEntries(r.archive, empty.Str(), AllIndexes(listing), {}, {});
    ASSERT_TRUE(back.done) << back.cause;
    EXPECT_EQ(ReadFolder(empty.Str()), base);
}

TEST_F(BaseArchiveTest, ASecondBackupTheSameDayReplacesTheFirstAndAFolderWithoutABaseGivesAnEmptyArchive)
{
    testsupport::TempDir bare;
    const BackupResult none = BackupBase(bare.Str(), Today(), {});
    ASSERT_TRUE(none.Made()) << none.cause;
    const testsupport::RunResult empty = testsupport::RunPeer(
        {"python3", "-c",
         "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nprint(len(z.namelist()), z.testzip())",
         pw::SystemPath(none.archive)});
    EXPECT_EQ(empty.output, "0 None\n");

    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    ASSERT_TRUE(Backup().Made());
    testsupport::WriteFileBytes(BasePath("00000009.mes"), NoiseBytes(5000, 2));
    ASSERT_TRUE(Backup().Made());
    const testsupport::RunResult names = testsupport::RunPeer({"unzip", "-Z1", Archive()});
    EXPECT_NE(names.output.find("00000009.mes"), std::string::npos) << names.output;
    std::size_t zips = 0;
    for (const auto& e : fs::directory_iterator(Base()))
        zips += e.path().extension() == ".zip";
    EXPECT_EQ(zips, 1u);
}

// The ways a backup fails: each keeps the archive made before, names its cause, and leaves no file behind.
TEST_F(BaseArchiveTest, AFailedBackupKeepsTheOldArchiveAndNamesTheCause)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
    testsupport::WriteFileBytes(BasePath("00000002.mes"), NoiseBytes(300000, 3));
    ASSERT_TRUE(Backup().Made());
    const std::vector<std::uint8_t> old = testsupport::ReadFileBytes(Archive());
    testsupport::WriteFileBytes(BasePath("00000003.mes"), NoiseBytes(1000, 4));

    {
        SCOPED_TRACE("a file a child holds without sharing");
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pw::OpenMode mode;
            mode.access = pw::FileAccess::ReadWrite;
            mode.share = pw::FileShare::None;
            pw::File held;
            const char ok = held.Open(BasePath("00000003.mes"), mode) == pw::FileError::None ? 'H' : 'F';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(go[0], &c, 1);
            ::_exit(0);
        }
        char state = 0;
        ASSERT_EQ(::read(ready[0], &state, 1), 1);
        EXPECT_EQ(state, 'H');
        const BackupResult r = Backup();
        (void)!::write(go[1], "x", 1);
        ::waitpid(child, nullptr, 0);
        for (int fd : {ready[0], ready[1], go[0], go[1]})
            ::close(fd);
        EXPECT_EQ(r.outcome, BackupResult::Outcome::Failed);
        EXPECT_NE(r.cause.find("00000003.mes"), std::string::npos) << r.cause;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(Archive()), old);
    EXPECT_TRUE(TempFilesIn(Base()).empty());

    {
        SCOPED_TRACE("a file size limit");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const BackupResult r = Backup();
            ::_exit(r.outcome == BackupResult::Outcome::Failed && !r.cause.empty() ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(Archive()), old);
    EXPECT_TRUE(TempFilesIn(Base()).empty());

    {
        SCOPED_TRACE("the user's stop");
        for (const ArchiveStep at : {ArchiveStep::Add, ArchiveStep::Other}) {
            const BackupResult r = Backup([at](ArchiveStep s, const std::string&, int) { return s == at; });
            EXPECT_EQ(r.outcome, BackupResult::Outcome::Failed);
            EXPECT_EQ(r.cause, ToolText("Архивация прервана пользователем"));
        }
    }
    EXPECT_EQ(testsupport::ReadFileBytes(Archive()), old);
    EXPECT_TRUE(TempFilesIn(Base()).empty());

    const BackupResult missing = BackupBase(Base() + "/gone", Today(), {});
    EXPECT_EQ(missing.outcome, BackupResult::Outcome::NoFolder);
    EXPECT_FALSE(fs::exists(Base() + "/gone"));
}

TEST(RestoreKind, NamesOfTheBaseAreTakenOthersAskedAndPathsRefused)
{
    using K = RestoreEntry::Kind;
    const std::pair<const char*, K> cases[] = {
        {"areas.wwd", K::Base},
        {"AREAS.WWD", K::Base},
        {"00000002.mes", K::Base},
        {"00000012.HDR", K::Base},
        {"0000002.hdr", K::Other},
        {"0000000a.mes", K::Other},
        {"notes.txt", K::Other},
        {".wwd", K::Other},
        {"../x", K::Refused},
        {"..", K::Refused},
        {"sub/00000001.hdr", K::Refused},
        {"sub\\areas.wwd", K::Refused},
        {"/etc/passwd", K::Refused},
        {"c:areas.wwd", K::Refused},
        {"a\x01.mes", K::Refused},
        {"", K::Refused},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(RestoreKindOf(name), kind) << name;
}

TEST_F(BaseArchiveTest, RestoresOfStrangeArchivesWriteNothingOutsideAndADamagedEntryTouchesNoFile)
{
    testsupport::TempDir dir;
    const std::string target = dir / "base";
    fs::create_directory(target);
    testsupport::WriteFileText(target + "/areas.wwd", "old list");
    testsupport::WriteFileText(target + "/00000002.mes", "old text");

    const std::string strange = dir / "strange.zip";
    PythonZip(strange, {{"../x", "outside"}, {"notes.txt", "note"}, {"areas.wwd", "new list"}});
    const RestoreListing l = ListRestore(strange, target);
    ASSERT_TRUE(l.ok) << l.cause;
    ASSERT_EQ(l.entries.size(), 3u);
    EXPECT_EQ(l.entries[0].kind, RestoreEntry::Kind::Refused);
    EXPECT_EQ(l.entries[1].kind, RestoreEntry::Kind::Other);
    EXPECT_EQ(l.entries[2].kind, RestoreEntry::Kind::Base);
    EXPECT_TRUE(l.entries[2].exists);
    // A refused name given anyway ends the run before anything is written.
    const RestoreResult refused = RestoreEntries(strange, target, {0, 2}, {}, {});
    EXPECT_FALSE(refused.done);
    EXPECT_TRUE(refused.written.empty());
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_EQ(testsupport::ReadFileText(target + "/areas.wwd"), "old list");
    const RestoreResult taken = RestoreEntries(strange, target, {2}, {}, {});
    ASSERT_TRUE(taken.done) << taken.cause;
    EXPECT_EQ(testsupport::ReadFileText(target + "/areas.wwd"), "new list");
    EXPECT_FALSE(fs::exists(target + "/notes.txt"));
    // A refusal of the base guard writes nothing either.
    testsupport::WriteFileText(target + "/areas.wwd", "old list");
    const RestoreResult guarded = RestoreEntries(strange, target, {2}, {}, [](const std::string&) { return false; });
    EXPECT_FALSE(guarded.done);
    EXPECT_EQ(testsupport::ReadFileText(target + "/areas.wwd"), "old list");

    const std::string flipped = dir / "flipped.zip";
    PythonZip(flipped, {{"areas.wwd", "new list"}, {"00000002.mes", "new text"}}, true);
    const RestoreListing f = ListRestore(flipped, target);
    ASSERT_TRUE(f.ok) << f.cause;
    const RestoreResult bad = RestoreEntries(flipped, target, AllIndexes(f), {}, {});
    EXPECT_FALSE(bad.done);
    EXPECT_NE(bad.cause.find("00000002.mes"), std::string::npos) << bad.cause;
    EXPECT_TRUE(bad.written.empty());
    EXPECT_EQ(testsupport::ReadFileText(target + "/areas.wwd"), "old list");
    EXPECT_EQ(testsupport::ReadFileText(target + "/00000002.mes"), "old text");
    EXPECT_TRUE(TempFilesIn(target).empty());

    testsupport::WriteFileText(dir / "not.zip", "no archive at all");
    EXPECT_FALSE(ListRestore(dir / "not.zip", target).ok);
}

// The backup as the user runs it: the Cancel button pressed while the archive is made asks first; Yes stops the
// backup, the archive made before stays and the box names the stop, No lets the backup go on to its end.
TEST_F(BaseArchiveTest, TheBackupCommandStopsAtItsCancelOnlyWhenTheQuestionIsAnsweredYes)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
    ToolProgram program({}, Paths(), {});
    ASSERT_TRUE(Backup().Made());
    const std::vector<std::uint8_t> old = testsupport::ReadFileBytes(Archive());
    testsupport::WriteFileBytes(BasePath("00000009.mes"), NoiseBytes(5000, 5));
    auto press_cancel_while_adding = [](int answer) {
        ui::testing::DuringWork(ArchiveProgressDlg::kDialogKey, [answer](ui::Dialog& d) {
            if (d.Text(ArchiveProgressDlg::kFile).find(ToolText("Добавляется ")) != 0)
                return false;
            EXPECT_TRUE(d.IsVisible(ArchiveProgressDlg::kCancel));
            // Return off the buttons and Escape leave the window as it is.
            d.SetFocus(ArchiveProgressDlg::kFile);
            for (const int key : {ui::key::Return, ui::key::Escape})
                EXPECT_TRUE(d.KeyDown({key}));
            EXPECT_TRUE(d.IsWindowVisible());
            ui::testing::QueueBoxAnswer(answer);
            d.Click(ArchiveProgressDlg::kCancel);
            return true;
        });
    };

    press_cancel_while_adding(ui::kIdYes);
    EXPECT_FALSE(RunBaseBackup(program, Base(), nullptr));
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"ArchiveAbort", "BackupFailed"}));
    const std::vector<ui::testing::BoxCall> boxes = ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find(ToolText("Архивация прервана пользователем")), std::string::npos) << boxes[1].text;
    EXPECT_EQ(testsupport::ReadFileBytes(Archive()), old);
    EXPECT_TRUE(TempFilesIn(Base()).empty());

    ui::testing::ClearBoxLog();
    press_cancel_while_adding(ui::kIdNo);
    EXPECT_TRUE(RunBaseBackup(program, Base(), nullptr));
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ArchiveAbort"});
    const testsupport::RunResult names = testsupport::RunPeer({"unzip", "-Z1", Archive()});
    EXPECT_NE(names.output.find("00000009.mes"), std::string::npos) << names.output;
}

// The restore as the main window runs it: the questions, and the restored list loaded again from the disk.
TEST_F(BaseArchiveTest, TheRestoreCommandAsksOnceAndLoadsTheRestoredList)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 1);
    ToolProgram program({}, Paths(), {});
    ASSERT_EQ(program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
    program.Guard().Open(Base(), false);
    program.Guard().Hold();
    ASSERT_TRUE(Backup().Made());
    const std::string zip = Archive();
    fs::copy_file(zip, Base() + "/copy.zip");
    const int areas = program.Wwd().GetCount();
    const std::vector<std::uint8_t> text = testsupport::ReadFileBytes(BasePath("00000002.mes"));
    // The list in memory loses an area, and a text file on the disk changes.
    program.Wwd().DeleteRecord(areas - 1, false);
    testsupport::WriteFileText(BasePath("00000002.mes"), "changed");

    // No at the one question changes nothing.
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_FALSE(RunBaseRestore(program, Base() + "/copy.zip", nullptr));
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"RestoreReplace"});
    EXPECT_EQ(testsupport::ReadFileText(BasePath("00000002.mes")), "changed");
    EXPECT_EQ(program.Wwd().GetCount(), areas - 1);

    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_TRUE(RunBaseRestore(program, Base() + "/copy.zip", nullptr));
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"RestoreReplace", "RestoreReplace"}));
    EXPECT_EQ(testsupport::ReadFileBytes(BasePath("00000002.mes")), text);
    EXPECT_EQ(program.Wwd().GetCount(), areas);
    EXPECT_TRUE(program.Guard().Holds());
}

}  // namespace
