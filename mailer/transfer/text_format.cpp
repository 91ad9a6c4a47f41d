#include "mailer/transfer/text_format.h"

#include <cstdio>

namespace mailer {

std::string TextV(const char* format, std::va_list args)
{
    char small[256];
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    if (n < 0) {
        va_end(again);
        return {};
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        va_end(again);
        return std::string(small, static_cast<std::size_t>(n));
    }
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, again);
    va_end(again);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string TextF(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string out = TextV(format, args);
    va_end(args);
    return out;
}

}  // namespace mailer
