// The compressor base's rules for finding files and naming them: stored names by folder mode, the file
// search masks, the attribute filter, default folder and extension, and merging what several masks find.

#include "archive/compress/comp_base.h"

#include <gtest/gtest.h>

#include "archive/compress/stored_names.h"
#include "archive/compress/zip.h"
#include "archive/core/path_names.h"
#include "tests/support/temp_dir.h"
#include "zip_peers.h"

namespace {

using archive::TStoredDirNames;
using archive_test::Files;

TEST(StoredNames, FollowTheFolderMode)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* default_dir;
        TStoredDirNames mode;
        const char* want;
    };
    const Case cases[] = {
        {"\\out\\a\\c.pkt", "\\out\\", "\\cur\\", TStoredDirNames::sdNone, "c.pkt"},
        {"\\out\\a\\c.pkt", "\\out\\", "\\cur\\", TStoredDirNames::sdAbsolute, "\\out\\a\\c.pkt"},
        {"C:\\out\\c.pkt", "C:\\out\\", "\\cur\\", TStoredDirNames::sdAbsoluteNoDrv, "\\out\\c.pkt"},
        {"\\\\srv\\share\\x\\c.pkt", "\\\\srv\\share\\", "\\cur\\", TStoredDirNames::sdAbsoluteNoDrv, "\\x\\c.pkt"},
        {"\\out\\a\\c.pkt", "\\out\\", "\\cur\\", TStoredDirNames::sdRelative, "a\\c.pkt"},
        {"\\OUT\\a\\c.pkt", "\\out\\", "\\cur\\", TStoredDirNames::sdRelative, "a\\c.pkt"},  // without regard to case
        {"\\elsewhere\\c.pkt", "\\out\\", "\\cur\\", TStoredDirNames::sdRelative, "\\elsewhere\\c.pkt"},
        {"\\out\\a\\c.pkt", "\\out\\a\\", "\\cur\\", TStoredDirNames::sdRelativeStoreStart, "a\\c.pkt"},
        {"\\cur\\x\\c.pkt", "\\cur\\", "\\cur\\", TStoredDirNames::sdExplorer, "x\\c.pkt"},
        {"\\cur\\x\\c.pkt", "\\out\\", "\\cur\\", TStoredDirNames::sdExplorer, "x\\c.pkt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(archive::MakeStoredName(c.path, c.base, c.default_dir, c.mode), c.want);
    }
}

TEST(FileSearch, MasksFollowTheSystemsRules)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir.Str(), {{"README", {}}, {"a.pkt", {}}, {"B.PKT", {}}, {"c.txt", {}}});
    std::filesystem::create_directories(dir / "sub");
    auto names = [&](const std::string& mask, std::uint32_t attributes) {
        std::vector<std::string> out;
        for (const auto& rec : archive::ArcFindAll(archive::SlashToBackslash(dir.Str()), mask, attributes))
            out.push_back(rec.name);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names("*.*", 0), (V{"B.PKT", "README", "a.pkt", "c.txt"}));  // also names without a dot
    EXPECT_EQ(names("*", 0), (V{"B.PKT", "README", "a.pkt", "c.txt"}));
    EXPECT_EQ(names("*.", 0), (V{"README"}));
    EXPECT_EQ(names("*.pkt", 0), (V{"B.PKT", "a.pkt"}));
    EXPECT_EQ(names("?.PKT", 0), (V{"B.PKT", "a.pkt"}));
    EXPECT_EQ(names("*.*", archive::kAttrDirectory), (V{"B.PKT", "README", "a.pkt", "c.txt", "sub"}));
}

// The base's protected rules, reached from a format of nothing.
class BareCompressor : public archive::TZip
{
public:
    using TCompBase::AttributeAllowed;
};

