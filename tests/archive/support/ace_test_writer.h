#pragma once
// A writer of ACE 1.0 archives with stored entries for the tests, block by block from the format's layout
// (not from our reader). unace accepts what it writes.

#include <cstdint>
#include <string>
#include <vector>

namespace archivetest {

struct AceTestEntry
{
    std::string name;  // OEM bytes, "\" between folders
    std::vector<std::uint8_t> data;
    bool folder = false;
    bool encrypted = false;   // only the flag: the data stays as given
    std::uint8_t method = 0;  // 0 stored; 2 and up are methods of later versions (the data stays as given)
    std::uint32_t dos_time = (45u << 25) | (3u << 21) | (14u << 16) | (9u << 11) | (30u << 5);
};

std::vector<std::uint8_t> WriteTestAce(const std::vector<AceTestEntry>& entries);

}  // namespace archivetest
