// Shrink and reduce: archives made by the test-only encoders. Shrink is checked by unzip and extracted by both;
// no program here decodes reduce (unzip is built without it), so reduced entries are compared with their data.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Binary data with runs, repeats and many escape bytes 144.
std::vector<std::uint8_t> Binaryish(std::size_t n)
{
    std::mt19937 rng(11);
    std::vector<std::uint8_t> v;
    while (v.size() < n) {
        const unsigned kind = rng() % 4;
        if (kind == 0)
            v.insert(v.end(), 1 + rng() % 40, static_cast<std::uint8_t>(rng() % 3 == 0 ? 144 : rng()));
        else if (kind == 1 && v.size() > 300) {
            const std::size_t from = v.size() - 1 - rng() % 300;
            const std::vector<std::uint8_t> run(v.begin() + static_cast<std::ptrdiff_t>(from), v.end());
            v.insert(v.end(), run.begin(),
                     run.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(run.size(), 4 + rng() % 30)));
        } else
            v.push_back(static_cast<std::uint8_t>(rng()));
    }
    v.resize(n);
    return v;
}

void ExpectExtracted(UnPackFn unpack, const std::string& dir, const std::vector<ZipTestEntry>& entries,
                     bool unzip_decodes)
{
    fs::create_directories(dir);
    const std::string archive = dir + "/legacy.zip";
    WriteAll(archive, WriteTestZip(entries));
    const std::string ours = dir + "/ours";
    EXPECT_EQ(unpack(archive.c_str(), ours.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(ours).size(), entries.size());
    if (unzip_decodes) {
        const auto test = testsupport::RunPeer({"unzip", "-t", archive});
        ASSERT_EQ(test.exit_code, 0) << test.output;  // the encoder itself is checked by unzip first
        const std::string theirs = dir + "/unzip";
        ASSERT_EQ(testsupport::RunPeer({"unzip", "-q", archive, "-d", theirs}).exit_code, 0);
        EXPECT_EQ(CompareTrees(ours, theirs), "");
    }
    for (const auto& e : entries)
        EXPECT_TRUE(ReadAll(ours + "/" + e.name) == e.plain) << e.name;
}

}  // namespace

TEST(LegacyMethods, ShrinkAndReduceExtract)
{
    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const auto text = Bytes(MailLikeText(40000, 5));
    const auto long_text = Bytes(MailLikeText(150000, 6));
    const auto bin = Binaryish(9000);
    const auto small_text = Bytes(MailLikeText(9000, 9));
    struct Case
    {
        const char* label;
        std::uint16_t method;
        int clears;
        int every;
    };
    const Case cases[] = {
        {"shrink", 1, 0, 0},
        {"shrink, cleared when nearly full", 1, 1000, 0},
        {"shrink, cleared often", 1, 1000, 60},
        {"reduce 1", 2, 0, 0},
        {"reduce 2", 3, 0, 0},
        {"reduce 3", 4, 0, 0},
        {"reduce 4", 5, 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<ZipTestEntry> entries;
        auto add = [&](const char* name, const std::vector<std::uint8_t>& plain) {
            ZipTestEntry e;
            e.name = name;
            e.method = c.method;
            e.plain = plain;
            e.packed = c.method == 1 ? ShrinkEncode(plain, c.clears, c.every) : ReduceEncode(plain, c.method - 1);
            entries.push_back(e);
        };
        add("TEXT.TXT", c.method == 1 ? (c.clears > 0 ? long_text : text) : small_text);
        add("DATA.BIN", bin);
        add("ONE.TXT", Bytes("x"));
        ExpectExtracted(unpack, tmp / ('c' + std::to_string(n++)), entries, c.method == 1);
    }
}

TEST(LegacyMethods, TruncatedShrinkAndReduceFailWithoutPadding)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const auto text = Bytes(MailLikeText(20000, 5));
    for (std::uint16_t method : {1, 2, 5}) {
        SCOPED_TRACE(method);
        ZipTestEntry e;
        e.name = "CUT.TXT";
        e.method = method;
        e.plain = text;
        e.packed = method == 1 ? ShrinkEncode(text) : ReduceEncode(text, method - 1);
        e.packed.resize(e.packed.size() / 2);
        const std::string dir = tmp / ('m' + std::to_string(method));
        fs::create_directories(dir);
        const std::string archive = dir + "/cut.zip";
        WriteAll(archive, WriteTestZip({e}));
        const std::string out = dir + "/out";
        EXPECT_NE(unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
        // What was written is a prefix of the data, never padded up to its size.
        const auto got = ReadAll(out + "/CUT.TXT");
        EXPECT_LT(got.size(), text.size());
        EXPECT_TRUE(std::equal(got.begin(), got.end(), text.begin()));
    }
}
