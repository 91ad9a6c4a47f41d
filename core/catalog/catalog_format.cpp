#include "core/catalog/catalog_format.h"

#include <cstdio>

namespace core {

namespace {

constexpr int kMaxWidth = 299;  // no field is wider than a whole message

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::string> FormatCatalogText(std::string_view format, std::span<const CatalogArg> args)
{
    std::string out;
    std::size_t next_arg = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        std::string spec = "%";
        std::size_t p = i + 1;
        while (p < format.size() && std::string_view("-+ #0").find(format[p]) != std::string_view::npos)
            spec += format[p++];
        int width = 0;
        while (p < format.size() && IsDigit(format[p]))
            width = std::min(kMaxWidth + 1, width * 10 + (format[p++] - '0'));
        if (width > kMaxWidth)
            return std::nullopt;
        if (width > 0)
            spec += std::to_string(width);
        if (p < format.size() && format[p] == '.') {
            ++p;
            int precision = 0;
            while (p < format.size() && IsDigit(format[p]))
                precision = std::min(kMaxWidth + 1, precision * 10 + (format[p++] - '0'));
            if (precision > kMaxWidth)
                return std::nullopt;
            spec += '.' + std::to_string(precision);
        }
        while (p < format.size() && std::string_view("hlLqjzt").find(format[p]) != std::string_view::npos)
            ++p;  // sizes are the formatter's business, not the text's
        if (p >= format.size() || next_arg >= args.size())
            return std::nullopt;
        const char conv = format[p];
        const auto& value = args[next_arg++].Value();
        char buf[kMaxWidth + 64];
        int n = -1;
        switch (conv) {
        case 'd':
        case 'i':
        case 'c':
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            long long v = 0;
            if (const auto* s = std::get_if<long long>(&value))
                v = *s;
            else if (const auto* u = std::get_if<unsigned long long>(&value))
                v = static_cast<long long>(*u);
            else
                return std::nullopt;
            if (conv == 'c') {
                n = std::snprintf(buf, sizeof buf, (spec + "c").c_str(),
                                  static_cast<int>(static_cast<unsigned char>(v)));
            } else if (conv == 'd' || conv == 'i') {
                n = std::snprintf(buf, sizeof buf, (spec + "lld").c_str(), v);
            } else {
                // Unsigned conversions of a negative value show its 32-bit form, as the program's ints are.
                const unsigned long long u = std::holds_alternative<long long>(value) && v < 0
                                                 ? static_cast<unsigned long long>(static_cast<std::uint32_t>(v))
                                                 : static_cast<unsigned long long>(v);
                n = std::snprintf(buf, sizeof buf, (spec + "ll" + conv).c_str(), u);
            }
            break;
        }
        case 's': {
            const auto* s = std::get_if<std::string>(&value);
            if (!s)
                return std::nullopt;
            n = std::snprintf(buf, sizeof buf, (spec + "s").c_str(), s->c_str());
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            double v = 0;
            if (const auto* d = std::get_if<double>(&value))
                v = *d;
            else
                return std::nullopt;
            n = std::snprintf(buf, sizeof buf, (spec + conv).c_str(), v);
            break;
        }
        default: return std::nullopt;
        }
        if (n < 0)
            return std::nullopt;
        out.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
        if (out.size() > kMaxFormattedText)
            break;
        i = p + 1;
    }
    if (out.size() > kMaxFormattedText)
        out.resize(kMaxFormattedText);
    return out;
}

}  // namespace core
