#include "core/util/crc.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/checksum_reference.h"

namespace {

TEST(Crc, VectorsOfTheProtocols)
{
    EXPECT_EQ(core::Crc32("", 0), 0xFFFFFFFFu);
    EXPECT_EQ(core::Crc16("", 0), 0u);
    EXPECT_EQ(core::Crc16Reflected("", 0), 0xFFFFu);
    EXPECT_EQ(core::Crc32("abc", 3), 0xCADBBE3Du);
    EXPECT_EQ(core::Crc16("abc", 3), 0x1EE4u);
    EXPECT_EQ(core::Crc16Reflected("abc", 3), 0x61DAu);
    std::uint16_t step = 0;
    for (char c : std::string("abc"))
        step = core::Crc16Update(step, static_cast<std::uint8_t>(c));
    EXPECT_EQ(step, 0x1EE4u);
}

// Inverted, the usual CRC-32 is ours.
TEST(Crc, AgreesWithZlibAndCrcmod)
{
    const auto buffers = testsupport::ChecksumSamples();
    const auto reference = testsupport::ReferenceChecksumsOf(buffers);
    ASSERT_EQ(reference.size(), buffers.size());
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const auto& b = buffers[i];
        SCOPED_TRACE(b.size());
        EXPECT_EQ(core::Crc32(b.data(), b.size()), reference[i].crc32 ^ 0xFFFFFFFFu);
        EXPECT_EQ(core::Crc16(b.data(), b.size()), reference[i].crc16_augmented);
        EXPECT_EQ(core::Crc16Reflected(b.data(), b.size()), reference[i].crc16_reflected);
    }
}

}  // namespace
