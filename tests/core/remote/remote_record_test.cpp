#include "core/remote/remote_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// An independent writer of the 108-byte datagram, byte by byte.
std::vector<std::uint8_t> Datagram(std::int32_t type, std::int32_t parameter, const std::string& text)
{
    std::vector<std::uint8_t> bytes(108, 0);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(type) >> (8 * i));
        bytes[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(parameter) >> (8 * i));
    }
    for (std::size_t i = 0; i < text.size() && i < 100; ++i)
        bytes[8 + i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

void PutInt(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(RemoteRecord, TextRecordsByteForByte)
{
    const std::string text150(150, 'L');
    struct Case
    {
        core::RemoteRecord record;
        std::vector<std::uint8_t> want;
    };
    const Case cases[] = {
        {core::RemoteRecord::WithText(core::RemoteType::MailerLine, 0, "Calling 2:5020/1"),
         Datagram(1, 0, "Calling 2:5020/1")},
        // a line of 150 characters goes out as its first 99, with the NUL behind them
        {core::RemoteRecord::WithText(core::RemoteType::MailerLine, 0, text150), Datagram(1, 0, text150.substr(0, 99))},
        {core::RemoteRecord::WithText(core::RemoteType::QueueSelected, 17, ""), Datagram(6, 17, "")},
        {core::RemoteRecord::WithText(core::RemoteType::SessionFields, -2, "a\tb"), Datagram(2, -2, "a\tb")},
    };
    for (const auto& c : cases) {
        const auto bytes = c.record.Encode();
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), c.want);
    }
}

TEST(RemoteRecord, TaggedBoxCarriesItsTagAtTheEnd)
{
    const std::string text = "Vesk: Question\t" + std::string(120, 'q');
    const auto bytes = core::RemoteRecord::TaggedBox(0x124, text, 0x01020304).Encode();
    auto want = Datagram(13, 0x124, text.substr(0, 95));
    PutInt(want, 104, 0x01020304);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), want);
}

TEST(RemoteRecord, DecodeChecksLengthAndBoundsTheText)
{
    core::RemoteRecord r;
    auto shorter = Datagram(10, 0, "");
    shorter.pop_back();
    EXPECT_FALSE(core::RemoteRecord::Decode(shorter, r));
    auto longer = Datagram(10, 0, "");
    longer.push_back(0);
    EXPECT_FALSE(core::RemoteRecord::Decode(longer, r));

    // A text area full of letters without a NUL reads as 99 characters.
    auto full = Datagram(3, 0, std::string(100, 'z'));
    ASSERT_TRUE(core::RemoteRecord::Decode(full, r));
    EXPECT_EQ(r.type, 3);
    EXPECT_EQ(r.Text(), std::string(99, 'z'));
    EXPECT_EQ(r.text[99], 0);

    auto answer = Datagram(14, 6, "");
    PutInt(answer, 104, 0xA1B2C3D4);
    ASSERT_TRUE(core::RemoteRecord::Decode(answer, r));
    EXPECT_EQ(r.parameter, 6);
    EXPECT_EQ(r.tag, 0xA1B2C3D4u);
}

TEST(RemoteRecord, SelectionIndexesAreClampedToTheRecord)
{
    struct Case
    {
        std::int32_t count;
        std::size_t want;
    };
    const Case cases[] = {{3, 3}, {0, 0}, {-5, 0}, {25, 25}, {26, 25}, {1000000, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto bytes = Datagram(16, c.count, "");
        for (std::uint32_t i = 0; i < 25; ++i)
            PutInt(bytes, 8 + 4 * i, 100 + i);
        core::RemoteRecord r;
        ASSERT_TRUE(core::RemoteRecord::Decode(bytes, r));
        const auto indexes = r.Indexes();
        ASSERT_EQ(indexes.size(), c.want);
        for (std::size_t i = 0; i < indexes.size(); ++i)
            EXPECT_EQ(indexes[i], static_cast<std::int32_t>(100 + i));
    }
}

}  // namespace
