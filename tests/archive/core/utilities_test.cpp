#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "archive/core/arc_file.h"
#include "archive/core/dos_time.h"
#include "archive/core/path_names.h"
#include "archive/core/wildcard.h"
#include "archive/engines/crc/crc_tables.h"
#include "tests/support/temp_dir.h"

using namespace archive;

TEST(Wildcard, Cases)
{
    struct Case
    {
        const char* name;
        const char* mask;
        bool want;
    };
    const Case cases[] = {
        {"readme", "READ*", true},
        {"a.b", "?.?", true},
        {"abc", "a?", false},
        {"A.PKT", "*.pkt", true},
        {"A.PKT", "*", true},  // the wildcard alone ignores the extension rule
        {"", "", true},
        {"", "*", true},
        {"x", "", false},
        {"file.", "file", true},  // one trailing dot is dropped
        {"ab.txt", "a*b.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.mask);
        EXPECT_EQ(MatchWildcard(c.name, c.mask), c.want);
    }
}

TEST(MatchFileMask, ExtensionsMustMatchToo)
{
    EXPECT_FALSE(MatchFileMask("A.PKT", "*"));
    EXPECT_TRUE(MatchFileMask("A.PKT", "*.*"));
    EXPECT_TRUE(MatchFileMask("sub\\A.PKT", "sub\\*.PKT"));
    EXPECT_FALSE(MatchFileMask("other\\A.PKT", "sub\\*.PKT"));
}

TEST(Crc, KnownVectors)
{
    const char* text = "123456789";
    std::uint32_t c32 = 0xFFFFFFFFu;
    Crc32Update(reinterpret_cast<const std::uint8_t*>(text), 9, c32);
    EXPECT_EQ(~c32, 0xCBF43926u);
    std::uint16_t c16 = 0;
    Crc16Update(reinterpret_cast<const std::uint8_t*>(text), 9, c16);
    EXPECT_EQ(c16, 0xBB3D);  // CRC-16/ARC
}

TEST(Crc, LongBuffersGiveTheByteByByteRegister)
{
    // The long path folds sixteen bytes at a time where the processor can; every length and start must end
    // on the register the table gives one byte at a time.
    std::vector<std::uint8_t> data(70000);
    std::uint32_t seed = 1;
    for (auto& b : data) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    for (std::size_t start : {0, 1, 7, 15}) {
        for (std::size_t length : {0, 63, 64, 255, 256, 257, 271, 319, 320, 1000, 4111, 69984}) {
            SCOPED_TRACE(testing::Message() << start << "+" << length);
            std::uint32_t want = 0xFFFFFFFFu;
            for (std::size_t i = 0; i < length; ++i)
                want = Crc32Byte(data[start + i], want);
            std::uint32_t got = 0xFFFFFFFFu;
            Crc32Update(data.data() + start, length, got);
            EXPECT_EQ(got, want);
        }
    }
}

TEST(ArcFile, ReadsAndSeeksOfAFileOpenedForReadingKeepItsPosition)
{
    // Such a file is read ahead of its position; every read and seek must still give the bytes and the
    // position of the file itself.
    testsupport::TempDir dir;
    std::vector<std::uint8_t> data(30000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    testsupport::WriteFileBytes(dir / "f", data);
    const ArcHandle h = OpenInputFile(nullptr, dir / "f");
    ASSERT_NE(h, kNoHandle);
    struct Step
    {
        SeekFrom from;
        std::int64_t distance;  // a seek first unless the distance is kNoSeek
        std::size_t count;      // then a read of this many bytes
        std::int64_t at;        // where the read starts
        std::size_t got;        // bytes it gives
    };
    constexpr std::int64_t kNoSeek = 1 << 30;
    const Step steps[] = {
        {SeekFrom::Current, kNoSeek, 30, 0, 30},          // a small read fills the read-ahead
        {SeekFrom::Current, -20, 5, 10, 5},               // back among the held bytes
        {SeekFrom::Begin, 8000, 300, 8000, 300},          // over the end of the held bytes
        {SeekFrom::Begin, 20000, 9000, 20000, 9000},      // far away, a large read
        {SeekFrom::Current, kNoSeek, 5000, 29000, 1000},  // cut by the end of the file
        {SeekFrom::End, -40, 100, 29960, 40},
        {SeekFrom::Begin, 29990, 4, 29990, 4},
        {SeekFrom::Begin, 100, 0, 100, 0},
        {SeekFrom::Begin, 40000, 10, 40000, 0},  // past the end
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << st.at << "+" << st.count);
        if (st.distance != kNoSeek) {
            ASSERT_TRUE(SeekFile(h, st.distance, st.from));
        }
        EXPECT_EQ(GetFilePos(h), st.at);
        std::vector<std::uint8_t> buf(st.count + 1, 0);
        ASSERT_EQ(ReadFile(h, buf.data(), st.count), st.got);
        EXPECT_EQ(GetFilePos(h), st.at + static_cast<std::int64_t>(st.got));
        for (std::size_t i = 0; i < st.got; ++i)
            ASSERT_EQ(buf[i], data[static_cast<std::size_t>(st.at) + i]) << i;
    }
    EXPECT_FALSE(SeekFile(h, -1, SeekFrom::Begin));
    std::vector<std::uint8_t> head(16);
    ASSERT_TRUE(ReadAt(h, 16, head.data(), head.size()));
    EXPECT_TRUE(std::equal(head.begin(), head.end(), data.begin() + 16));
    EXPECT_TRUE(CloseFile(h));
}

TEST(DosToDateTime, FallbackAndValues)
{
    EXPECT_EQ(DosToDateTime(0), 29221.0);
    // Month 0 forms no date.
    EXPECT_EQ(DosToDateTime((10u << 25) | (0u << 21) | (5u << 16)), 29221.0);
    // 1980-01-02 12:00:00.
    EXPECT_DOUBLE_EQ(DosToDateTime((0u << 25) | (1u << 21) | (2u << 16) | (12u << 11)), 29222.5);
}

TEST(PathNames, Cases)
{
    EXPECT_EQ(ArcAddBackslash("C:"), "C:\\");
    EXPECT_EQ(ArcAddBackslash(""), "");
    EXPECT_EQ(RemoveBackslash("a\\"), "a");
    EXPECT_EQ(ExtractFilePath("a\\b\\c.txt"), "a\\b\\");
    EXPECT_EQ(ExtractFileName("a\\b\\c.txt"), "c.txt");
    EXPECT_EQ(ExtractFileExt("a.b\\c"), "");
    EXPECT_EQ(NormalizeStoredPath("  a/b\x01"), "a\\b");
    EXPECT_EQ(PercentOf(1, 3), 33);
    EXPECT_EQ(PercentOf(5, 0), 0);
    EXPECT_EQ(SwapWords(0x12345678u), 0x56781234u);
    std::string text = "a--b--c";
    std::string head;
    SplitAtText(text, "--", head);
    EXPECT_EQ(head, "a");
    EXPECT_EQ(text, "b--c");
}
