#pragma once
// Sending a file into a file echo ("hatching"): a TIC naming the file is written into the uplink's outbound
// folder, and the file itself is put on that folder's transfer list. Also the CRC-32 that TIC files carry and
// the naming of new TIC files.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace mailproc {

// The CRC-32 of the file's bytes, read in blocks of 32762 bytes, started at 0xFFFFFFFF and inverted at the end;
// 0 when the file cannot be opened or read.
std::uint32_t FileCrc32(const std::string& path);

// A free TIC name in the folder: "%08X.TIC" of the time in seconds, one more while the name is taken.
std::string MakeTicName(const std::string& directory, std::time_t now);
std::string MakeTicName(const std::string& directory);

// What a hatched TIC says.
struct HatchedTic
{
    std::string area;         // upper case
    std::string own_address;  // "%d:%d/%d.%d", Origin, From, Path and Seenby
    std::string replaces;     // empty: no Replaces line
    std::string magic;        // empty: no Magic line
    std::string file_name;    // upper case, no folder
    std::string description;  // lines separated by CR (an LF behind a CR belongs to the line end)
    std::uint32_t crc = 0;
    std::string created_by;  // the program's name and version
    std::string date_text;   // "mm/dd/yy"
    std::string time_text;   // "hh:mm:ss"
    std::string password;    // upper case
};
// The lines of the TIC in their order.
std::vector<std::string> BuildTicLines(const HatchedTic& tic);

struct HatchRequest
{
    int uplink_zone = 0, uplink_net = 0, uplink_node = 0, uplink_point = 0;
    int own_zone = 0, own_net = 0, own_node = 0, own_point = 0;
    std::string file_path;  // as entered; its case is kept for the file system
    std::string password;
    std::string description;
    std::string area;
    bool delete_after_sending = false;
    std::string replaces;
    std::string magic;
};
// HatchTic: 1 done, 0 failed. A missing file fails without a message; a TIC that cannot be written shows
// "E_CNEWTIC", a transfer list that cannot be extended "E_CNAF".
int HatchTic(const HatchRequest& request);

}  // namespace mailproc