TEST(CompBase, TheAttributeFilterTakesFilesByTheirKind)
{
    BareCompressor comp;
    struct Case
    {
        std::uint32_t attributes;
        bool want;
    };
    const Case cases[] = {
        {0x20, true},    // archive
        {0x21, true},    // archive, read-only
        {0x00, true},    // no attribute: ftZeroAttr
        {0x80, true},    // the normal bit alone: ftZeroAttr
        {0x01, true},    // read-only alone: ftZeroAttr
        {0x10, false},   // a folder: ftDirectory is off by default
        {0x100, false},  // temporary
        {0x40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(comp.AttributeAllowed(c.attributes), c.want);
    }
    comp.FileAttribute.SetFlag(archive::TarxFileAttr::Flag::ZeroAttr, false);
    EXPECT_FALSE(comp.AttributeAllowed(0x80));
}

TEST(CompBase, DefaultExtensionIsCutLowerCasedAndGivenToTheArchiveName)
{
    archive::TZip zip;
    EXPECT_EQ(zip.DefaultExt(), ".ZIP");
    zip.SetArchiveFile("\\out\\bundle");
    zip.SetDefaultExt("ZIPX");
    EXPECT_EQ(zip.DefaultExt(), ".zip");
    EXPECT_EQ(zip.ArchiveFile(), "\\out\\bundle.zip");
    zip.SetDefaultExt("arj");
    EXPECT_EQ(zip.ArchiveFile(), "\\out\\bundle.arj");  // the old default extension is changed
    zip.SetArchiveFile("\\out\\bundle.su0");
    zip.SetDefaultExt("");
    EXPECT_EQ(zip.DefaultExt(), ".ZIP");
    EXPECT_EQ(zip.ArchiveFile(), "\\out\\bundle.su0");  // any other extension stays
}

TEST(CompBase, MasksFindEachFileOnceAndExcludedOnesNot)
{
    testsupport::TempDir dir;
    const Files files = {{"a.pkt", archive_test::Text("a")},
                         {"b.pkt", archive_test::Text("b")},
                         {"old.bak", archive_test::Text("x")},
                         {"c.zip", archive_test::Text("inner")}};
    archive_test::WriteFiles(dir / "src", files);
    archive::TZip zip;
    zip.SetArchiveFile(dir / "bundle.zip");
    zip.StoredDirNames = TStoredDirNames::sdNone;
    zip.SetDefaultDir(dir / "src");
    zip.SetExcludeSpec({"*.bak"});
    zip.NameList = {".zip"};
    std::vector<std::string> read_files;
    zip.OnReadFile = [&](archive::TZipCommon*, const std::string& name) { read_files.push_back(name); };
    // A bare mask is looked for in the default folder; the second mask finds a.pkt again.
    zip.SetFileSpec({"*.*", dir / "src/a.pkt"});
    EXPECT_EQ(zip.Compress(), 2);
    EXPECT_EQ(zip.FilesGathered(), 2);
    EXPECT_EQ(zip.FilesInArchive(), 2);
    ASSERT_EQ(read_files.size(), 1u);  // a listed extension goes to the read-file hook instead
    EXPECT_EQ(archive::ExtractFileName(read_files[0]), "c.zip");
    archive_test::ExpectPeersExtract(dir / "bundle.zip",
                                     {{"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}});
}

TEST(CompBase, TheRenameEventGivesANewEntryAnotherName)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("a")}});
    archive::TZip zip;
    zip.SetArchiveFile(dir / "bundle.zip");
    zip.StoredDirNames = TStoredDirNames::sdNone;
    zip.OnRenameFile = [](archive::TZipCommon*, const std::string&, std::string& new_name) { new_name = "b.pkt"; };
    zip.SetFileSpec({dir / "src/a.pkt"});
    EXPECT_EQ(zip.Compress(), 1);
    EXPECT_EQ(zip.FilesInArchive(), 1);
    archive_test::ExpectPeersExtract(dir / "bundle.zip", {{"b.pkt", archive_test::Text("a")}});
}

}  // namespace
