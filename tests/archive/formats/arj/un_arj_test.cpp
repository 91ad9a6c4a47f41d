// ARJ extraction through UnPack and the component, against arj itself, and on damaged and crafted archives.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/formats/arj/un_arj.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// Writes an ARJ archive field by field: python3 -c kArjWriter OUT, then one argument per entry
// "name:method:hexdata:hexpacked" (the packed data as stored; empty for method 0, which stores hexdata).
const char* const kArjWriter = R"(
import struct, sys, zlib
def header(first, name):
    basic = first + name + b"\0" + b"\0"
    return struct.pack("<HH", 0xEA60, len(basic)) + basic + struct.pack("<I", zlib.crc32(basic)) + b"\0\0"
dos = (43 << 25) | (6 << 21) | (15 << 16) | (12 << 11)
out = header(struct.pack("<BBBBBBBBIIIIHHH", 30, 11, 1, 0, 0x10, 0, 2, 0, dos, dos, 0, 0, 0, 0, 0), b"crafted.arj")
for arg in sys.argv[2:]:
    name, method, data, packed = arg.split(":")
    data = bytes.fromhex(data)
    packed = bytes.fromhex(packed) if int(method) else data
    first = struct.pack("<BBBBBBBBIIIIHHH", 30, 11, 1, 0, 0x10, int(method), 0, 0, dos, len(packed), len(data),
                        zlib.crc32(data), 0, 0x20, 0)
    out += header(first, name.encode()) + packed
out += struct.pack("<HH", 0xEA60, 0)
open(sys.argv[1], "wb").write(out)
)";

}  // namespace

