// Archives of the zip kit against the real programs: what we write they test and extract, what they write
// we extract.
#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/ziplib/zip_kit.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/basetool/ziplib/ziplib_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace basetool::ziplib;
using namespace ziplibtest;
namespace fs = std::filesystem;

namespace {

Files SampleFiles()
{
    return {
        {"00000001.mes", archive_test::MailText(200000, 1)},
        {"00000001.hdr", archive_test::RandomBytes(5000, 2)},
        {"areas.wwd", archive_test::MailText(700, 3)},
        {"empty.txt", {}},
        {"sub/deeper/note.txt", archive_test::Text("a line\r\nanother line\r\n")},
    };
}

}  // namespace

TEST(ZipKitPeers, OurArchivesAreReadByThePeersInEveryMethodAndLevel)
{
    struct Case
    {
        const char* name;
        TQbZipSupportedMethod method;
        TQbZipDeflationOption level;
        std::string password;
    };
    const Case cases[] = {
        {"stored", TQbZipSupportedMethod::smStored, TQbZipDeflationOption::doNormal, ""},
        {"deflated normal", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doNormal, ""},
        {"deflated maximum", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doMaximum, ""},
        {"deflated fast", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doFast, ""},
        {"deflated super fast", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doSuperFast, ""},
        {"best method", TQbZipSupportedMethod::smBestMethod, TQbZipDeflationOption::doNormal, ""},
        {"encrypted", TQbZipSupportedMethod::smBestMethod, TQbZipDeflationOption::doFast, "s3cret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const Files files = SampleFiles();
        TQbZipKit kit;
        kit.SetCompressionMethodToUse(c.method);
        kit.SetDeflationOption(c.level);
        kit.SetPassword(c.password);
        ZipFolder(kit, dir / "out.zip", dir / "src", files);
        archive_test::ExpectPeersExtract(dir / "out.zip", files, c.password);
        EXPECT_EQ(UnzipWithKit(dir / "out.zip", dir / "back", c.password), files);
    }
}

TEST(ZipKitPeers, AnUpdatedArchiveCarriesTheFieldsMeant)
{
    ASSERT_TRUE(testsupport::RequirePeer("zipdetails"));
    testsupport::TempDir dir;
    const Bytes text = archive_test::MailText(40000, 11);
    const Bytes random = archive_test::RandomBytes(20000, 12);
    TQbZipKit kit;
    ZipFolder(kit, dir / "u.zip", dir / "src",
              {{"keep.txt", text}, {"drop.txt", archive_test::Text("drop")}, {"change.bin", random}});
    // Opened again: one entry deleted, one replaced, one added, a comment.
    const Bytes changed = archive_test::RandomBytes(9000, 13);
    archive_test::WriteFiles(dir / "src", {{"change.bin", changed}, {"new.txt", archive_test::Text("new\r\n")}});
    kit.SetFileName(dir / "u.zip");
    kit.SetBaseDirectory(dir / "src");
    kit.DeleteFiles("drop.txt");
    kit.SetStoreOptions({TQbStoreOption::soStripDrive, TQbStoreOption::soReplace});
    kit.AddFiles("change.bin", 0);
    kit.AddFiles("new.txt", 0);
    kit.SetArchiveComment("FidoNet base backup");
    kit.CloseArchive();

    const Files want = {{"keep.txt", text}, {"change.bin", changed}, {"new.txt", archive_test::Text("new\r\n")}};
    archive_test::ExpectPeersExtract(dir / "u.zip", want);
    const auto fields = archive_test::ReadFields(dir / "u.zip");
    ASSERT_TRUE(fields.ok) << fields.error;
    EXPECT_EQ(fields.comment, "FidoNet base backup");
    ASSERT_EQ(fields.entries.size(), 3u);
    for (const auto& e : fields.entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.create_version, 20u);
        EXPECT_EQ(e.flags, 0u);
        EXPECT_EQ(e.external_attr, 0x20u);
        EXPECT_EQ(e.extra_length, 0u);
        EXPECT_EQ(e.volume, 0u);
        // Deflated entries need 2.0, stored ones 1.0; random data stays stored under the best method.
        EXPECT_EQ(e.extract_version, e.method == 8 ? 20u : 10u);
        // The best method stores random data and a line too short to gain; only deflated text is judged text.
        EXPECT_EQ(e.method, e.name == "keep.txt" ? 8u : 0u);
        EXPECT_EQ(e.internal_attr, e.name == "keep.txt" ? 1u : 0u);
    }
    const std::string details = RunOk({"zipdetails", dir / "u.zip"});
    EXPECT_NE(details.find("Compression Method    0008 'Deflated'"), std::string::npos) << details;
    EXPECT_NE(details.find("Compression Method    0000 'Stored'"), std::string::npos);
    EXPECT_NE(details.find("Extract Zip Spec      14 '2.0'"), std::string::npos);
    EXPECT_NE(details.find("Int File Attributes   0001"), std::string::npos);
    EXPECT_NE(details.find("Total Entries         0003"), std::string::npos);
    EXPECT_EQ(details.find("Unexpected"), std::string::npos) << details;
}

