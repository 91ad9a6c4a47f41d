#pragma once
// The data of the Hydra packets that carry texts: INIT (five NUL-terminated strings) and FINFO (the file's
// time, size and name), as this station sends them and as it reads them from the other side.
//
//   INIT:  "%08lx%s,%s %s" revision stamp 0x2B1AAB00, program, version, system NUL  can-options NUL
//          want-options NUL  "%08lx%08lx" transmit and receive window NUL  packet prefix NUL
//   FINFO: "%08lx%08lx%08lx%08lx%08lx%s" time, size, 0, 0, 0, name NUL  name in upper case NUL;
//          a single NUL ends the batch.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr std::uint32_t kHydraRevision = 0x2B1AAB00;
inline constexpr std::size_t kHydraMaxPrefix = 31;
// The FINFO name read: at most 13 characters.
inline constexpr std::size_t kHydraMaxInfoName = 13;

struct HydraInitInfo
{
    std::string app_info;
    std::string can;
    std::string want;
    std::string windows;
    std::string prefix;
};

// This station's INIT: "HydraVesk", "1.00", "Win32", can "XON,TLN,ASC,UUE,C32", want "XON,TLN", windows 0.
std::vector<std::uint8_t> BuildHydraInit(std::uint16_t can, std::uint16_t want, std::string_view prefix);
// The five strings of a received INIT; missing ones stay empty, the prefix is cut to 31 characters.
HydraInitInfo ParseHydraInit(std::span<const std::uint8_t> data);

// "%08lx%08lx" of the windows: transmit and receive window of the other side (negative or unreadable values
// give 0).
void ParseHydraWindows(std::string_view text, std::int32_t& transmit, std::int32_t& receive);

// The revision stamp at the start of the application info as a local date "%02d.%02d.%d"; and the text after
// the stamp with its first ',' made a blank and its second a '/'.
std::string HydraRevisionDate(std::string_view app_info);
std::string HydraAppText(std::string_view app_info);

std::vector<std::uint8_t> BuildHydraFinfo(std::int64_t time, std::int64_t size, std::string_view first_name,
                                          std::string_view second_name);
std::vector<std::uint8_t> BuildHydraEndOfBatch();

struct HydraFileInfo
{
    bool end_of_batch = false;
    std::int64_t time = 0;
    std::int64_t size = 0;
    std::string name;  // the first name, at most 13 characters, as sent
};
// Reads "%08lx%08lx%*08lx%*08lx%*08lx%13s"; data that begins with NUL, or does not read so, ends the batch.
HydraFileInfo ParseHydraFinfo(std::span<const std::uint8_t> data);

}  // namespace mailer