TEST(UnArjPeers, ArchivesOfArjExtractLikeArj)
{
    ASSERT_TRUE(testsupport::RequirePeer("arj"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    struct Case
    {
        const char* label;
        std::vector<std::string> options;
        const char* password;
    };
    const Case cases[] = {
        {"-m0", {"-m0"}, nullptr},
        {"-m1", {"-m1"}, nullptr},
        {"-m2", {"-m2"}, nullptr},
        {"-m3", {"-m3"}, nullptr},
        {"-m4", {"-m4"}, nullptr},
        {"-m1 garbled", {"-m1", "-gsecret"}, "secret"},
        {"-m4 garbled", {"-m4", "-gsecret"}, "secret"},
        {"-m0 garbled", {"-m0", "-gsecret"}, "secret"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        const std::string archive = work + "/a.arj";
        std::vector<std::string> argv = {"arj", "a", "-y", "-r"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(archive);
        const auto made = testsupport::RunPeer(argv, src);
        ASSERT_EQ(made.exit_code, 0) << made.output;
        std::vector<std::string> reference = {"arj", "x", "-y"};
        if (c.password)
            reference.push_back(std::string("-g") + c.password);
        reference.push_back("@");
        EXPECT_EQ(ExtractLikePeer(unpack, archive, reference, work, c.password), "");
    }
}

TEST(UnArjPeers, AVolumeSetGoesOnIntoItsNextVolumes)
{
    ASSERT_TRUE(testsupport::RequirePeer("arj"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    const std::string set = tmp / "set";
    fs::create_directories(set);
    const auto made = testsupport::RunPeer({"arj", "a", "-y", "-r", "-m1", "-v50K", set + "/v.arj"}, src);
    ASSERT_EQ(made.exit_code, 0) << made.output;
    ASSERT_TRUE(fs::exists(set + "/v.a02"));
    const std::string theirs = tmp / "theirs";
    fs::create_directories(theirs);
    ASSERT_EQ(testsupport::RunPeer({"arj", "x", "-y", "-v", set + "/v.arj"}, theirs).exit_code, 0);

    // The component with a handler for the next volumes extracts the files that cross them whole.
    archive::TUnArj arj;
    int volumes = 0;
    int errors = 0;
    int failed = 0;
    arj.OnNextVolume = [&](archive::TZipCommon*, std::string&, const std::string&, bool exists, bool& cancel) {
        ++volumes;
        cancel = !exists;
    };
    arj.OnError = [&](archive::TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t) {
        ++errors;
    };
    arj.OnEnd = [&](archive::TZipCommon*, const std::string&, bool pass) { failed += pass ? 0 : 1; };
    arj.ConfirmOverwrites = false;
    arj.SetArchiveFile(set + "/v.arj");
    const std::string ours = tmp / "ours";
    arj.SetExtractDir(ours);
    arj.SetFileSpec({"*.*"});
    (void)arj.Extract();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_GE(volumes, 2);
    EXPECT_EQ(CompareTrees(ours, theirs), "");

    // UnPack has no such handler: the set is not extracted whole, and the call says so.
    EXPECT_EQ(unpack((set + "/v.arj").c_str(), (tmp / "unpack").c_str(), nullptr, nullptr, "*", "O"), 25270);
    // A later volume alone does not write on a file it did not begin.
    EXPECT_NE(unpack((set + "/v.a01").c_str(), (tmp / "alone").c_str(), nullptr, nullptr, "*", "O"), 0);
}

TEST(UnArj, AWrongPasswordFailsTheCall)
{
    ASSERT_TRUE(testsupport::RequirePeer("arj"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    const std::string archive = tmp / "g.arj";
    ASSERT_EQ(testsupport::RunPeer({"arj", "a", "-y", "-m1", "-gsecret", archive, "text.txt"}, src).exit_code, 0);
    for (const char* pw : {"wrong", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(pw ? pw : "(null)");
        EXPECT_NE(unpack(archive.c_str(), (tmp / "out").c_str(), pw, nullptr, "*", "O"), 0);
    }
}

TEST(UnArj, DamageFailsTheCallAndNothingLeavesTheTarget)
{
    for (const char* p : {"arj", "python3"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    testsupport::WriteFileText(tmp / "a.pkt", MailLikeText(20000, 1));
    testsupport::WriteFileText(tmp / "b.pkt", MailLikeText(20000, 2));
    testsupport::WriteFileText(tmp / "c.pkt", MailLikeText(20000, 3));
    ASSERT_EQ(
        testsupport::RunPeer({"arj", "a", "-y", "-m1", "good.arj", "a.pkt", "b.pkt", "c.pkt"}, tmp.Str()).exit_code, 0);
    const auto bytes = ReadAll(tmp / "good.arj");
    const auto b_at =
        std::search(bytes.begin() + 10, bytes.end(), std::begin("b.pkt"), std::end("b.pkt") - 1) - bytes.begin();
    // Method 4 bits: a match (one 1 bit, a 0, a 0: length 3) at position 0 before any byte was written.
    const std::string early_match = Hex(std::string("\x80\x00\x00", 3));
    // LZH bits: a block of one code whose code-length code claims 20 lengths of 19 codes.
    const std::string too_many_lengths = Hex(std::string("\x00\x01\xA0\x00\x00\x00", 6));
    // LZH bits: a block of no codes before the entry is whole.
    const std::string empty_block = Hex(std::string("\x00\x00\x00\x00", 4));
    std::vector<DamagedArchive> cases;
    cases.push_back({"cut", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)}, 0});
    {
        auto d = bytes;
        d[d.size() / 2] ^= 0x04;
        cases.push_back({"a flipped byte in the data", d, 0});
    }
    {
        auto d = bytes;
        d[static_cast<std::size_t>(b_at)] = 'x';  // the middle header fails its CRC
        cases.push_back({"a broken middle header", d, 12});
    }
    auto crafted = [&](const char* label, std::vector<std::string> entries, std::int32_t want) {
        const std::string p = tmp / "crafted.arj";
        RunWriter(kArjWriter, {p}, entries);
        cases.push_back({label, ReadAll(p), want});
    };
    crafted("../x", {"ok.pkt:0:" + Hex("fine") + ":", "../x.pkt:0:" + Hex("evil") + ":"}, 22);
    crafted("a method 4 match before the first byte", {"m4.pkt:4:" + Hex("abcdef") + ":" + early_match}, 12);
    crafted("too many code lengths", {"m1.pkt:1:" + Hex("abcdef") + ":" + too_many_lengths}, 25120);
    crafted("a block of no codes", {"m1.pkt:1:" + Hex("abcdef") + ":" + empty_block}, 12);
    // Packed data that ends before the entry is whole.
    {
        const std::string p = tmp / "short.arj";
        RunWriter(kArjWriter, {p, "m1.pkt:1:" + Hex(std::string(100, 'a')) + ":" + Hex("\x00\x01")});
        cases.push_back({"LZH data cut short", ReadAll(p), 15});
    }
    ExpectDamageFails(unpack, tmp.Str(), cases, ".arj");
}
