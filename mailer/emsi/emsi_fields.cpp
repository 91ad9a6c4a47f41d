#include "mailer/emsi/emsi_fields.h"

#include <cstdio>

#include "core/util/hex_number.h"

namespace mailer {

namespace {

// Items from open to close, a doubled close standing for one.
std::vector<std::string> SplitDelimited(std::string_view text, char open, char close, std::size_t max_items)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    while (items.size() < max_items) {
        i = text.find(open, i);
        if (i == std::string_view::npos)
            break;
        std::string item;
        bool closed = false;
        for (++i; i < text.size(); ++i) {
            if (text[i] != close) {
                item += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == close) {
                item += close;
                ++i;
            } else {
                closed = true;
                ++i;
                break;
            }
        }
        if (!closed)
            break;
        items.push_back(std::move(item));
    }
    return items;
}

constexpr std::string_view kMask = "********";

}  // namespace

std::string EscapeEmsiBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x7F || c == '\\') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "\\%02x", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnescapeEmsiBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i] == '\\' && i + 2 < text.size() && core::HexDigitValue(text[i + 1]) >= 0 &&
                   core::HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(core::HexDigitValue(text[i + 1]) * 16 + core::HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string DoubleChar(std::string_view text, char c)
{
    std::string out;
    out.reserve(text.size());
    for (char x : text) {
        out += x;
        if (x == c)
            out += c;
    }
    return out;
}

std::vector<std::string> SplitEmsiFields(std::string_view data, std::size_t max_fields)
{
    return SplitDelimited(data, '{', '}', max_fields);
}

std::vector<std::string> SplitIdentItems(std::string_view field, std::size_t max_items)
{
    return SplitDelimited(field, '[', ']', max_items);
}

std::string MaskEmsiPassword(std::string_view text)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("{EMSI}{", from); at != std::string_view::npos; at = text.find("{EMSI}{", from)) {
        // The address field holds no braces; the password field runs to its closing brace ("}}" inside it).
        std::size_t i = text.find('}', at + 7);
        if (i == std::string_view::npos || i + 1 >= text.size() || text[i + 1] != '{') {
            out.append(text.substr(from, at + 7 - from));
            from = at + 7;
            continue;
        }
        const std::size_t start = i + 2;
        std::size_t end = start;
        while (end < text.size()) {
            if (text[end] == '}' && end + 1 < text.size() && text[end + 1] == '}')
                end += 2;
            else if (text[end] == '}')
                break;
            else
                ++end;
        }
        out.append(text.substr(from, start - from));
        if (end > start)
            out.append(kMask);
        from = end;
    }
    out.append(text.substr(from));
    return out;
}

std::string LogSafeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace mailer
