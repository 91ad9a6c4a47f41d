#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "archive/core/crc_tables.h"
#include "archive/core/dos_time.h"
#include "archive/core/path_names.h"
#include "archive/core/wildcard.h"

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
