#pragma once
// Test-only encoders for the ZIP methods no program here writes: shrink (1) and reduce (2 to 5), and a plain
// ZIP writer to hold them. They share no code with the library; unzip checks what they make.

#include <cstdint>
#include <string>
#include <vector>

namespace archivetest {

// LZW as the shrink method defines it; with partial_clears > 0 the table is partly cleared that many times
// (when it is nearly full, or every `clear_every` codes when that is not 0). Without clears the data must stay
// below the point where the table fills (about 55 KB of text), since no code may follow a full table.
std::vector<std::uint8_t> ShrinkEncode(const std::vector<std::uint8_t>& data, int partial_clears = 0,
                                       int clear_every = 0);
// Reduce with factor 1 to 4: follower sets from the data, runs as escape sequences behind byte 144.
std::vector<std::uint8_t> ReduceEncode(const std::vector<std::uint8_t>& data, int factor);

struct ZipTestEntry
{
    std::string name;
    std::uint16_t method = 0;
    std::vector<std::uint8_t> plain;   // the unpacked bytes (for CRC and size)
    std::vector<std::uint8_t> packed;  // the stored data
    std::uint16_t flags = 0;
};

std::vector<std::uint8_t> WriteTestZip(const std::vector<ZipTestEntry>& entries);

// The usual CRC-32 (inverted at the end), bit by bit: the test writers' own, apart from the library's tables.
std::uint32_t BitwiseCrc32(const std::vector<std::uint8_t>& data);

// The pieces of WriteTestZip, for archives whose directory does not match their entries: the local record
// (header, name, data), a central record naming the local record at local_offset (under another name when
// one is given), and the whole archive from its local records, its directory and the number of records in it.
std::vector<std::uint8_t> TestLocalRecord(const ZipTestEntry& e);
std::vector<std::uint8_t> TestCentralRecord(const ZipTestEntry& e, std::uint32_t local_offset,
                                            const std::string& name = "");
std::vector<std::uint8_t> TestZipOf(std::vector<std::uint8_t> locals, const std::vector<std::uint8_t>& directory,
                                    std::uint16_t entries);

}  // namespace archivetest
