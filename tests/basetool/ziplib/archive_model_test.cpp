// The archive model and the ZIP form of it: the hashed entry list, pending actions and what a save makes of
// them, names as they are stored, the end record wherever it lies, stubs, spanned sets and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "basetool/ziplib/archive_list.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/zip_kit.h"
#include "platform/win/code_page.h"
#include "platform/win/path_names.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/basetool/ziplib/ziplib_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace basetool::ziplib;
using namespace ziplibtest;
namespace fs = std::filesystem;
namespace pw = platform::win;

namespace {

std::unique_ptr<TQbArchiveItem> Named(const std::string& name)
{
    auto item = std::make_unique<TQbArchiveItem>();
    item->SetFileName(name);
    return item;
}

// A kit on an archive of the given entries (stored, as a plain writer makes them).
std::string MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<archivetest::ZipTestEntry> list;
    for (const auto& [name, text] : entries) {
        archivetest::ZipTestEntry e;
        e.name = name;
        e.plain.assign(text.begin(), text.end());
        e.packed = e.plain;
        list.push_back(e);
    }
    testsupport::WriteFileBytes(path, archivetest::WriteTestZip(list));
    return path;
}

std::vector<std::string> Names(const TQbArchive& archive)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < archive.Count(); ++i)
        names.push_back(archive.Item(i)->GetFileName());
    return names;
}

class CodePages
{
public:
    explicit CodePages(pw::CodePagePair pair) : m_saved(pw::CurrentCodePages()) { pw::SetCodePages(pair); }
    ~CodePages() { pw::SetCodePages(m_saved); }

private:
    pw::CodePagePair m_saved;
};

}  // namespace

TEST(ArchiveList, NamesAreFoundWithoutRegardToAsciiCaseThroughTheirBucket)
{
    TQbArchiveList list;
    // Two names of one bucket, so that the chain is walked.
    std::string a = "A0";
    std::string b;
    for (int i = 1; b.empty(); ++i) {
        const std::string candidate = "N" + std::to_string(i);
        if (TQbArchiveList::Bucket(candidate) == TQbArchiveList::Bucket(a))
            b = candidate;
    }
    list.Add(Named(a));
    list.Add(Named(b));
    list.Add(Named("base/Areas.WWD"));
    EXPECT_EQ(list.Find("a0"), 0);
    EXPECT_EQ(list.Find(b), 1);
    EXPECT_EQ(list.Find("BASE/areas.wwd"), 2);
    EXPECT_EQ(list.Find("areas.wwd"), -1);
    EXPECT_EQ(TQbArchiveList::Bucket("abc"), TQbArchiveList::Bucket("ABC"));

    list.Get(0)->Action = TQbArchiveAction::aaDelete;
    EXPECT_FALSE(list.IsActiveDupe("A0"));
    EXPECT_TRUE(list.IsActiveDupe(b));
    // A new entry of a deleted one's name: both stay, the newer is found.
    list.Add(Named("a0"));
    EXPECT_EQ(list.Find("A0"), 3);
    EXPECT_TRUE(list.IsActiveDupe("A0"));

    list.DeleteAt(3);
    EXPECT_EQ(list.Find("A0"), 0);
    list.DeleteAt(0);
    EXPECT_EQ(list.Find(b), 0);
    EXPECT_EQ(list.Find("A0"), -1);
    // A renamed entry is found by its new name only.
    list.ChangeName(0, [](TQbArchiveItem& item) { item.SetFileName("renamed"); });
    EXPECT_EQ(list.Find("RENAMED"), 0);
    EXPECT_EQ(list.Find(b), -1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ZipArchive, AnEmptyArchiveIsWrittenAsItsEndRecordAndLoadsAgain)
{
    testsupport::TempDir dir;
    TQbZipKit kit;
    kit.SetFileName(dir / "new.zip");
    EXPECT_TRUE(fs::exists(dir / "new.zip"));
    kit.CloseArchive();
    const Bytes want = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "new.zip"), want);
    // The 22 bytes load, and the archive takes entries.
    kit.SetFileName(dir / "new.zip");
    ASSERT_NE(kit.Archive(), nullptr);
    EXPECT_EQ(kit.Archive()->Count(), 0);
    EXPECT_EQ(kit.Archive()->Status(), TQbArchiveStatus::asIdle);
    TMemoryStream s;
    s.WriteBuffer("abc", 3);
    kit.AddFromStream("abc.txt", s);
    kit.SetArchiveComment("comment");
    kit.CloseArchive();
    const Bytes zip = testsupport::ReadFileBytes(dir / "new.zip");
    EXPECT_EQ(std::string(zip.end() - 7, zip.end()), "comment");
    EXPECT_EQ(UnzipWithKit(dir / "new.zip", dir / "out"), (Files{{"abc.txt", archive_test::Text("abc")}}));
}

