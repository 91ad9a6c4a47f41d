// The zipper and the zip kit: archives they create, entries from streams, extraction that keeps the files
// already there when an entry is bad and keeps every file inside the base folder, saves that fail without
// harming the old archive, passwords, tests of entries, and the browser's properties and meter.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "basetool/ziplib/meter.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/zdecoder.h"
#include "basetool/ziplib/zip_kit.h"
#include "platform/ui/recording_painter.h"
#include "platform/win/file.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/basetool/ziplib/ziplib_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace basetool::ziplib;
using namespace ziplibtest;
namespace fs = std::filesystem;
namespace pw = platform::win;

namespace {

archivetest::ZipTestEntry Stored(const std::string& name, const std::string& text)
{
    archivetest::ZipTestEntry e;
    e.name = name;
    e.plain.assign(text.begin(), text.end());
    e.packed = e.plain;
    return e;
}

struct Failure
{
    std::string name;
    TQbProcessType type;
    TQbErrorClass error_class;
    std::int32_t code;
};

// A kit that records its entries' failures.
class RecordingKit : public TQbZipKit
{
public:
    RecordingKit()
    {
        OnProcessItemFailure = [this](TObject*, TQbArchiveItem* item, TQbProcessType type, TQbErrorClass c,
                                      std::int32_t code) {
            failures.push_back({item->GetFileName(), type, c, code});
        };
    }
    std::vector<Failure> failures;
};

// Every file below a folder (names relative to it), for "nothing else was written".
std::set<std::string> Listing(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(e.path(), dir).generic_string());
    return names;
}

class WriteHook
{
public:
    explicit WriteHook(std::function<int(const std::string&)> hook) { pw::SetFileWriteHook(std::move(hook)); }
    ~WriteHook() { pw::SetFileWriteHook(nullptr); }
};

}  // namespace

TEST(ZipKit, ANewNameIsAnEmptyArchiveAndAStreamOfNoBytesAnEntryOfNoBytes)
{
    testsupport::TempDir dir;
    TQbZipKit kit;
    int changes = 0;
    kit.OnChange = [&](TObject*) { ++changes; };
    kit.SetFileName(dir / "z.zip");
    EXPECT_EQ(changes, 1);
    TMemoryStream empty;
    kit.AddFromStream("empty.dat", empty);
    EXPECT_EQ(changes, 2);
    kit.CloseArchive();
    const auto fields = archive_test::ReadFields(dir / "z.zip");
    ASSERT_TRUE(fields.ok) << fields.error;
    ASSERT_EQ(fields.entries.size(), 1u);
    EXPECT_EQ(fields.entries[0].file_size, 0u);
    EXPECT_TRUE(fields.entries[0].method == 0 || fields.entries[0].method == 8);
    RunOk({"unzip", "-tq", dir / "z.zip"});
    // Operations without an archive are refused.
    EXPECT_THROW(kit.AddFromStream("x", empty), EQbNoArchive);
    EXPECT_THROW(kit.ExtractFiles("*.*"), EQbNoArchive);
}

TEST(ZipKit, ExtractToStreamOfANameNotStoredLeavesTheStream)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "a.zip", archivetest::WriteTestZip({Stored("base.vmf", "records")}));
    TQbZipKit kit;
    kit.SetFileName(dir / "a.zip");
    TMemoryStream stream;
    stream.WriteBuffer("keep", 4);
    EXPECT_TRUE(kit.ExtractToStream("descript.txt", stream));
    EXPECT_EQ(stream.Bytes(), archive_test::Text("keep"));
    TMemoryStream out;
    EXPECT_TRUE(kit.ExtractToStream("BASE.VMF", out));
    EXPECT_EQ(out.Bytes(), archive_test::Text("records"));
    kit.CloseArchive();
}

TEST(ZipKit, NamesThatWouldLeaveTheBaseFolderWriteNothing)
{
    testsupport::TempDir dir;
    const std::vector<std::string> bad = {"../x", "/etc/x",    "C:\\x", "a\\..\\..\\x",     "a/./b",
                                          "a//b", "tab\tname", "..",    "\\\\srv\\share\\x"};
    std::vector<archivetest::ZipTestEntry> entries;
    for (const std::string& name : bad)
        entries.push_back(Stored(name, "evil"));
    entries.push_back(Stored("sub/ok.txt", "fine"));
    testsupport::WriteFileBytes(dir / "evil.zip", archivetest::WriteTestZip(entries));
    fs::create_directories(dir / "box/base");
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "paths restored" : "bare names");
        RecordingKit kit;
        kit.SetBaseDirectory(dir / "box/base");
        kit.SetExtractOptions(restore
                                  ? TQbExtractOptions{TQbExtractOption::eoCreateDirs, TQbExtractOption::eoRestorePath}
                                  : TQbExtractOptions{});
        kit.SetFileName(dir / "evil.zip");
        EXPECT_EQ(kit.ExtractFiles("*.*"), static_cast<std::int32_t>(bad.size()));
        kit.CloseArchive();
        // Such a name is refused even when only its last part would be used.
        if (restore)
            EXPECT_EQ(Listing(dir / "box"), (std::set<std::string>{"base", "base/sub", "base/sub/ok.txt"}));
        else
            EXPECT_EQ(Listing(dir / "box"),
                      (std::set<std::string>{"base", "base/sub", "base/sub/ok.txt", "base/ok.txt"}));
        for (const Failure& f : kit.failures)
            EXPECT_EQ(f.type, TQbProcessType::ptExtract) << f.name;
    }
}

