// The ZIP extractor's own rules: the local walk of a damaged directory, passwords, JAR folder entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/formats/zip/un_zip.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archive;
using namespace archivetest;

namespace {

struct Extraction
{
    TUnZip zip;
    std::vector<std::int32_t> errors;
    std::vector<std::string> passed;
    Extraction(const std::string& archive, const std::string& dir)
    {
        zip.OnError = [this](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t c) {
            errors.push_back(c);
        };
        zip.OnEnd = [this](TZipCommon*, const std::string& name, bool ok) {
            if (ok)
                passed.push_back(name.substr(name.find_last_of("\\/") + 1));
        };
        zip.ConfirmOverwrites = false;
        zip.SetArchiveFile(archive);
        zip.SetExtractDir(dir);
        zip.SetFileSpec({"*.*"});
    }
};

}  // namespace

TEST(UnZip, DamagedDirectoryFallsBackToTheLocalHeaders)
{
    testsupport::TempDir tmp;
    ZipTestEntry a;
    a.name = "A.PKT";
    a.plain = {'a', 'b'};
    a.packed = a.plain;
    ZipTestEntry b = a;
    b.name = "B.PKT";
    auto z = WriteTestZip({a, b});
    const std::size_t end = z.size() - 22;
    z[end + 16] = 0x01;  // the directory offset now points into the first entry
    const std::string path = tmp / "d.zip";
    WriteAll(path, z);
    {
        Extraction e(path, tmp / "walk");
        EXPECT_EQ(e.zip.Extract(), 2);
        EXPECT_EQ(e.passed, (std::vector<std::string>{"A.PKT", "B.PKT"}));
        EXPECT_EQ(e.errors, (std::vector<std::int32_t>{25110}));  // extracted, yet the archive is damaged
    }
    Extraction refused(path, tmp / "refused");
    refused.zip.OnCorruptZipHeader = [](TZipCommon*, std::uint8_t flags, bool& cancel) {
        EXPECT_EQ(flags, 16);
        (void)cancel;  // left true
    };
    EXPECT_EQ(refused.zip.Extract(), 0);
    EXPECT_TRUE(ListFiles(tmp / "refused").empty());
}

TEST(UnZip, PasswordsListAndFailedPasswords)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    fs::create_directories(src);
    for (const char* n : {"E1.PKT", "E2.PKT", "PLAIN.PKT"})
        testsupport::WriteFileText(src + "/" + n, std::string("data of ") + n);
    const std::string path = tmp / "p.zip";
    bool refused = false;
    for (int attempt = 0; attempt < 16 && !refused; ++attempt) {
        fs::remove(path);
        ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-P", "right", "-X", path, "E1.PKT", "E2.PKT"}, src).exit_code, 0);
        ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-X", path, "PLAIN.PKT"}, src).exit_code, 0);
        refused = PeerRefusesPasswords(path, {"wrong", "nope"});
    }
    ASSERT_TRUE(refused);
    {
        // A wrong and then the right password in the list: no question is asked.
        Extraction e(path, tmp / "list");
        e.zip.Passwords = {"wrong", "right"};
        int asked = 0;
        e.zip.OnGetPassword = [&](TZipCommon*, const std::string&, std::string&, bool&) { ++asked; };
        EXPECT_EQ(e.zip.Extract(), 3);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(e.zip.Passwords, (std::vector<std::string>{"wrong", "right"}));
        EXPECT_EQ(e.passed.size(), 3u);
    }
    // A failed password: asked for the first entry only, the second encrypted one is skipped, the plain one
    // is extracted.
    Extraction e(path, tmp / "failed");
    int asked = 0;
    e.zip.OnGetPassword = [&](TZipCommon*, const std::string&, std::string& pw, bool& again) {
        ++asked;
        pw = "nope";
        again = true;
    };
    e.zip.Extract();
    EXPECT_EQ(asked, 3);  // PasswordAttempts
    EXPECT_EQ(std::count(e.errors.begin(), e.errors.end(), 26517), 3);
    EXPECT_EQ(ListFiles(tmp / "failed"), std::vector<std::string>{"PLAIN.PKT"});
}

TEST(UnZip, JarFolderEntriesAreNotSelected)
{
    // Folder entries ("docs/empty/") have no file part, so the name matching never selects them: no file and
    // no folder is made for them, with or without CreateStoredDirs.
    ASSERT_TRUE(testsupport::RequirePeer("jar"));
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    fs::create_directories(src + "/docs/empty");
    testsupport::WriteFileText(src + "/docs/a.txt", "a");
    const std::string path = tmp / "x.jar";
    ASSERT_EQ(testsupport::RunPeer({"jar", "cf", path, "docs"}, src).exit_code, 0);
    for (bool create : {false, true}) {
        SCOPED_TRACE(create);
        const std::string out = tmp / (create ? "with" : "without");
        Extraction e(path, out);
        ASSERT_EQ(e.zip.ArcType(), TArcType::atJar);
        e.zip.CreateStoredDirs = create;
        EXPECT_EQ(e.zip.Extract(), 2);  // docs/a.txt and the manifest
        EXPECT_TRUE(e.errors.empty());
        EXPECT_FALSE(fs::exists(out + "/docs/empty"));
        EXPECT_EQ(ListFiles(out), (std::vector<std::string>{"META-INF/MANIFEST.MF", "docs/a.txt"}));
    }
}