TEST(ZipKitPeers, ArchivesOfThePeersAreExtracted)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    ASSERT_TRUE(testsupport::RequirePeer("7z"));
    testsupport::TempDir dir;
    const Files files = SampleFiles();
    archive_test::WriteFiles(dir / "src", files);
    struct Case
    {
        const char* name;
        std::vector<std::string> argv;
        std::string password;
    };
    std::vector<Case> cases;
    for (int level = 0; level <= 9; ++level)
        cases.push_back({"zip level", {"zip", "-q", "-r", "-" + std::to_string(level), "OUT", "."}, ""});
    cases.push_back({"zip encrypted", {"zip", "-q", "-r", "-P", "pw", "OUT", "."}, "pw"});
    cases.push_back({"zip data descriptors", {"zip", "-q", "-r", "-fd", "OUT", "."}, ""});
    cases.push_back({"zip encrypted with data descriptors", {"zip", "-q", "-r", "-fd", "-P", "pw", "OUT", "."}, "pw"});
    cases.push_back({"7z ZipCrypto", {"7z", "a", "-tzip", "-bd", "-ppw", "-mem=ZipCrypto", "OUT", "."}, "pw"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.argv[3]);
        fs::remove(dir / "p.zip");
        std::vector<std::string> argv = c.argv;
        std::replace(argv.begin(), argv.end(), std::string("OUT"), std::string(dir / "p.zip"));
        RunOk(argv, dir / "src");
        fs::remove_all(dir / "out");
        EXPECT_EQ(UnzipWithKit(dir / "p.zip", dir / "out", c.password), files);
    }

    // An entry from zip's standard input has a data descriptor, and its check byte comes from its time (-fz-
    // keeps zip from Zip64 records for a stream of unknown size).
    const std::string piped(2000, 'q');
    fs::remove(dir / "p.zip");
    RunOk({"zip", "-q", "-fz-", "-P", "pw", dir / "p.zip", "-"}, dir.Str(), piped);
    fs::remove_all(dir / "out");
    EXPECT_EQ(UnzipWithKit(dir / "p.zip", dir / "out", "pw"), (Files{{"-", archive_test::Text(piped)}}));
}

TEST(ZipKitPeers, TheOlderMethodsAreExtracted)
{
    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    testsupport::TempDir dir;
    // Imploded entries of an old writer, checked against unzip.
    for (const char* fixture : {"test_compat_zip_implode.zip", "test_read_format_zip_implode.zip"}) {
        SCOPED_TRACE(fixture);
        const std::string zip = testsupport::SourceDir() + "/tests/archive/data/" + fixture;
        const std::string here = dir / fixture;
        fs::create_directories(here);
        RunOk({"unzip", "-q", "-o", zip, "-d", here + "/unzip"});
        EXPECT_EQ(UnzipWithKit(zip, here + "/ours"), archive_test::ReadTree(here + "/unzip"));
    }
    // Shrunk and reduced entries of the test writer.
    const Bytes text = archive_test::MailText(30000, 15);
    std::vector<archivetest::ZipTestEntry> entries;
    archivetest::ZipTestEntry shrunk{"shrunk.txt", 1, text, archivetest::ShrinkEncode(text, 1, 2500)};
    entries.push_back(shrunk);
    for (int factor = 1; factor <= 4; ++factor) {
        entries.push_back({"reduced" + std::to_string(factor) + ".txt", static_cast<std::uint16_t>(1 + factor), text,
                           archivetest::ReduceEncode(text, factor)});
    }
    testsupport::WriteFileBytes(dir / "old.zip", archivetest::WriteTestZip(entries));
    const Files back = UnzipWithKit(dir / "old.zip", dir / "old");
    ASSERT_EQ(back.size(), 5u);
    for (const auto& [name, bytes] : back)
        EXPECT_TRUE(bytes == text) << name;
}

TEST(ZipKitPeers, MethodsWithoutADecoderAreRefusedAndWriteNothing)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    ASSERT_TRUE(testsupport::RequirePeer("7z"));
    testsupport::TempDir dir;
    const Bytes text = archive_test::MailText(20000, 16);
    archive_test::WriteFiles(dir / "src", {{"t.txt", text}});
    // The peers mark these entries as needing versions 2.1 to 6.3, so they are refused with code 1 ("newer
    // version required") before their method is looked at; a method without a decoder in an entry that needs
    // only 2.0 gets code 2.
    struct Case
    {
        const char* name;
        std::vector<std::string> argv;
        std::string password;
        std::int32_t code;
    };
    const Case cases[] = {
        {"bzip2", {"zip", "-q", "-Z", "bzip2", "OUT", "t.txt"}, "", 1},
        {"deflate64", {"7z", "a", "-tzip", "-bd", "-mm=Deflate64", "OUT", "t.txt"}, "", 1},
        {"LZMA", {"7z", "a", "-tzip", "-bd", "-mm=LZMA", "OUT", "t.txt"}, "", 1},
        {"AES", {"7z", "a", "-tzip", "-bd", "-ppw", "-mem=AES256", "OUT", "t.txt"}, "pw", 1},
        {"method 9 of a 2.0 entry", {}, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "m.zip");
        std::vector<std::string> argv = c.argv;
        std::replace(argv.begin(), argv.end(), std::string("OUT"), std::string(dir / "m.zip"));
        if (argv.empty())
            testsupport::WriteFileBytes(dir / "m.zip", archivetest::WriteTestZip({{"t.txt", 9, text, text}}));
        else
            RunOk(argv, dir / "src");
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        TQbZipKit kit;
        std::vector<std::int32_t> codes;
        kit.OnProcessItemFailure = [&](TObject*, TQbArchiveItem*, TQbProcessType, TQbErrorClass, std::int32_t code) {
            codes.push_back(code);
        };
        kit.SetBaseDirectory(dir / "out");
        kit.SetPassword(c.password);
        kit.SetFileName(dir / "m.zip");
        EXPECT_EQ(kit.ExtractFiles("*.*"), 1);
        kit.CloseArchive();
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0], c.code);
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
}
