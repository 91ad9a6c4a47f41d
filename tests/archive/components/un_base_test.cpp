// The extractor base's per-entry services, driven through the ZIP extractor.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/core/running_crc.h"
#include "archive/formats/zip/un_zip.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archive;
using namespace archivetest;

namespace {

std::string MakeZip(const std::string& path, const std::vector<std::string>& names)
{
    std::vector<ZipTestEntry> entries;
    for (const auto& n : names) {
        ZipTestEntry e;
        e.name = n;
        e.plain = std::vector<std::uint8_t>(n.begin(), n.end());
        e.packed = e.plain;
        entries.push_back(e);
    }
    WriteAll(path, WriteTestZip(entries));
    return path;
}

struct Extraction
{
    TUnZip zip;
    std::vector<std::int32_t> errors;
    Extraction(const std::string& archive, const std::string& dir)
    {
        zip.OnError = [this](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t c) {
            errors.push_back(c);
        };
        zip.SetArchiveFile(archive);
        zip.SetExtractDir(dir);
        zip.SetFileSpec({"*.*"});
    }
};

}  // namespace

TEST(UnBase, NoFileExistsHandlerWritesNothing)
{
    testsupport::TempDir tmp;
    Extraction r(MakeZip(tmp / "a.zip", {"A.PKT", "B.PKT"}), tmp / "out");
    EXPECT_EQ(r.zip.Extract(), 0);
    EXPECT_EQ(r.errors, (std::vector<std::int32_t>{25270, 25270}));
    EXPECT_TRUE(ListFiles(tmp / "out").empty());
}

TEST(UnBase, FileExistsRenameLoopAndOverwrite)
{
    testsupport::TempDir tmp;
    const std::string out = tmp / "out";
    fs::create_directories(out);
    testsupport::WriteFileText(out + "/A.PKT", "old");
    testsupport::WriteFileText(out + "/B.PKT", "taken");
    Extraction r(MakeZip(tmp / "a.zip", {"A.PKT"}), out);
    std::vector<std::string> asked;
    r.zip.OnFileExists = [&](TZipCommon*, const std::string& name, std::string& new_name, TOverwriteMode& mode) {
        asked.push_back(name.substr(name.find_last_of("\\/") + 1));
        // First a name that exists too, then one that differs from it only in case: that one is overwritten.
        new_name = asked.size() == 1 ? out + "/B.PKT" : out + "/b.pkt";
        mode = TOverwriteMode::omOverwrite;
    };
    EXPECT_EQ(r.zip.Extract(), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"A.PKT", "B.PKT"}));
    EXPECT_EQ(testsupport::ReadFileText(out + "/A.PKT"), "old");
}

TEST(UnBase, ConfirmOffWithSkipExtractsNothingAndReadOnlyTargetsAreReplaced)
{
    testsupport::TempDir tmp;
    const std::string out = tmp / "out";
    fs::create_directories(out);
    {
        Extraction r(MakeZip(tmp / "a.zip", {"A.PKT"}), out);
        r.zip.ConfirmOverwrites = false;
        r.zip.OverwriteMode = TOverwriteMode::omSkip;
        bool begun = false;
        r.zip.OnBegin = [&](TZipCommon*, const std::string&, std::int32_t, bool&) { begun = true; };
        EXPECT_EQ(r.zip.Extract(), 0);
        EXPECT_FALSE(begun);
        EXPECT_TRUE(ListFiles(out).empty());
    }
    testsupport::WriteFileText(out + "/A.PKT", "read-only");
    fs::permissions(out + "/A.PKT", fs::perms::owner_read);
    Extraction r(tmp / "a.zip", out);
    r.zip.ConfirmOverwrites = false;
    bool passed = false;
    r.zip.OnEnd = [&](TZipCommon*, const std::string&, bool ok) { passed = ok; };
    EXPECT_EQ(r.zip.Extract(), 1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(testsupport::ReadFileText(out + "/A.PKT"), "A.PKT");
}

// The target is held open for the run, and nothing about the folders below it is taken from an earlier entry:
// a folder written into and then replaced by a link (here by the event of the next entry) is not followed.
TEST(UnBase, FolderReplacedByALinkDuringTheRunIsNotFollowed)
{
    testsupport::TempDir tmp;
    const std::string out = tmp / "out";
    const std::string outside = tmp / "outside";
    fs::create_directories(outside);
    Extraction r(MakeZip(tmp / "a.zip", {"SUB/A.PKT", "SUB/B.PKT", "C.PKT", "sub/D.PKT"}), out);
    r.zip.ConfirmOverwrites = false;
    r.zip.UseStoredDirs = true;
    std::vector<std::string> begun;
    r.zip.OnBegin = [&](TZipCommon*, const std::string& name, std::int32_t, bool&) {
        begun.push_back(name.substr(name.find_last_of("\\/") + 1));
        if (begun.back() == "B.PKT") {
            fs::rename(out + "/SUB", tmp / "moved");
            fs::create_directory_symlink(outside, out + "/SUB");
        } else if (begun.back() == "D.PKT") {
            fs::remove(out + "/SUB");
        }
    };
    std::vector<std::string> passed;
    r.zip.OnEnd = [&](TZipCommon*, const std::string& name, bool ok) {
        if (ok)
            passed.push_back(name.substr(name.find_last_of("\\/") + 1));
    };
    r.zip.Extract();
    EXPECT_EQ(begun, (std::vector<std::string>{"A.PKT", "B.PKT", "C.PKT", "D.PKT"}));
    EXPECT_EQ(passed, (std::vector<std::string>{"A.PKT", "C.PKT", "D.PKT"}));
    EXPECT_EQ(r.errors, (std::vector<std::int32_t>{25235}));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::exists(tmp / "moved/A.PKT"));
    EXPECT_EQ(testsupport::ReadFileText(out + "/sub/D.PKT"), "sub/D.PKT");
}

TEST(UnBase, CrcComplementPasses)
{
    TUnBase u;
    RunningCrc32() = 0x12345678u;
    EXPECT_TRUE(u.CheckCrc(32, 0x12345678u));
    EXPECT_TRUE(u.CheckCrc(32, ~0x12345678u));
    std::int32_t reported = 0;
    u.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t c) {
        reported = c;
    };
    EXPECT_FALSE(u.CheckCrc(32, 0x12345679u));
    EXPECT_EQ(reported, 25151);
}