TEST(ZipKit, ALinkOnTheWayIsNotFollowed)
{
    testsupport::TempDir dir;
    fs::create_directories(dir / "base");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", dir / "base/link");
    testsupport::WriteFileBytes(dir / "l.zip", archivetest::WriteTestZip({Stored("link/x.txt", "evil")}));
    RecordingKit kit;
    kit.SetBaseDirectory(dir / "base");
    kit.SetExtractOptions({TQbExtractOption::eoCreateDirs, TQbExtractOption::eoRestorePath});
    kit.SetFileName(dir / "l.zip");
    EXPECT_EQ(kit.ExtractFiles("*.*"), 1);
    kit.CloseArchive();
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
}

TEST(ZipKit, ABadEntryKeepsTheFileAlreadyThere)
{
    testsupport::TempDir dir;
    const Bytes text = archive_test::MailText(30000, 4);
    TQbZipKit maker;
    ZipFolder(maker, dir / "good.zip", dir / "src", {{"a.mes", text}});
    const Bytes good = testsupport::ReadFileBytes(dir / "good.zip");
    // The central record of the only entry starts after its local record; its CRC lies 16 bytes into it.
    const auto central = std::search(good.begin(), good.end(), std::begin("PK\x01\x02"), std::end("PK\x01\x02") - 1);
    ASSERT_NE(central, good.end());
    const std::size_t crc_at = static_cast<std::size_t>(central - good.begin()) + 16;
    const std::size_t size_at = crc_at + 8;

    struct Case
    {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::int32_t code;
    };
    const Case cases[] = {
        {"a flipped CRC", [&](Bytes& z) { z[crc_at] ^= 1; }, 23},
        {"a size smaller than the data inflates to", [&](Bytes& z) { z[size_at + 1] = 0; }, 20},
        {"a version needed above 2.0", [&](Bytes& z) { z[crc_at - 10] = 21; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        c.damage(bad);
        testsupport::WriteFileBytes(dir / "bad.zip", bad);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        testsupport::WriteFileText(dir / "out/a.mes", "the old file");
        RecordingKit kit;
        kit.SetBaseDirectory(dir / "out");
        kit.SetFileName(dir / "bad.zip");
        EXPECT_EQ(kit.ExtractFiles("*.*"), 1);
        kit.CloseArchive();
        ASSERT_EQ(kit.failures.size(), 1u);
        EXPECT_EQ(kit.failures[0].error_class, TQbErrorClass::ecLibrary);
        EXPECT_EQ(kit.failures[0].code, c.code);
        EXPECT_EQ(testsupport::ReadFileText(dir / "out/a.mes"), "the old file");
        EXPECT_EQ(Listing(dir / "out"), (std::set<std::string>{"a.mes"})) << "a temporary file was left";
        // The archive the kit let go is as it was.
        EXPECT_EQ(testsupport::ReadFileBytes(dir / "bad.zip"), bad);
    }
}

TEST(ZipKit, AFolderThatIsMissingIsMadeOnlyWhenAsked)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "d.zip", archivetest::WriteTestZip({Stored("deep/er/f.txt", "f")}));
    fs::create_directories(dir / "out");
    RecordingKit kit;
    kit.SetBaseDirectory(dir / "out");
    kit.SetExtractOptions({TQbExtractOption::eoRestorePath});
    kit.SetFileName(dir / "d.zip");
    EXPECT_EQ(kit.ExtractFiles("*.*"), 1);
    ASSERT_EQ(kit.failures.size(), 1u);
    EXPECT_EQ(kit.failures[0].code, 19);
    EXPECT_TRUE(fs::is_empty(dir / "out"));
    kit.SetExtractOptions({TQbExtractOption::eoRestorePath, TQbExtractOption::eoCreateDirs});
    EXPECT_EQ(kit.ExtractFiles("*.*"), 0);
    EXPECT_EQ(testsupport::ReadFileText(dir / "out/deep/er/f.txt"), "f");
    kit.CloseArchive();
}

