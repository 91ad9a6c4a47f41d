#pragma once
// The checksums that python3's zlib, binascii and crcmod compute over test buffers: implementations
// independent of ours, run once over a whole set of buffers.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ReferenceChecksums
{
    std::uint32_t crc32 = 0;            // zlib: the usual CRC-32, inverted at the end
    std::uint16_t crc16 = 0;            // binascii.crc_hqx from 0: CCITT 0x1021 over the data (XMODEM)
    std::uint16_t crc16_augmented = 0;  // the CCITT CRC with each byte entering at the low end (classic ZModem)
    std::uint16_t crc16_reflected = 0;  // crcmod: reflected CCITT, start 0xFFFF, no final XOR
};

// Edge cases (empty, one byte, a NUL, runs of one byte, the check string) and random buffers of several sizes.
std::vector<std::string> ChecksumSamples();

// One entry per buffer; empty, with a test failure recorded, when python3 is missing or fails.
std::vector<ReferenceChecksums> ReferenceChecksumsOf(const std::vector<std::string>& buffers);

}  // namespace testsupport
