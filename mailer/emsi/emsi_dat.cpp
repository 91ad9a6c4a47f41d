#include "mailer/emsi/emsi_dat.h"

#include <cstdio>

#include "core/address/address_text.h"
#include "core/util/hex_number.h"
#include "mailer/emsi/emsi_fields.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

// The fields read by position, and the most a field list is looked at: the IDENT field may follow the fixed
// ones after a few optional pairs.
constexpr std::size_t kMaxFields = 64;
constexpr std::size_t kIdentItems = 4;

std::string IdentItem(std::string_view value)
{
    return DoubleChar(DoubleChar(value, ']'), '}');
}

// Blank-separated words.
std::vector<std::string_view> Words(std::string_view text, std::size_t max_words)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (words.size() < max_words) {
        i = text.find_first_not_of(" \t\r\n", i);
        if (i == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", i), text.size());
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

std::string BuildEmsiDatData(const EmsiDatFields& f)
{
    std::string data = "{EMSI}{" + f.addresses + "}{" + DoubleChar(f.password, '}') + "}{" + f.link_codes + "}{" +
                       f.compat_codes + "}{0110}{" + DoubleChar(f.product, '}') + "}{" + DoubleChar(f.version, '}') +
                       "}{" + DoubleChar(f.serial, '}') + "}{IDENT}{[" + IdentItem(f.system_name) + "][" +
                       IdentItem(f.location) + "][" + IdentItem(f.sysop) + "][" + IdentItem(f.phone) + "][9600][MO]}";
    return EscapeEmsiBytes(data);
}

bool RemoteSessionData::HasCompatCode(std::string_view code) const
{
    std::string_view rest = compat_codes;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (platform::win::EqualsNoCaseAnsi(rest.substr(0, comma), code))
            return true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

bool RemoteSessionData::Refuses() const
{
    if (password == "BAD_PASSWORD")
        return true;
    std::string_view rest = link_codes;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (platform::win::EqualsNoCaseAnsi(rest.substr(0, comma), "HAT"))
            return true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

RemoteSessionData ParseEmsiDat(std::string_view data)
{
    std::vector<std::string> fields = SplitEmsiFields(data, kMaxFields);
    for (std::string& f : fields)
        f = UnescapeEmsiBytes(f);
    const auto field = [&](std::size_t n) -> const std::string& {
        static const std::string none;
        return n - 1 < fields.size() ? fields[n - 1] : none;
    };

    RemoteSessionData r;
    r.address_field = field(2);
    bool first = true;
    for (std::string_view word : Words(r.address_field, kMaxRemoteAkas)) {
        word = word.substr(0, word.find('@'));
        RemoteAka a;
        (void)core::ParseAddress(word, a.zone, a.net, &a.node, &a.point);
        char text[64];
        std::snprintf(text, sizeof text, "%d:%d/%d.%d", a.zone, a.net, a.node, a.point);
        r.akas.push_back(std::string(text).substr(0, kMaxAkaText));
        if (first)
            r.main_aka = a;
        first = false;
    }
    r.password = field(3);
    r.link_codes = field(4);
    r.compat_codes = field(5);
    r.mailer = field(7);
    for (std::size_t n : {8u, 9u}) {
        if (n <= fields.size())
            r.mailer += " " + field(n);
    }
    for (std::size_t n = 1; n < fields.size(); ++n) {
        if (!platform::win::EqualsNoCaseAnsi(fields[n - 1], "IDENT"))
            continue;
        const std::vector<std::string> items = SplitIdentItems(fields[n], kIdentItems);
        std::string* const targets[] = {&r.system_name, &r.location, &r.sysop, &r.phone};
        for (std::size_t i = 0; i < items.size(); ++i)
            *targets[i] = items[i];
        break;
    }
    r.traffic = GetEmsiTraffic(data);
    return r;
}

std::uint64_t GetEmsiTraffic(std::string_view data)
{
    const std::size_t at = data.find("{TRAF}");
    if (at == std::string_view::npos)
        return 0;
    // "{TRAF}{netmail echomail}{MOH#}{files}", all hexadecimal.
    const std::vector<std::string> f = SplitEmsiFields(data.substr(at), 4);
    std::uint32_t netmail = 0, echomail = 0, files = 0;
    if (f.size() < 2 || !core::ScanHex(f[1], netmail))
        return 0;
    const std::size_t gap = f[1].find_first_of(" \t");
    if (gap != std::string::npos)
        (void)core::ScanHex(std::string_view(f[1]).substr(gap), echomail);
    if (f.size() == 4 && f[2] == "MOH#")
        (void)core::ScanHex(f[3], files);
    return std::uint64_t{netmail} + echomail + files;
}

}  // namespace mailer