TEST(ZipKit, ASaveThatFailsKeepsTheOldArchiveAndSaysSo)
{
    testsupport::TempDir dir;
    TQbZipKit maker;
    ZipFolder(maker, dir / "base.zip", dir / "src", {{"a.txt", archive_test::MailText(20000, 5)}});
    const Bytes old = testsupport::ReadFileBytes(dir / "base.zip");
    archive_test::WriteFiles(
        dir / "src", {{"big.bin", archive_test::RandomBytes(300000, 6)}, {"gone.txt", archive_test::Text("gone")}});
    struct Case
    {
        const char* what;
        std::function<void(RecordingKit&)> arm;
        std::function<void(TQbZipKit&)> close;
    };
    const Case cases[] = {
        {"a full disk",
         [&](RecordingKit&) {
             pw::SetFileWriteHook([&](const std::string& path) {
                 return path.rfind(dir.Str(), 0) == 0 && fs::path(path).filename().string().rfind("VMS", 0) == 0
                            ? ENOSPC
                            : 0;
             });
         },
         [](TQbZipKit& kit) { EXPECT_THROW(kit.CloseArchive(), EInOutError); }},
        {"a cancel",
         [&](RecordingKit& kit) {
             kit.OnArchiveItemProgress = [](TObject*, TQbArchiveItem*, std::uint8_t, bool& abort) { abort = true; };
         },
         [](TQbZipKit& kit) { EXPECT_THROW(kit.CloseArchive(), EQbUserAbort); }},
        {"an entry whose file went away", [&](RecordingKit&) { fs::remove(dir / "src/gone.txt"); },
         [](TQbZipKit& kit) { EXPECT_THROW(kit.CloseArchive(), EFOpenError); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        archive_test::WriteFiles(dir / "src", {{"gone.txt", archive_test::Text("gone")}});
        RecordingKit kit;
        SetUpKit(kit, dir / "src");
        kit.SetFileName(dir / "base.zip");
        kit.AddFiles("*.*", 0);
        c.arm(kit);
        c.close(kit);
        pw::SetFileWriteHook(nullptr);
        EXPECT_EQ(kit.Archive(), nullptr);
        EXPECT_EQ(testsupport::ReadFileBytes(dir / "base.zip"), old);
        for (const auto& name : Listing(dir.Str()))
            EXPECT_EQ(fs::path(name).filename().string().rfind("VMS", 0), std::string::npos) << name << " was left";
    }
    // Leaving a failed entry out is an option: the rest is written, and the failure is told.
    archive_test::WriteFiles(dir / "src", {{"gone.txt", archive_test::Text("gone")}});
    RecordingKit kit;
    SetUpKit(kit, dir / "src");
    kit.SetFileName(dir / "base.zip");
    kit.AddFiles("*.*", 0);
    kit.ZipArchive()->DropFailedEntries = true;
    fs::remove(dir / "src/gone.txt");
    kit.CloseArchive();
    // a.txt is in the archive already (a duplicate, code 7); gone.txt could not be opened.
    ASSERT_EQ(kit.failures.size(), 2u);
    EXPECT_EQ(kit.failures[0].name, "a.txt");
    EXPECT_EQ(kit.failures[0].code, 7);
    EXPECT_EQ(kit.failures[1].name, "gone.txt");
    EXPECT_EQ(kit.failures[1].type, TQbProcessType::ptAdd);
    EXPECT_EQ(kit.failures[1].error_class, TQbErrorClass::ecFileOpenError);
    const Files back = UnzipWithKit(dir / "base.zip", dir / "back");
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(back.count("gone.txt"), 0u);
}

TEST(ZipKit, AWrongPasswordIsAskedForAgainThroughTheRetries)
{
    testsupport::TempDir dir;
    const Bytes text = archive_test::MailText(5000, 7);
    // The archive is made until "bad" fails the one check byte (it passes one time in 256).
    for (;;) {
        TQbZipKit maker;
        maker.SetPassword("right");
        fs::remove(dir / "pw.zip");
        ZipFolder(maker, dir / "pw.zip", dir / "src", {{"secret.txt", text}});
        const Bytes zip = testsupport::ReadFileBytes(dir / "pw.zip");
        TMemoryStream header;
        header.WriteBuffer(zip.data() + 30 + 10, 12);
        header.SetPosition(0);
        std::uint32_t crc = 0;
        std::memcpy(&crc, zip.data() + 14, 4);
        TQbZDecoder probe("bad", true, crc, header);
        try {
            probe.CheckHeader();
        } catch (const EQbZipInvalidPassword&) {
            break;
        }
    }
    fs::create_directories(dir / "out");
    RecordingKit kit;
    kit.SetBaseDirectory(dir / "out");
    kit.SetPassword("bad");
    int asked = 0;
    kit.OnNeedPassword = [&](TObject*, std::string& password) {
        ++asked;
        password = "bad";
    };
    kit.SetFileName(dir / "pw.zip");
    EXPECT_EQ(kit.ExtractFiles("*.*"), 1);
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(kit.failures.size(), 1u);
    EXPECT_EQ(kit.failures[0].code, 4);
    EXPECT_TRUE(fs::is_empty(dir / "out"));

    kit.OnNeedPassword = [&](TObject*, std::string& password) { password = "right"; };
    EXPECT_EQ(kit.ExtractFiles("*.*"), 0);
    EXPECT_EQ(kit.Password(), "right");
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "out/secret.txt"), text);
    kit.CloseArchive();
}

