#include "mailer/protocols/zmodem/zfile_info.h"

#include <algorithm>

#include "mailer/transfer/text_format.h"

namespace mailer {

namespace {

bool IsSpace(std::uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One unsigned number in the base after blanks; at most 12 digits, so it cannot overflow.
bool ScanNumber(std::span<const std::uint8_t> d, std::size_t& at, int base, std::int64_t& out)
{
    while (at < d.size() && IsSpace(d[at]))
        ++at;
    std::int64_t v = 0;
    std::size_t digits = 0;
    while (at < d.size() && d[at] >= '0' && d[at] < '0' + base && digits < 12) {
        v = v * base + (d[at] - '0');
        ++at;
        ++digits;
    }
    out = v;
    return digits > 0;
}

}  // namespace

std::vector<std::uint8_t> BuildZFileInfo(std::string_view name, std::int64_t size, std::int64_t time)
{
    const std::string_view kept = name.substr(0, kZFileMaxName);
    std::vector<std::uint8_t> out(kept.begin(), kept.end());
    out.push_back(0);
    const std::string tail =
        TextF("%ld %lo %lo 0 %ld %ld", static_cast<long>(size), static_cast<unsigned long>(time), 0ul, 0l, 0l);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

bool ParseZFileInfo(std::span<const std::uint8_t> data, ZFileInfo& out)
{
    const auto nul = std::find(data.begin(), data.end(), 0);
    if (nul == data.end())
        return false;
    ZFileInfo info;
    info.name.assign(data.begin(), nul);
    std::size_t at = static_cast<std::size_t>(nul - data.begin()) + 1;
    if (!ScanNumber(data, at, 10, info.size) || !ScanNumber(data, at, 8, info.time))
        return false;
    out = std::move(info);
    return true;
}

}  // namespace mailer
