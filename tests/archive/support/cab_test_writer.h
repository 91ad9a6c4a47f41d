#pragma once
// A writer of stored cabinets for the tests, field by field from the format's layout (not from our reader):
// any names (also ones no packer would write), and sets whose one folder runs on from cabinet to cabinet.

#include <cstdint>
#include <string>
#include <vector>

namespace archivetest {

struct CabTestEntry
{
    std::string name;  // stored as given
    std::vector<std::uint8_t> data;
    std::uint16_t attributes = 0x20;
    std::uint16_t date = (45u << 9) | (3u << 5) | 14u;
    std::uint16_t time = (9u << 11) | (30u << 5);
};

struct CabTestOptions
{
    std::size_t block = 32768;  // bytes per data block
    // 0: one cabinet. Otherwise each cabinet holds this many blocks of the one folder, and names gives the
    // cabinets' file names (for the previous and next cabinet fields).
    std::size_t blocks_per_cabinet = 0;
    std::vector<std::string> names;
    std::uint16_t set_id = 0x1234;
};

// One byte vector per cabinet.
std::vector<std::vector<std::uint8_t>> WriteTestCab(const std::vector<CabTestEntry>& entries,
                                                    const CabTestOptions& options = {});

}  // namespace archivetest