TEST(ZipKit, TestingComparesTheLocalHeaderWithTheDirectory)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"t.txt", archive_test::MailText(3000, 8)}});
    struct Case
    {
        std::vector<std::string> options;
        bool passes;
    };
    const Case cases[] = {
        {{"-X"}, true},         // the same header twice
        {{"-X", "-fd"}, true},  // sizes and CRC in a data descriptor, zeros in the local header
        {{}, false},            // zip's extra fields of the local header differ from the directory's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "-" : c.options.back());
        fs::remove(dir / "t.zip");
        std::vector<std::string> argv = {"zip", "-q"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.insert(argv.end(), {dir / "t.zip", "t.txt"});
        RunOk(argv, dir / "src");
        TQbZipKit kit;
        kit.SetFileName(dir / "t.zip");
        if (c.passes)
            EXPECT_NO_THROW(kit.Archive()->TestItemAt(0));
        else
            EXPECT_THROW(kit.Archive()->TestItemAt(0), EQbZipInvalidLFH);
        kit.CloseArchive();
    }
}

TEST(ZipBrowser, FileNamesPropertiesAndMeters)
{
    testsupport::TempDir dir;
    TQbCustomZipBrowser browser;
    int changes = 0;
    browser.OnChange = [&](TObject*) { ++changes; };
    browser.SetFileName(dir / "missing.zip");
    EXPECT_EQ(browser.Archive(), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(fs::exists(dir / "missing.zip"));
    EXPECT_EQ(browser.Version(), "2.04");

    TQbMeter item_meter;
    TQbMeter archive_meter;
    browser.ItemProgressMeter = &item_meter;
    browser.ArchiveProgressMeter = &archive_meter;
    browser.Notification(&item_meter, true);
    EXPECT_EQ(browser.ItemProgressMeter, nullptr);
    EXPECT_EQ(browser.ArchiveProgressMeter, &archive_meter);

    // Opening for reading only: the archive's meter follows the load, and nothing is written on close.
    testsupport::WriteFileBytes(dir / "r.zip", archivetest::WriteTestZip({Stored("a", "a"), Stored("b", "b")}));
    const Bytes before = testsupport::ReadFileBytes(dir / "r.zip");
    int repaints = 0;
    archive_meter.OnRepaint = [&] { ++repaints; };
    browser.SetFileName(dir / "r.zip");
    ASSERT_NE(browser.GetItem(1), nullptr);
    EXPECT_EQ(browser.GetItem(1)->GetFileName(), "b");
    EXPECT_EQ(browser.GetItem(2), nullptr);
    EXPECT_GE(repaints, 1);
    EXPECT_EQ(archive_meter.Progress(), 0);  // 100 shows as 0
    browser.CloseArchive();
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "r.zip"), before);
}

TEST(ZipMeter, BlocksForEachFullTenPerCent)
{
    struct Case
    {
        int progress;
        int blocks;
    };
    for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{95, 9}, Case{100, 0}, Case{150, 0}}) {
        TQbMeter meter;
        meter.SetProgress(c.progress);
        platform::ui::RecordingPainter painter({0, 0, 150, 16});
        meter.Paint(painter);
        int used = 0;
        for (const std::string& op : painter.Operations())
            used += op.rfind("fill", 0) == 0 && op.find("#800000") != std::string::npos;
        EXPECT_EQ(used, c.blocks) << c.progress;
    }
    // The first block of a horizontal meter 150 wide: 14 pixels from x 1, one pixel in from top and bottom.
    TQbMeter meter;
    meter.SetProgress(10);
    platform::ui::RecordingPainter painter({0, 0, 150, 16});
    meter.Paint(painter);
    ASSERT_GE(painter.Operations().size(), 2u);
    EXPECT_EQ(painter.Operations()[1], "fill 1,1,15,15 #800000");
    // A vertical meter swaps its sides.
    meter.SetOrientation(TQbMeterOrientation::moVertical);
    EXPECT_EQ(meter.Width, 16);
    EXPECT_EQ(meter.Height, 150);
}
