// UnPack against archives made by real programs, with unzip as the independent extractor.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

std::string FixturePath(const std::string& name)
{
    return testsupport::SourceDir() + "/tests/archive/data/" + name;
}

struct Made
{
    const char* label;
    std::vector<std::string> argv;  // run in the source tree; "@" stands for the archive path
    const char* password;
    const char* archive_name;
};

// Extracts with ours and with unzip and compares the trees.
void ExpectSameAsUnzip(UnPackFn unpack, const std::string& archive, const char* password, const std::string& work)
{
    const std::string ours = work + "/ours";
    const std::string theirs = work + "/unzip";
    fs::create_directories(theirs);
    std::vector<std::string> argv = {"unzip", "-q", "-o"};
    if (password) {
        argv.push_back("-P");
        argv.push_back(password);
    }
    argv.push_back(archive);
    argv.push_back("-d");
    argv.push_back(theirs);
    const auto r = testsupport::RunPeer(argv);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(unpack(archive.c_str(), ours.c_str(), password, nullptr, "*", "O"), 0);
    EXPECT_EQ(CompareTrees(ours, theirs), "");
    EXPECT_FALSE(ListFiles(ours).empty());
}

}  // namespace

TEST(UnPackPeers, ArchivesOfRealProgramsExtractLikeUnzip)
{
    for (const char* p : {"zip", "unzip", "7z", "bsdtar", "jar"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    const Made cases[] = {
        {"zip stored", {"zip", "-q", "-0", "-r", "-X", "@", "."}, nullptr, "a.zip"},
        {"zip -1", {"zip", "-q", "-1", "-r", "-X", "@", "."}, nullptr, "a.zip"},
        {"zip -6", {"zip", "-q", "-6", "-r", "-X", "@", "."}, nullptr, "a.zip"},
        {"zip -9", {"zip", "-q", "-9", "-r", "-X", "@", "."}, nullptr, "a.zip"},
        {"zip -P", {"zip", "-q", "-P", "secret", "-r", "-X", "@", "."}, "secret", "a.zip"},
        {"zip -0 -P", {"zip", "-q", "-0", "-P", "secret", "-r", "-X", "@", "."}, "secret", "a.zip"},
        {"zip streamed", {"sh", "-c", "cat text.txt | zip -q - - > @"}, nullptr, "a.zip"},
        {"7z deflate", {"7z", "a", "-tzip", "-bd", "-bso0", "@", "."}, nullptr, "a.zip"},
        {"7z -mx=9", {"7z", "a", "-tzip", "-mx=9", "-bd", "-bso0", "@", "."}, nullptr, "a.zip"},
        {"7z zipcrypto",
         {"7z", "a", "-tzip", "-psecret", "-mem=ZipCrypto", "-bd", "-bso0", "@", "."},
         "secret",
         "a.zip"},
        {"bsdtar", {"bsdtar", "--format", "zip", "-cf", "@", "."}, nullptr, "a.zip"},
        {"bsdtar stored",
         {"bsdtar", "--format", "zip", "--options", "zip:compression=store", "-cf", "@", "."},
         nullptr,
         "a.zip"},
        {"jar", {"jar", "cf", "@", "."}, nullptr, "a.jar"},
        {"jar stored", {"jar", "cf0", "@", "."}, nullptr, "a.jar"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        const std::string archive = work + "/" + c.archive_name;
        std::vector<std::string> argv = c.argv;
        for (auto& a : argv) {
            const auto at = a.find('@');
            if (at != std::string::npos)
                a.replace(at, 1, archive);
        }
        const auto made = testsupport::RunPeer(argv, src);
        ASSERT_EQ(made.exit_code, 0) << made.output;
        ExpectSameAsUnzip(unpack, archive, c.password, work);
    }
}

TEST(UnPackPeers, SelfExtractingZipExtractsLikeUnzip)
{
    for (const char* p : {"zip", "unzip"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    const std::string zip = tmp / "a.zip";
    ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-r", "-X", zip, "."}, src).exit_code, 0);
    // The two places where self-extractors keep their archive: a stub of that size in front, offsets fixed up.
    for (std::size_t stub_size : {7612u, 25661u}) {
        SCOPED_TRACE(stub_size);
        const std::string work = tmp / ("sfx" + std::to_string(stub_size));
        fs::create_directories(work);
        std::vector<std::uint8_t> exe(stub_size, 0);
        exe[0] = 'M';
        exe[1] = 'Z';
        const auto body = ReadAll(zip);
        exe.insert(exe.end(), body.begin(), body.end());
        const std::string archive = work + "/a.exe";
        WriteAll(archive, exe);
        const auto fixed = testsupport::RunPeer({"zip", "-q", "-A", archive});
        ASSERT_EQ(fixed.exit_code, 0) << fixed.output;
        ExpectSameAsUnzip(unpack, archive, nullptr, work);
    }
}

TEST(UnPackPeers, ImplodedAndEncryptedFixturesExtractLikeUnzip)
{
    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    struct Fixture
    {
        const char* name;
        const char* password;
    };
    const Fixture fixtures[] = {
        {"test_read_format_zip_implode.zip", nullptr},
        {"test_compat_zip_implode.zip", nullptr},
        {"test_read_format_zip_traditional_encryption_data.zip", "12345678"},
    };
    int n = 0;
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.name);
        const std::string work = tmp / ("f" + std::to_string(n++));
        fs::create_directories(work);
        ExpectSameAsUnzip(unpack, FixturePath(f.name), f.password, work);
    }
}

TEST(UnPackPeers, WrongPasswordWritesNothingAndFails)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    const std::string archive = tmp / "c.zip";
    bool refused = false;
    for (int attempt = 0; attempt < 16 && !refused; ++attempt) {
        fs::remove(archive);
        ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-P", "secret", "-r", "-X", archive, "."}, src).exit_code, 0);
        refused = PeerRefusesPasswords(archive, {"wrong", ""});
    }
    ASSERT_TRUE(refused);
    for (const char* pw : {"wrong", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(pw ? pw : "(null)");
        const std::string out = tmp / ("out" + std::string(pw ? pw : "null"));
        EXPECT_EQ(unpack(archive.c_str(), out.c_str(), pw, nullptr, "*", "O"), 26517);
        // Only the empty file (stored unencrypted) may appear.
        for (const auto& f : ListFiles(out))
            EXPECT_EQ(f, "empty.txt");
    }
}

TEST(UnPackPeers, UnsupportedMethodsGiveTheirCodes)
{
    for (const char* p : {"zip", "7z"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    struct Case
    {
        const char* label;
        std::vector<std::string> argv;
        const char* password;
        std::int32_t want;
        std::int32_t also = 0;
    };
    const Case cases[] = {
        {"bzip2", {"zip", "-q", "-Z", "bzip2", "-X", "@", "text.txt"}, nullptr, 25326},
        {"deflate64", {"7z", "a", "-tzip", "-mm=Deflate64", "-bd", "-bso0", "@", "text.txt"}, nullptr, 25326},
        {"lzma", {"7z", "a", "-tzip", "-mm=LZMA", "-bd", "-bso0", "@", "text.txt"}, nullptr, 25326},
        // AES entries carry the encrypted flag: the traditional password check refuses them first. Its one
        // check byte passes by chance once in 256 salts; then the method itself is refused.
        {"aes",
         {"7z", "a", "-tzip", "-psecret", "-mem=AES256", "-bd", "-bso0", "@", "text.txt"},
         "secret",
         26517,
         25326},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string archive = tmp / ("u" + std::to_string(n++) + ".zip");
        std::vector<std::string> argv = c.argv;
        for (auto& a : argv) {
            if (a == "@")
                a = archive;
        }
        ASSERT_EQ(testsupport::RunPeer(argv, src).exit_code, 0);
        const std::string out = tmp / ("out" + std::to_string(n));
        const std::int32_t got = unpack(archive.c_str(), out.c_str(), c.password, nullptr, "*", "O");
        if (c.also == 0 || got != c.also) {
            EXPECT_EQ(got, c.want);
        }
    }
}

TEST(UnPackPeers, EmptyAndZeroByteArchives)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zero = tmp / "zero.zip";
    WriteAll(zero, {});
    EXPECT_EQ(unpack(zero.c_str(), (tmp / "o1").c_str(), nullptr, nullptr, "*", "O"), 22);
    EXPECT_TRUE(ListFiles(tmp / "o1").empty());
    // An archive holding only empty files.
    const std::string src = tmp / "src";
    fs::create_directories(src);
    WriteAll(src + "/a.pkt", {});
    const std::string one = tmp / "one.zip";
    ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-X", one, "a.pkt"}, src).exit_code, 0);
    EXPECT_EQ(unpack(one.c_str(), (tmp / "o2").c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(tmp / "o2"), std::vector<std::string>{"a.pkt"});
}
