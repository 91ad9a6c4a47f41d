#include "core/address/address_text.h"

#include <climits>

namespace core {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One "%d" conversion: blanks, an optional sign, at least one digit. Saturates at the int range.
bool ScanInt(std::string_view text, std::size_t& pos, int& out)
{
    std::size_t p = pos;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || text[p] < '0' || text[p] > '9')
        return false;
    long long value = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (text[p] - '0');
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    out = static_cast<int>(value);
    pos = p;
    return true;
}

}  // namespace

int ScanFields(std::string_view text, std::string_view seps, int* const* outs, int count)
{
    std::size_t pos = 0;
    int read = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            const auto sep = static_cast<std::size_t>(i - 1);
            if (sep >= seps.size() || pos >= text.size() || text[pos] != seps[sep])
                break;
            ++pos;
        }
        int value = 0;
        if (!ScanInt(text, pos, value))
            break;
        *outs[i] = value;
        ++read;
    }
    return read;
}

int ParseAddress(std::string_view text, int& zone, int& net, int* node, int* point)
{
    zone = 0;
    net = 0;
    if (node)
        *node = 0;
    if (point)
        *point = 0;
    int* outs[4] = {&zone, &net, node, point};
    const int count = !node ? 2 : !point ? 3 : 4;
    return ScanFields(text, ":/.", outs, count);
}

std::string FormatFtnAddress(int zone, int net, int node, int point)
{
    std::string out = std::to_string(zone) + ":" + std::to_string(net);
    if (node == 0)
        return out;
    out += '/' + std::to_string(node);
    if (point != 0)
        out += '.' + std::to_string(point);
    return out;
}

void FormatFtnAddressStr(std::string& out, int zone, int net, int node, int point)
{
    out = FormatFtnAddress(zone, net, node, point);
}

int ParseAddressShort(std::string_view text, std::int16_t& zone, std::int16_t& net, std::int16_t* node,
                      std::int16_t* point)
{
    int z = 0;
    int n = 0;
    int f = 0;
    int p = 0;
    const int read = ParseAddress(text, z, n, node ? &f : nullptr, node && point ? &p : nullptr);
    zone = static_cast<std::int16_t>(z);
    net = static_cast<std::int16_t>(n);
    if (node)
        *node = static_cast<std::int16_t>(f);
    if (point)
        *point = static_cast<std::int16_t>(p);
    return read;
}

std::string FormatAddressDir(int zone, int net, int node, int point)
{
    std::string out = std::to_string(zone) + "_" + std::to_string(net) + "_" + std::to_string(node);
    if (point != 0)
        out += '_' + std::to_string(point);
    return out;
}

int ParseAddressDir(std::string_view text, int* zone, int* net, int* node, int* point)
{
    int z = 0;
    int n = 0;
    int f = 0;
    int p = 0;
    int* outs[4] = {&z, &n, &f, &p};
    const int read = ScanFields(text, "___", outs, point ? 4 : 3);
    if (zone)
        *zone = z;
    if (net)
        *net = n;
    if (node)
        *node = f;
    if (point)
        *point = p;
    return read;
}

bool IsAddressChars(std::string_view text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '/' || c == ':'))
            return false;
    }
    return true;
}

bool IsAddressText(std::string_view text)
{
    return text.find(':') != std::string_view::npos && text.find('/') != std::string_view::npos && IsAddressChars(text);
}

}  // namespace core
