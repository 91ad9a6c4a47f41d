#include "mailer/protocols/hydra/hydra_info.h"

#include <algorithm>
#include <ctime>

#include "mailer/protocols/hydra/hydra_frame.h"
#include "mailer/transfer/text_format.h"

namespace mailer {

namespace {

constexpr std::size_t kMaxHexDigits = 8;

void PutText(std::vector<std::uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

bool IsSpace(std::uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One "%08lx": blanks skipped, then one to eight hex digits.
bool ScanHex(std::span<const std::uint8_t> d, std::size_t& at, std::uint32_t& out)
{
    while (at < d.size() && IsSpace(d[at]))
        ++at;
    std::size_t digits = 0;
    std::uint32_t v = 0;
    while (at < d.size() && digits < kMaxHexDigits) {
        const std::uint8_t c = d[at];
        int n = -1;
        if (c >= '0' && c <= '9')
            n = c - '0';
        else if (c >= 'a' && c <= 'f')
            n = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            n = c - 'A' + 10;
        if (n < 0)
            break;
        v = v << 4 | static_cast<std::uint32_t>(n);
        ++digits;
        ++at;
    }
    out = v;
    return digits > 0;
}

}  // namespace

std::vector<std::uint8_t> BuildHydraInit(std::uint16_t can, std::uint16_t want, std::string_view prefix)
{
    std::vector<std::uint8_t> out;
    PutText(out, TextF("%08lx%s,%s %s", static_cast<unsigned long>(kHydraRevision), "HydraVesk", "1.00", "Win32"));
    PutText(out, HydraOptionText(can));
    PutText(out, HydraOptionText(want));
    PutText(out, TextF("%08lx%08lx", 0ul, 0ul));
    PutText(out, prefix);
    return out;
}

HydraInitInfo ParseHydraInit(std::span<const std::uint8_t> data)
{
    HydraInitInfo info;
    std::string* const fields[] = {&info.app_info, &info.can, &info.want, &info.windows, &info.prefix};
    std::size_t at = 0;
    for (std::string* field : fields) {
        while (at < data.size() && data[at] != 0)
            *field += static_cast<char>(data[at++]);
        ++at;
        if (at > data.size())
            break;
    }
    if (info.prefix.size() > kHydraMaxPrefix)
        info.prefix.resize(kHydraMaxPrefix);
    return info;
}

void ParseHydraWindows(std::string_view text, std::int32_t& transmit, std::int32_t& receive)
{
    const auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::size_t at = 0;
    std::uint32_t t = 0, r = 0;
    const bool have_t = ScanHex(bytes, at, t);
    const bool have_r = have_t && ScanHex(bytes, at, r);
    transmit = have_t ? std::max(static_cast<std::int32_t>(t), 0) : 0;
    receive = have_r ? std::max(static_cast<std::int32_t>(r), 0) : 0;
}

std::string HydraRevisionDate(std::string_view app_info)
{
    const auto bytes =
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(app_info.data()), app_info.size());
    std::size_t at = 0;
    std::uint32_t stamp = 0;
    (void)ScanHex(bytes, at, stamp);
    const std::time_t when = static_cast<std::time_t>(stamp);
    std::tm t{};
    localtime_r(&when, &t);
    return TextF("%02d.%02d.%d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
}

std::string HydraAppText(std::string_view app_info)
{
    std::string text(app_info.substr(std::min(app_info.size(), kMaxHexDigits)));
    int commas = 0;
    for (char& c : text) {
        if (c != ',')
            continue;
        c = ++commas == 1 ? ' ' : '/';
        if (commas == 2)
            break;
    }
    return text;
}

std::vector<std::uint8_t> BuildHydraFinfo(std::int64_t time, std::int64_t size, std::string_view first_name,
                                          std::string_view second_name)
{
    std::vector<std::uint8_t> out;
    PutText(out, TextF("%08lx%08lx%08lx%08lx%08lx%.*s", static_cast<unsigned long>(time & 0xFFFFFFFF),
                       static_cast<unsigned long>(size & 0xFFFFFFFF), 0ul, 0ul, 0ul,
                       static_cast<int>(first_name.size()), first_name.data()));
    PutText(out, second_name);
    return out;
}

std::vector<std::uint8_t> BuildHydraEndOfBatch()
{
    return {0};
}

HydraFileInfo ParseHydraFinfo(std::span<const std::uint8_t> data)
{
    HydraFileInfo info;
    info.end_of_batch = true;
    if (data.empty() || data[0] == 0)
        return info;
    std::size_t at = 0;
    std::uint32_t time = 0, size = 0, ignored = 0;
    if (!ScanHex(data, at, time) || !ScanHex(data, at, size))
        return info;
    for (int i = 0; i < 3; ++i)
        if (!ScanHex(data, at, ignored))
            return info;
    while (at < data.size() && IsSpace(data[at]))
        ++at;
    std::string name;
    while (at < data.size() && data[at] != 0 && !IsSpace(data[at]) && name.size() < kHydraMaxInfoName)
        name += static_cast<char>(data[at++]);
    if (name.empty())
        return info;
    info.end_of_batch = false;
    info.time = time;
    info.size = size;
    info.name = std::move(name);
    return info;
}

}  // namespace mailer
