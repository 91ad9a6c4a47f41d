#include "platform/serial/checksum.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/support/peer.h"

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

// python3's binascii and zlib are independent implementations of the same two checksums.
const char kReference[] = R"(
import sys, zlib, binascii
data = sys.stdin.buffer.read()
print('%04x %08x' % (binascii.crc_hqx(data, 0), zlib.crc32(data, 0)))
)";

TEST(SerialChecksum, AgreesWithPython)
{
    if (!testsupport::RequirePeer("/usr/bin/python3"))
        return;
    std::mt19937 rng(77);
    std::vector<std::string> buffers = {"a", std::string(1, '\0'), std::string(513, '\xA5')};
    for (std::size_t size : {3u, 64u, 5000u}) {
        std::string b(size, '\0');
        for (auto& c : b)
            c = static_cast<char>(rng());
        buffers.push_back(b);
    }
    for (const auto& b : buffers) {
        SCOPED_TRACE(b.size());
        const auto r = testsupport::RunPeer({"/usr/bin/python3", "-c", kReference}, {}, b);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        std::uint16_t crc16 = 0;
        ps::Crc16Block(b.data(), b.size(), crc16);
        std::uint32_t crc32 = 0xFFFFFFFFu;
        ps::Crc32Block(b.data(), b.size(), crc32);
        char ours[32];
        std::snprintf(ours, sizeof ours, "%04x %08x\n", crc16, crc32 ^ 0xFFFFFFFFu);
        EXPECT_EQ(r.output, ours);
    }
}

}  // namespace