TEST(ZipArchive, TheEndRecordIsFoundBehindTheLongestCommentAndNotInAForeignFile)
{
    testsupport::TempDir dir;
    {
        TQbZipKit kit;
        kit.SetFileName(dir / "c.zip");
        TMemoryStream s;
        s.WriteBuffer("data", 4);
        kit.AddFromStream("d.txt", s);
        kit.SetArchiveComment(std::string(65535, 'c'));
        kit.CloseArchive();
    }
    TQbZipKit kit;
    kit.SetFileName(dir / "c.zip");
    ASSERT_NE(kit.ZipArchive(), nullptr);
    EXPECT_EQ(kit.ZipArchive()->Count(), 1);
    EXPECT_EQ(kit.ZipArchive()->ZipfileComment().size(), 65535u);
    kit.CloseArchive();

    // A file that is no ZIP and does not begin with "PK" is refused and left alone when the kit lets it go.
    testsupport::WriteFileText(dir / "text.zip", std::string(100, 'x'));
    try {
        kit.SetFileName(dir / "text.zip");
        FAIL() << "a text file was loaded";
    } catch (const EQbZipInvalid& e) {
        EXPECT_STREQ(e.what(), "Invalid file - not a PKZip file");
    }
    ASSERT_NE(kit.Archive(), nullptr);
    EXPECT_EQ(kit.Archive()->Status(), TQbArchiveStatus::asInvalid);
    EXPECT_THROW(kit.AddFiles("*.*", 0), EQbNoArchive);
    kit.CloseArchive();
    EXPECT_EQ(testsupport::ReadFileText(dir / "text.zip"), std::string(100, 'x'));

    // An end record that places the directory at 2 GiB or beyond is refused (there is no Zip64 here).
    Bytes big = {'P', 'K', 5, 6, 0, 0, 0, 0, 1, 0, 1, 0, 46, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
    testsupport::WriteFileBytes(dir / "big.zip", big);
    EXPECT_THROW(kit.SetFileName(dir / "big.zip"), EQbZipInvalid);
    kit.CloseArchive();
}

TEST(ZipArchive, PendingActionsAndWhatTheSaveMakesOfThem)
{
    testsupport::TempDir dir;
    MakeZip(dir / "a.zip", {{"one.txt", "1"}, {"two.txt", "22"}, {"three.txt", "333"}});
    TQbZipKit kit;
    std::vector<std::string> failures;
    kit.OnProcessItemFailure = [&](TObject*, TQbArchiveItem* item, TQbProcessType type, TQbErrorClass c,
                                   std::int32_t code) {
        failures.push_back(item->GetFileName() + " " + std::to_string(static_cast<int>(type)) + " " +
                           std::to_string(static_cast<int>(c)) + " " + std::to_string(code));
    };
    kit.SetFileName(dir / "a.zip");
    TQbZipArchive& a = *kit.ZipArchive();
    ASSERT_EQ(a.Count(), 3);

    // A stream entry whose name differs from a stored one only in ASCII case is a duplicate.
    TMemoryStream s;
    s.WriteBuffer("new", 3);
    kit.AddFromStream("ONE.TXT", s);
    EXPECT_EQ(failures, (std::vector<std::string>{"ONE.TXT 0 0 7"}));
    EXPECT_EQ(a.Count(), 3);
    // With soReplace the stored entry is replaced from the stream.
    TQbStoreOptions replace = kit.StoreOptions();
    replace += TQbStoreOption::soReplace;
    kit.SetStoreOptions(replace);
    kit.AddFromStream("ONE.TXT", s);
    EXPECT_EQ(a.Count(), 3);

    kit.DeleteFiles("*.*");
    for (std::int32_t i = 0; i < a.Count(); ++i)
        EXPECT_EQ(a.Item(i)->Action, TQbArchiveAction::aaDelete);
    EXPECT_EQ(a.Count(), 3);
    // After the deletion an entry of the same name can come in; both stay until the save.
    kit.SetStoreOptions({TQbStoreOption::soStripDrive});
    kit.AddFromStream("two.txt", s);
    EXPECT_EQ(a.Count(), 1);  // the stream add saved at once: the deleted entries left
    EXPECT_EQ(Names(a), (std::vector<std::string>{"two.txt"}));
    kit.CloseArchive();
    EXPECT_EQ(UnzipWithKit(dir / "a.zip", dir / "out"), (Files{{"two.txt", archive_test::Text("new")}}));
}

TEST(ZipArchive, DeletionsWaitForTheSaveAndANewEntryOfADeletedName)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.txt", archive_test::Text("new a")}});
    MakeZip(dir / "a.zip", {{"a.txt", "old a"}, {"b.txt", "b"}});
    TQbZipKit kit;
    kit.SetBaseDirectory(dir / "src");
    kit.SetFileName(dir / "a.zip");
    TQbZipArchive& a = *kit.ZipArchive();
    kit.DeleteFiles("a.txt");
    kit.AddFiles("a.txt", 0);
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a.FindFile("A.TXT"), 2);
    EXPECT_EQ(a.Item(0)->Action, TQbArchiveAction::aaDelete);
    EXPECT_EQ(a.Item(2)->Action, TQbArchiveAction::aaAdd);
    kit.CloseArchive();
    EXPECT_EQ(UnzipWithKit(dir / "a.zip", dir / "out"),
              (Files{{"a.txt", archive_test::Text("new a")}, {"b.txt", archive_test::Text("b")}}));
}

