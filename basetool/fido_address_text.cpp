#include "basetool/fido_address_text.h"

#include <algorithm>

namespace basetool {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool ToNumber(std::string_view part, std::uint16_t& out, std::string* bad_part)
{
    std::uint32_t value = 0;
    bool ok = !part.empty() && std::all_of(part.begin(), part.end(), IsDigit);
    for (std::size_t i = 0; ok && i < part.size(); ++i) {
        value = value * 10 + static_cast<std::uint32_t>(part[i] - '0');
        ok = value <= 0xFFFF;
    }
    if (!ok) {
        if (bad_part)
            *bad_part = std::string(part);
        return false;
    }
    out = static_cast<std::uint16_t>(value);
    return true;
}

// The text after the first separator, the whole text without one.
std::string_view After(std::string_view text, char separator)
{
    const std::size_t at = text.find(separator);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}

}  // namespace

bool AddrZone(std::string_view address, std::uint16_t& out, std::string* bad_part)
{
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) {
        out = 0;
        return true;
    }
    return ToNumber(address.substr(0, colon), out, bad_part);
}

bool AddrNet(std::string_view address, std::uint16_t& out, std::string* bad_part)
{
    const std::string_view rest = After(address, ':');
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        out = 0;
        return true;
    }
    return ToNumber(rest.substr(0, slash), out, bad_part);
}

bool AddrNode(std::string_view address, std::uint16_t& out, std::string* bad_part)
{
    const std::string_view rest = After(address, '/');
    return ToNumber(rest.substr(0, rest.find('.')), out, bad_part);
}

bool AddrPoint(std::string_view address, std::uint16_t& out, std::string* bad_part)
{
    const std::size_t dot = address.find('.');
    if (dot == std::string_view::npos) {
        out = 0;
        return true;
    }
    return ToNumber(address.substr(dot + 1), out, bad_part);
}

bool IsValidAddress(std::string_view address)
{
    if (address.empty())
        return false;
    for (const char separator : {':', '/', '.'}) {
        const std::size_t at = address.find(separator);
        // A separator in the first place, or none, stays for the final test.
        if (at == std::string_view::npos || at == 0)
            continue;
        if (!std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(at), IsDigit))
            return false;
        address.remove_prefix(at + 1);
    }
    return std::all_of(address.begin(), address.end(), IsDigit);
}

bool FormatAddress(std::string_view address, ParsedAddress& out, std::string* bad_part)
{
    ParsedAddress a;
    if (!AddrZone(address, a.zone, bad_part) || !AddrNet(address, a.net, bad_part) ||
        !AddrNode(address, a.node, bad_part) || !AddrPoint(address, a.point, bad_part))
        return false;
    a.text = std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node);
    if (a.point != 0)
        a.text += "." + std::to_string(a.point);
    out = std::move(a);
    return true;
}

}  // namespace basetool
