// Tar extraction through UnPack, against tar -x on archives of GNU tar and bsdtar, and on damaged archives.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// A tree with what the plain formats can hold, and one with a path of 150 characters that only the formats
// with long names (or the ustar prefix) hold.
void MakeTarTrees(const std::string& plain, const std::string& longer)
{
    MakeSourceTree(plain);
    fs::create_symlink("text.txt", plain + "/link.txt");
    const std::string folder = longer + "/" + std::string(60, 'f') + "/" + std::string(60, 'g');
    fs::create_directories(folder);
    testsupport::WriteFileText(folder + "/" + std::string(28, 'n') + ".txt", "deep down\r\n");
    testsupport::WriteFileText(longer + "/" + std::string(150, 'l'), "a long name\r\n");
    testsupport::WriteFileText(longer + "/short.txt", MailLikeText(3000, 5));
}

// Writes a tar archive with python's tarfile: each entry a name and its data (a name ending in "/" a folder).
void PythonTar(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
               const char* format = "tarfile.GNU_FORMAT")
{
    std::string script = "import tarfile,io,sys\nt=tarfile.open(sys.argv[1],'w',format=" + std::string(format) + ")\n";
    for (const auto& [name, data] : entries) {
        script += "i=tarfile.TarInfo(" + std::string("bytes.fromhex('");
        for (unsigned char c : name) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            script += two;
        }
        script += "').decode('latin-1'))\n";
        script += "d=bytes.fromhex('";
        for (unsigned char c : data) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            script += two;
        }
        script += "')\ni.size=len(d)\n";
        if (!name.empty() && name.back() == '/')
            script += "i.type=tarfile.DIRTYPE\n";
        script += "t.addfile(i,io.BytesIO(d))\n";
    }
    script += "t.close()\n";
    const auto r = testsupport::RunPeer({"python3", "-c", script, path});
    ASSERT_EQ(r.exit_code, 0) << r.output;
}

}  // namespace

TEST(UnTarPeers, ArchivesOfTarAndBsdtarExtractLikeTar)
{
    for (const char* p : {"tar", "bsdtar"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string plain = tmp / "plain";
    const std::string longer = tmp / "long";
    MakeTarTrees(plain, longer);
    struct Case
    {
        const char* label;
        std::vector<std::string> argv;  // "@" the archive; run in the tree
        bool long_names;
    };
    const Case cases[] = {
        {"gnu", {"tar", "--format=gnu", "-cf", "@", "."}, true},
        {"ustar", {"tar", "--format=ustar", "-cf", "@", "."}, false},
        {"ustar prefix", {"tar", "--format=ustar", "-cf", "@", "short.txt", std::string(60, 'f')}, true},
        {"v7", {"tar", "--format=v7", "-cf", "@", "."}, false},
        {"pax", {"tar", "--format=pax", "-cf", "@", "."}, true},
        {"bsdtar ustar", {"bsdtar", "--format", "ustar", "-cf", "@", "."}, false},
        {"bsdtar pax", {"bsdtar", "--format", "pax", "-cf", "@", "."}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        const std::string archive = work + "/a.tar";
        std::vector<std::string> argv = c.argv;
        for (auto& a : argv)
            if (a == "@")
                a = archive;
        const auto made = testsupport::RunPeer(argv, c.long_names ? longer : plain);
        ASSERT_EQ(made.exit_code, 0) << made.output;
        EXPECT_EQ(ExtractLikePeer(unpack, archive, {"tar", "-xf", "@", "-C", "%"}, work), "");
        // The link is not written; the file it names is.
        if (!c.long_names) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(work + "/ours/link.txt")));
            EXPECT_TRUE(fs::exists(work + "/ours/text.txt"));
        }
    }
}

