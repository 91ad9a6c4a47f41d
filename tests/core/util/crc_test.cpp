#include "core/util/crc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "tests/support/peer.h"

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

// python3's zlib and crcmod are independent implementations. zlib gives the usual CRC-32, whose inversion is
// ours. crcmod's XMODEM CRC is the 16-bit CRC of the message as a polynomial; ours lets each byte enter at the
// low end, which equals crcmod's CRC of all but the last two bytes with those two bytes added in. crcmod's
// reflected CCITT with start 0xFFFF and no final XOR is ours as it stands.
const char kReference[] = R"(
import sys, zlib, crcmod
data = sys.stdin.buffer.read()
xmodem = crcmod.mkCrcFun(0x11021, initCrc=0, rev=False, xorOut=0)
reflected = crcmod.mkCrcFun(0x11021, initCrc=0xFFFF, rev=True, xorOut=0)
crc32 = zlib.crc32(data) ^ 0xFFFFFFFF
if len(data) >= 2:
    crc16 = xmodem(data[:-2]) ^ (data[-2] << 8 | data[-1])
else:
    crc16 = int.from_bytes(data, 'big')
print('%08x %04x %04x' % (crc32, crc16, reflected(data)))
)";

TEST(Crc, AgreesWithZlibAndCrcmod)
{
    if (!testsupport::RequirePeer("/usr/bin/python3"))
        return;
    std::mt19937 rng(1234);
    std::vector<std::string> buffers = {"", "a", "abc", "123456789", std::string(1, '\0'), std::string(300, '\xFF')};
    for (std::size_t size : {2u, 17u, 1000u, 4096u}) {
        std::string b(size, '\0');
        for (auto& c : b)
            c = static_cast<char>(rng());
        buffers.push_back(b);
    }
    for (const auto& b : buffers) {
        SCOPED_TRACE(b.size());
        const auto r = testsupport::RunPeer({"/usr/bin/python3", "-c", kReference}, {}, b);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        char ours[32];
        std::snprintf(ours, sizeof ours, "%08x %04x %04x\n", core::Crc32(b.data(), b.size()),
                      core::Crc16(b.data(), b.size()), core::Crc16Reflected(b.data(), b.size()));
        EXPECT_EQ(r.output, ours);
    }
}

}  // namespace