TEST(ZipArchive, AddingFilesNeverTakesTheArchiveItself)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir.Str(), {{"x.txt", archive_test::Text("x")}, {"y.txt", archive_test::Text("y")}});
    TQbZipKit kit;
    kit.SetBaseDirectory(dir.Str());
    kit.SetFileName(dir / "self.zip");
    kit.AddFiles("*.*", faAnyFile & ~faDirectory);
    EXPECT_EQ(Names(*kit.Archive()), (std::vector<std::string>{"x.txt", "y.txt"}));
    kit.AddFiles("self.zip", 0);
    kit.AddFiles(dir / "*.zip", 0);
    EXPECT_EQ(kit.Archive()->Count(), 2);
    kit.CloseArchive();
}

TEST(ZipArchive, ExtractionReportsProgressForEveryEntryAndTellsHowManyFailed)
{
    testsupport::TempDir dir;
    MakeZip(dir / "p.zip", {{"a.hdr", "a"}, {"b.mes", "b"}, {"c.hdr", "c"}, {"d.mes", "d"}});
    fs::create_directories(dir / "out");
    TQbZipKit kit;
    kit.SetBaseDirectory(dir / "out");
    std::vector<int> progress;
    kit.OnArchiveProgress = [&](TObject*, std::uint8_t p, bool&) { progress.push_back(p); };
    kit.SetFileName(dir / "p.zip");
    progress.clear();
    EXPECT_EQ(kit.ExtractFiles("*.HDR"), 0);
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100, 100}));
    EXPECT_EQ(archive_test::ReadTree(dir / "out"),
              (Files{{"a.hdr", archive_test::Text("a")}, {"c.hdr", archive_test::Text("c")}}));
    // An abort from the progress stops the extraction.
    kit.OnArchiveProgress = [&](TObject*, std::uint8_t, bool& abort) { abort = true; };
    EXPECT_THROW(kit.ExtractFiles("*.mes"), EQbUserAbort);
    EXPECT_EQ(archive_test::ReadTree(dir / "out").size(), 2u);
    kit.CloseArchive();
}

