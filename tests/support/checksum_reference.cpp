#include "tests/support/checksum_reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "tests/support/peer.h"

namespace testsupport {

namespace {

// One buffer a line in hex on stdin, one line of checksums out. crcmod's XMODEM CRC is the CRC of the message
// as a polynomial; letting each byte enter at the low end equals that CRC of all but the last two bytes with
// those two bytes added in.
const char kReference[] = R"(
import sys, zlib, binascii, crcmod
xmodem = crcmod.mkCrcFun(0x11021, initCrc=0, rev=False, xorOut=0)
reflected = crcmod.mkCrcFun(0x11021, initCrc=0xFFFF, rev=True, xorOut=0)
for line in sys.stdin:
    data = bytes.fromhex(line.strip())
    if len(data) >= 2:
        augmented = xmodem(data[:-2]) ^ (data[-2] << 8 | data[-1])
    else:
        augmented = int.from_bytes(data, 'big')
    print('%08x %04x %04x %04x' % (zlib.crc32(data), binascii.crc_hqx(data, 0), augmented, reflected(data)))
)";

std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0F];
    }
    return out;
}

}  // namespace

std::vector<std::string> ChecksumSamples()
{
    std::vector<std::string> buffers = {
        "", "a", "abc", "123456789", std::string(1, '\0'), std::string(300, '\xFF'), std::string(513, '\xA5')};
    std::mt19937 rng(1234);
    for (std::size_t size : {2u, 3u, 17u, 64u, 1000u, 4096u, 5000u}) {
        std::string b(size, '\0');
        for (auto& c : b)
            c = static_cast<char>(rng());
        buffers.push_back(b);
    }
    return buffers;
}

std::vector<ReferenceChecksums> ReferenceChecksumsOf(const std::vector<std::string>& buffers)
{
    if (!RequirePeer("/usr/bin/python3"))
        return {};
    std::string input;
    for (const auto& b : buffers)
        input += Hex(b) + '\n';
    const auto r = RunPeer({"/usr/bin/python3", "-c", kReference}, {}, input);
    if (r.exit_code != 0) {
        ADD_FAILURE() << "python3 failed: " << r.output;
        return {};
    }
    std::vector<ReferenceChecksums> sums;
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned crc32 = 0, crc16 = 0, augmented = 0, reflected = 0;
        if (std::sscanf(line.c_str(), "%8x %4x %4x %4x", &crc32, &crc16, &augmented, &reflected) != 4) {
            ADD_FAILURE() << "unexpected python3 output: " << line;
            return {};
        }
        sums.push_back({crc32, static_cast<std::uint16_t>(crc16), static_cast<std::uint16_t>(augmented),
                        static_cast<std::uint16_t>(reflected)});
    }
    if (sums.size() != buffers.size()) {
        ADD_FAILURE() << "python3 gave " << sums.size() << " lines for " << buffers.size() << " buffers";
        return {};
    }
    return sums;
}

}  // namespace testsupport
