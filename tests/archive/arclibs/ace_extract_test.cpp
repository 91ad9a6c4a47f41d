// ACE archives extracted by the ACE extractor through our ACE library and unace: stored ACE 1.0 archives of
// the tests' own writer, checked by `unace t` first, and the ways one fails.
#include "archive/formats/ace/un_ace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/archive/arclibs/outside_fixtures.h"
#include "tests/archive/support/ace_test_writer.h"
#include "tests/archive/support/test_bytes.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using archivetest::AceTestEntry;
using Bytes = std::vector<std::uint8_t>;

std::vector<AceTestEntry> MailEntries()
{
    const Bytes random = archivetest::RandomBytes(30000, 7);
    return {{"0000AA01.PKT", archivetest::TextBytes(archivetest::MailLikeText(40000, 8))},
            {"FILES", {}, true},
            {"FILES\\RANDOM.BIN", random},
            {"EMPTY.TXT", {}}};
}

// The files below a folder, with nothing else beside them (no private folder of unace left behind).
void ExpectExactly(const std::string& dir, const std::vector<AceTestEntry>& entries)
{
    std::size_t files = 0;
    for (const AceTestEntry& e : entries) {
        if (e.folder)
            continue;
        std::string path = dir + "/" + e.name;
        std::replace(path.begin(), path.end(), '\\', '/');
        EXPECT_EQ(testsupport::ReadFileBytes(path), e.data) << e.name;
        ++files;
    }
    std::size_t found = 0;
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
        EXPECT_EQ(f.path().filename().string().rfind(".vesk", 0), std::string::npos) << f.path();
        found += f.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(found, files);
}

class AceExtract : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::RequirePeer("unace"));
        ASSERT_TRUE(archive::TUnAce::Loaded()) << "libvesk-unace.so is not found";
        m_unpack = archivetest::LoadUnPack();
        ASSERT_NE(m_unpack, nullptr);
    }
    std::string Write(const std::string& name, const std::vector<AceTestEntry>& entries)
    {
        const std::string path = m_dir / name;
        testsupport::WriteFileBytes(path, archivetest::WriteTestAce(entries));
        return path;
    }

    testsupport::TempDir m_dir;
    archivetest::UnPackFn m_unpack = nullptr;
};

TEST_F(AceExtract, StoredArchiveThatUnaceAcceptsComesOutByteEqual)
{
    const auto entries = MailEntries();
    // A bundle's name, without ".ace".
    const std::string archive = Write("0000aa01.mo0", entries);
    const auto t = testsupport::RunPeer({"unace", "t", archive});
    ASSERT_EQ(t.exit_code, 0) << t.output;
    ASSERT_EQ(t.output.find("CRC-check error"), std::string::npos) << t.output;
    const std::string out = m_dir / "in";
    EXPECT_EQ(m_unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
    ExpectExactly(out, entries);

    // Stream output equals file output.
    archive::TUnAce x;
    outsidetest::MemoryStream stream;
    const outsidetest::RunResult r = outsidetest::RunExtractor(x, archive, m_dir / "unused", nullptr, &stream);
    EXPECT_TRUE(r.Clean(x.SelectedFiles()));
    Bytes concatenated;
    for (const AceTestEntry& e : entries)
        concatenated.insert(concatenated.end(), e.data.begin(), e.data.end());
    EXPECT_EQ(stream.bytes, concatenated);
    EXPECT_FALSE(fs::exists(m_dir / "unused"));
}

TEST_F(AceExtract, EntriesThatDoNotComeOutWholeFailTheCall)
{
    struct Case
    {
        const char* label;
        std::vector<AceTestEntry> entries;
        std::int32_t want;
        bool flip_data = false;  // one byte of the data near the archive's end changed after writing
    };
    std::vector<AceTestEntry> flipped = MailEntries();
    std::vector<AceTestEntry> later = MailEntries();
    later.push_back({"NEW.PKT", archivetest::TextBytes("packed by a later version"), false, false, 2});
    std::vector<AceTestEntry> locked = MailEntries();
    locked.push_back({"LOCKED.PKT", archivetest::TextBytes("secret"), false, true});
    const Case cases[] = {
        {"a flipped data byte", flipped, 13, true},  // "File fails CRC check"
        {"a method of version 2.0", later, 14},      // "Invalid or unsupported archive type for this operation"
        {"an encrypted entry", locked, 26517},       // "Invalid password"
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string archive = Write("case" + std::to_string(n) + ".ace", c.entries);
        if (c.flip_data) {
            Bytes bytes = testsupport::ReadFileBytes(archive);
            bytes[bytes.size() - 100] ^= 0x01;
            testsupport::WriteFileBytes(archive, bytes);
        }
        const std::string out = m_dir / ("out" + std::to_string(n++));
        EXPECT_EQ(m_unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), c.want);
        for (const auto& f : fs::recursive_directory_iterator(out))
            EXPECT_EQ(f.path().filename().string().rfind(".vesk", 0), std::string::npos) << f.path();
    }
}

TEST_F(AceExtract, NamesThatLeaveTheTargetKeepUnaceFromRunning)
{
    auto entries = MailEntries();
    entries.push_back({"..\\..\\ESCAPED.PKT", archivetest::TextBytes("out of the target")});
    const std::string archive = Write("escape.ace", entries);
    const std::string out = m_dir / "a/b/in";
    EXPECT_EQ(m_unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 14);
    // Not even the entries that stay inside are unpacked: unace would have unpacked the one that leaves.
    EXPECT_TRUE(outsidetest::TreeOf(m_dir / "a").empty());
    EXPECT_FALSE(fs::exists(m_dir / "a/ESCAPED.PKT"));
    EXPECT_FALSE(fs::exists(m_dir / "ESCAPED.PKT"));
}

TEST_F(AceExtract, WithoutUnaceOnPathTheLibraryCountsAsMissing)
{
    const std::string archive = Write("plain.ace", MailEntries());
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (m_dir / "no-programs").c_str(), 1);
    const std::int32_t result = m_unpack(archive.c_str(), (m_dir / "in").c_str(), nullptr, nullptr, "*", "O");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, 24);
    EXPECT_TRUE(outsidetest::TreeOf(m_dir / "in").empty());
}

}  // namespace