TEST(ZipArchive, StoredNamesLoseTheDriveAndTurnTheirSeparators)
{
    testsupport::TempDir dir;
    TQbZipKit kit;
    kit.SetFileName(dir / "n.zip");
    TQbZipArchive& a = *kit.ZipArchive();
    a.StoreOptions = {};
    struct Case
    {
        const char* spec;
        TQbStoreOptions options;
        const char* want;
    };
    const Case cases[] = {
        {"C:\\Base\\a.hdr", {}, "Base/a.hdr"},
        {"/home/user/base/a.hdr", {}, "home/user/base/a.hdr"},
        {"..\\..\\up\\a.hdr", {TQbStoreOption::soRemoveDots}, "up/a.hdr"},
        {"..\\..\\up\\a.hdr", {}, "../../up/a.hdr"},
        {"C:\\Base\\a.hdr", {TQbStoreOption::soStripPath}, "a.hdr"},
        {"\\\\server\\share\\dir\\a.hdr", {}, "dir/a.hdr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        a.StoreOptions = c.options;
        EXPECT_EQ(a.CreateItem(c.spec)->GetFileName(), c.want);
        EXPECT_TRUE(a.StoreOptions.Has(TQbStoreOption::soStripDrive));
    }
    kit.CloseArchive();
}

TEST(ZipArchive, CyrillicNamesAreStoredInTheOemPageAndReadBackInTheAnsiPage)
{
    const CodePages pages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    testsupport::TempDir dir;
    // "Архив.txt" in CP1251, and a character CP866 does not have (the euro sign, 0x88 in CP1251).
    const std::string ansi_name = "\xC0\xF0\xF5\xE8\xE2.txt";
    const std::string euro_name = "price \x88.txt";
    fs::create_directories(dir / "src");
    testsupport::WriteFileText(pw::SystemPath(pw::JoinPath(dir / "src", ansi_name)), "text");
    testsupport::WriteFileText(pw::SystemPath(pw::JoinPath(dir / "src", euro_name)), "euro");
    TQbZipKit kit;
    kit.SetBaseDirectory(dir / "src");
    kit.SetFileName(dir / "cyr.zip");
    kit.AddFiles("*.txt", 0);
    kit.CloseArchive();

    const archive_test::ArchiveFields fields = archive_test::ReadFields(dir / "cyr.zip");
    ASSERT_TRUE(fields.ok) << fields.error;
    std::set<std::string> stored;
    for (const auto& e : fields.entries) {
        EXPECT_EQ(e.flags & 0x800, 0u) << "the UTF-8 flag is set";
        stored.insert(e.name);
    }
    EXPECT_EQ(stored, (std::set<std::string>{"\x80\xE0\xE5\xA8\xA2.txt", "price _.txt"}));  // CP866
    // python's zipfile reads the names in CP866.
    const std::string listed = RunOk({"python3", "-c",
                                      "import sys, zipfile\n"
                                      "z = zipfile.ZipFile(sys.argv[1], metadata_encoding='cp866')\n"
                                      "print('\\u0410\\u0440\\u0445\\u0438\\u0432.txt' in z.namelist())\n",
                                      dir / "cyr.zip"});
    EXPECT_EQ(listed, "True\n");

    kit.SetFileName(dir / "cyr.zip");
    const std::vector<std::string> names = Names(*kit.Archive());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{ansi_name, "price _.txt"}));
    kit.CloseArchive();
}

TEST(ZipArchive, ASelfExtractingArchiveKeepsItsStubWhenSaved)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"in.txt", archive_test::MailText(5000, 1)}});
    RunOk({"zip", "-q", "-X", dir / "plain.zip", "in.txt"}, dir / "src");
    Bytes stub = {'M', 'Z'};
    stub.resize(700, 0x90);
    Bytes sfx = stub;
    const Bytes zip = testsupport::ReadFileBytes(dir / "plain.zip");
    sfx.insert(sfx.end(), zip.begin(), zip.end());
    testsupport::WriteFileBytes(dir / "sfx.exe", sfx);
    RunOk({"zip", "-q", "-A", dir / "sfx.exe"});

    TQbZipKit kit;
    archive_test::WriteFiles(dir / "more", {{"added.txt", archive_test::Text("added")}});
    kit.SetBaseDirectory(dir / "more");
    kit.SetFileName(dir / "sfx.exe");
    EXPECT_TRUE(kit.ZipArchive()->IsExecutable);
    EXPECT_EQ(kit.ZipArchive()->StubSize, 700);
    kit.AddFiles("added.txt", 0);
    kit.CloseArchive();
    const Bytes saved = testsupport::ReadFileBytes(dir / "sfx.exe");
    EXPECT_TRUE(std::equal(stub.begin(), stub.end(), saved.begin()));
    RunOk({"unzip", "-tq", dir / "sfx.exe"});
    EXPECT_EQ(UnzipWithKit(dir / "sfx.exe", dir / "out"),
              (Files{{"in.txt", archive_test::MailText(5000, 1)}, {"added.txt", archive_test::Text("added")}}));
}

