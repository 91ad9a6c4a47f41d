#pragma once
// The CRC-16 check of a nodelist against the value its first line states ("... Day number 123 : 12345"): the
// CRC-16/XMODEM of every byte behind the first line up to the end of the file, a last Ctrl-Z left out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mailproc {

// The CRC of a whole list file's bytes, and the value its first line states behind the day text (the extension
// of its name): nullopt when the line states none, or 0.
std::uint16_t NodelistBodyCrc(std::string_view file_bytes);
std::optional<std::uint32_t> StatedNodelistCrc(std::string_view file_bytes, std::string_view day_text);

// CheckNodelistCrc: 1 when the CRC of the file matches the value in its first line; each step is logged.
int CheckNodelistCrc(const std::string& path);
// The same for a file whose day text is given apart from its name (a new edition under a temporary name).
int CheckNodelistCrcAs(const std::string& path, std::string_view day_text);

// CheckNodelists: checks the newest edition of every configured list; 1 when "nodelist.cfg" has lines.
int CheckNodelists();

}  // namespace mailproc