TEST(UnTar, EntriesAndTheirEnd)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    // Sizes around the block: the next header follows the data padded to 512 bytes (headers at 0, 512, 1536,
    // 2560 and 3584).
    const std::string a = tmp / "sizes.tar";
    PythonTar(a, {{"empty.pkt", ""},
                  {"one.pkt", std::string(1, 'x')},
                  {"full.pkt", std::string(512, 'y')},
                  {"over.pkt", std::string(513, 'z')},
                  {"dir/", ""},
                  {"dir/in.pkt", "inside"}});
    const std::string out = tmp / "out";
    EXPECT_EQ(unpack(a.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(out), (std::vector<std::string>{"dir/in.pkt", "empty.pkt", "full.pkt", "one.pkt", "over.pkt"}));
    EXPECT_EQ(ReadAll(out + "/over.pkt"), std::vector<std::uint8_t>(513, 'z'));
    EXPECT_TRUE(ReadAll(out + "/empty.pkt").empty());

    // A block of zeros ends the archive even when another entry follows it.
    auto bytes = ReadAll(a);
    std::vector<std::uint8_t> zero_then_more(bytes.begin(), bytes.begin() + 1536);
    zero_then_more.insert(zero_then_more.end(), 512, 0);
    zero_then_more.insert(zero_then_more.end(), bytes.begin() + 1536, bytes.end());
    WriteAll(tmp / "zero.tar", zero_then_more);
    const std::string out2 = tmp / "out2";
    EXPECT_EQ(unpack((tmp / "zero.tar").c_str(), out2.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(out2), (std::vector<std::string>{"empty.pkt", "one.pkt"}));
}

TEST(UnTar, DamageFailsTheCallAndNothingLeavesTheTarget)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string good = tmp / "good.tar";
    PythonTar(good, {{"a.pkt", std::string(700, 'a')}, {"b.pkt", std::string(900, 'b')}, {"c.pkt", "c"}});
    const auto bytes = ReadAll(good);
    std::vector<DamagedArchive> cases;
    // Headers at 0, 1536 (after 700 bytes) and 3072 (after 900).
    cases.push_back({"cut in the data", {bytes.begin(), bytes.begin() + 2000}, 0, {"a.pkt"}});
    cases.push_back({"cut in a header", {bytes.begin(), bytes.begin() + 1536 + 100}, 0, {"a.pkt"}});
    {
        auto d = bytes;
        d[1536 + 20] ^= 0x01;  // the middle header's checksum fails
        cases.push_back({"a broken middle header", d, 0, {"a.pkt"}});
    }
    {
        auto d = bytes;
        d[1536 + 124 + 3] = '7';  // the middle size claims more than the archive holds
        std::uint32_t sum = 0;
        for (int i = 0; i < 512; ++i)
            sum += (i >= 148 && i < 156) ? 32u : d[1536 + i];
        std::snprintf(reinterpret_cast<char*>(&d[1536 + 148]), 8, "%06o", sum);
        cases.push_back({"a size past the end", d, 0, {"a.pkt"}});
    }
    for (const char* name : {"../x.pkt", "sub/../../x.pkt"}) {
        const std::string p = tmp / "hostile.tar";
        PythonTar(p, {{"ok.pkt", "fine"}, {name, "evil"}});
        cases.push_back({name, ReadAll(p), 22, {"ok.pkt"}});
    }
    ExpectDamageFails(unpack, tmp.Str(), cases, ".tar");
}

TEST(UnTar, AbsoluteAndDriveNamesLandInsideTheTarget)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string archive = tmp / "abs.tar";
    PythonTar(archive, {{"/etc/x.pkt", "abs"}, {"C:\\y.pkt", "drive"}});
    const std::string target = tmp / "in";
    EXPECT_EQ(unpack(archive.c_str(), target.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(target), (std::vector<std::string>{"etc/x.pkt", "y.pkt"}));
    EXPECT_EQ(ListFiles(tmp.Str()), (std::vector<std::string>{"abs.tar", "in/etc/x.pkt", "in/y.pkt"}));
}
