#pragma once
// The data subpacket of a ZFILE header: the file name, NUL, then "size mtime mode serial files-left bytes-left"
// (size decimal, time and mode octal). This station sends "%ld %lo %lo 0 %ld %ld" of size, time, 0, 0, 0 and
// reads the size and the time, which it needs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr std::size_t kZFileMaxName = 4096;

std::vector<std::uint8_t> BuildZFileInfo(std::string_view name, std::int64_t size, std::int64_t time);

struct ZFileInfo
{
    std::string name;  // as sent, up to its NUL
    std::int64_t size = 0;
    std::int64_t time = 0;  // seconds since 1970
};
// false when there is no NUL after the name, or no size and time behind it ("%d%lo").
bool ParseZFileInfo(std::span<const std::uint8_t> data, ZFileInfo& out);

}  // namespace mailer
