#pragma once
// FidoNet addresses as the tool's header editor types them: zone ":" net "/" node "." point, each part an
// unsigned 16-bit number.

#include <cstdint>
#include <string>
#include <string_view>

namespace basetool {

struct ParsedAddress
{
    std::string text;  // zone:net/node, with ".point" only when the point is not 0
    std::uint16_t zone = 0, net = 0, node = 0, point = 0;
};

// The parts of an address text; false when the part is not a decimal number of 16 bits, bad_part (when given)
// then holding the text that was taken for it (the caller reports it as not a valid integer value).
//   zone: the number before the first ':', 0 without one;
//   net: after everything up to the first ':', the number before the first '/', 0 without one;
//   node: after everything up to the first '/', the number before the first '.', else the whole rest;
//   point: the number after the first '.', 0 without one.
[[nodiscard]] bool AddrZone(std::string_view address, std::uint16_t& out, std::string* bad_part = nullptr);
[[nodiscard]] bool AddrNet(std::string_view address, std::uint16_t& out, std::string* bad_part = nullptr);
[[nodiscard]] bool AddrNode(std::string_view address, std::uint16_t& out, std::string* bad_part = nullptr);
[[nodiscard]] bool AddrPoint(std::string_view address, std::uint16_t& out, std::string* bad_part = nullptr);

// Digits with the separators ':', '/' and '.' each at most once in its place: 1:234/56.7, 234/56 and 56 are
// valid; :234/56 and 1:2x4/56 are not, nor is an empty text.
bool IsValidAddress(std::string_view address);

// The four parts and the formatted text; false as with the parts.
[[nodiscard]] bool FormatAddress(std::string_view address, ParsedAddress& out, std::string* bad_part = nullptr);

}  // namespace basetool
