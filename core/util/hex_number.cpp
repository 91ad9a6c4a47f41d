#include "core/util/hex_number.h"

namespace core {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ScanHex(std::string_view text, std::uint32_t& out)
{
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X'))
        p += 2;
    std::uint32_t v = 0;
    bool any = false;
    for (; p < text.size(); ++p) {
        const int d = HexDigitValue(text[p]);
        if (d < 0)
            break;
        v = (v << 4) | static_cast<std::uint32_t>(d);
        any = true;
    }
    if (any)
        out = v;
    return any;
}

}  // namespace core
