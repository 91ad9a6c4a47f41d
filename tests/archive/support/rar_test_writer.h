#pragma once
// A writer of stored RAR archives for the tests, in the layout of version 4 and in that of version 5, written
// field by field from the formats' descriptions (not from our reader): entries may be folders, links or
// flagged as encrypted, and a set of volumes splits the data of its entries at a given size.

#include <cstdint>
#include <string>
#include <vector>

namespace archivetest {

struct RarTestEntry
{
    std::string name;  // "\" or "/" between folders: each layout stores its own separator
    std::vector<std::uint8_t> data;
    bool folder = false;
    bool link = false;       // a Unix symbolic link: data is its target
    bool encrypted = false;  // only the flag: the data stays as given
    bool unix_host = false;  // attributes are a Unix mode
    std::uint32_t attributes = 0x20;
    std::uint32_t dos_time = (45u << 25) | (3u << 21) | (14u << 16) | (9u << 11) | (30u << 5);
};

struct RarTestOptions
{
    bool rar5 = false;
    // 0: one archive. Otherwise the data of the entries is cut into parts of at most this many bytes, one
    // volume each (a volume also begins with the next entry once the current one ends).
    std::size_t volume_data = 0;
};

// One byte vector per volume.
std::vector<std::vector<std::uint8_t>> WriteTestRar(const std::vector<RarTestEntry>& entries,
                                                    const RarTestOptions& options = {});

// The volume names the formats' own numbering gives: base.rar, base.r00, ... for version 4; base.part1.rar,
// base.part2.rar, ... for version 5 (a single archive is base.rar either way).
std::vector<std::string> RarTestVolumeNames(const std::string& base, std::size_t count, bool rar5);

}  // namespace archivetest