TEST(ZipArchive, ASpannedSetIsCutAtTheThresholdAndJoinsWithZip)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir dir;
    const Bytes data = archive_test::RandomBytes(249000, 3);
    TQbZipKit kit;
    kit.SetSpanningThreshold(100000);
    ZipFolder(kit, dir / "set.zip", dir / "src", {{"big.bin", data}, {"small.txt", archive_test::Text("small")}});
    ASSERT_TRUE(fs::exists(dir / "set.z01"));
    ASSERT_TRUE(fs::exists(dir / "set.z02"));
    EXPECT_FALSE(fs::exists(dir / "set.z03"));
    EXPECT_EQ(fs::file_size(dir / "set.zip"), 100000u);
    EXPECT_EQ(fs::file_size(dir / "set.z01"), 100000u);
    const std::uintmax_t total =
        fs::file_size(dir / "set.zip") + fs::file_size(dir / "set.z01") + fs::file_size(dir / "set.z02");
    EXPECT_GT(total, 249000u);
    EXPECT_LT(total, 250000u);
    const Bytes first = testsupport::ReadFileBytes(dir / "set.zip");
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 4), (Bytes{'P', 'K', 7, 8}));

    // zip numbers the volumes the other way round: the set is copied under its names and joined.
    fs::create_directories(dir / "join");
    fs::copy_file(dir / "set.zip", dir / "join/set.z01");
    fs::copy_file(dir / "set.z01", dir / "join/set.z02");
    fs::copy_file(dir / "set.z02", dir / "join/set.zip");
    RunOk({"zip", "-q", "-s", "0", "set.zip", "--out", "joined.zip"}, dir / "join");
    archive_test::ExpectPeersExtract(dir / "join/joined.zip",
                                     {{"big.bin", data}, {"small.txt", archive_test::Text("small")}});
    // We read our own set, and refuse to write over it.
    EXPECT_EQ(UnzipWithKit(dir / "set.zip", dir / "out"),
              (Files{{"big.bin", data}, {"small.txt", archive_test::Text("small")}}));
    kit.SetFileName(dir / "set.zip");
    ASSERT_NE(kit.ZipArchive(), nullptr);
    EXPECT_TRUE(kit.ZipArchive()->Spanned);
    kit.SetArchiveComment("changed");
    EXPECT_THROW(kit.CloseArchive(), EQbZipSpanOverwrite);
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "set.zip"), first);
}

TEST(ZipArchive, TheLogHasALineForTheArchiveAndForEachConfirmedEntry)
{
    testsupport::TempDir dir;
    TQbZipKit kit;
    kit.SetLogFile(dir / "zip.log");
    EXPECT_TRUE(kit.Logging());
    kit.SetFileName(dir / "l.zip");
    TMemoryStream s;
    s.WriteBuffer("x", 1);
    kit.AddFromStream("x.txt", s);
    kit.DeleteFiles("x.txt");
    kit.CloseArchive();
    const std::string log = testsupport::ReadFileText(dir / "zip.log");
    const std::string archive_name = dir / "l.zip";
    EXPECT_EQ(log.find(archive_name + " logging "), 0u) << log;
    EXPECT_NE(log.find("\r\nx.txt added "), std::string::npos) << log;
    EXPECT_NE(log.find("\r\nx.txt deleted "), std::string::npos) << log;
    kit.SetLogFile("");
    EXPECT_FALSE(kit.Logging());
}
