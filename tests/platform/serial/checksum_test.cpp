#include "platform/serial/checksum.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/checksum_reference.h"

namespace {

namespace ps = platform::serial;

TEST(SerialChecksum, KnownValues)
{
    std::uint16_t crc16 = 0xFFFF;
    ps::Crc16Block("", 0, crc16);
    EXPECT_EQ(crc16, 0u);
    ps::Crc16Block("EMSI_REQ", 8, crc16);  // the CRC an EMSI request carries on the wire
    EXPECT_EQ(crc16, 0xA77Eu);
    ps::Crc16Block("123456789", 9, crc16);
    EXPECT_EQ(crc16, 0x31C3u);

    std::uint32_t acc = 0;
    for (char c : std::string("123456789"))
        acc = ps::Crc16Update(acc, static_cast<std::uint8_t>(c));
    EXPECT_EQ(acc, 0x31C3u);

    // A running CRC-32 over pieces equals one over the whole; inverted it is the usual CRC-32.
    std::uint32_t crc32 = 0xFFFFFFFFu;
    ps::Crc32Block("1234", 4, crc32);
    ps::Crc32Block("56789", 5, crc32);
    EXPECT_EQ(crc32 ^ 0xFFFFFFFFu, 0xCBF43926u);
}

TEST(SerialChecksum, AgreesWithPython)
{
    const auto buffers = testsupport::ChecksumSamples();
    const auto reference = testsupport::ReferenceChecksumsOf(buffers);
    ASSERT_EQ(reference.size(), buffers.size());
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const auto& b = buffers[i];
        SCOPED_TRACE(b.size());
        std::uint16_t crc16 = 0xFFFF;  // the block CRC starts from 0 whatever it held
        ps::Crc16Block(b.data(), b.size(), crc16);
        EXPECT_EQ(crc16, reference[i].crc16);
        std::uint32_t crc32 = 0xFFFFFFFFu;
        ps::Crc32Block(b.data(), b.size(), crc32);
        EXPECT_EQ(crc32 ^ 0xFFFFFFFFu, reference[i].crc32);
    }
}

}  // namespace
