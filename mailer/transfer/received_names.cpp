#include "mailer/transfer/received_names.h"

#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kNumberedNames = 1000;

}  // namespace

std::string InboundTempPath()
{
    return core::MakePath(core::InboundPath(), "TEMP");
}

bool CleanReceivedName(std::string_view offered, std::string& out)
{
    const std::size_t separator = offered.find_last_of("\\/");
    std::string name(separator == std::string_view::npos ? offered : offered.substr(separator + 1));
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ')
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        return false;
    out = std::move(name);
    return true;
}

std::string MakeUniqueInboundName(std::string_view path)
{
    std::string candidate(path);
    if (!pw::PathExists(candidate))
        return candidate;
    const std::size_t name_at = candidate.find_last_of("\\/") + 1;  // npos + 1 is 0
    const std::size_t dot = candidate.rfind('.');
    if (dot == std::string::npos || dot < name_at)
        candidate += ".000";
    else if (candidate.size() - dot - 1 < 3)
        candidate.append(3 - (candidate.size() - dot - 1), '0');
    if (candidate.size() - name_at < 3)
        return {};
    const std::size_t digits = candidate.size() - 3;
    for (int tries = 0; tries < kNumberedNames && pw::PathExists(candidate); ++tries) {
        int number = 0;
        for (std::size_t i = digits; i < candidate.size(); ++i) {
            const char c = candidate[i];
            number = number * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        if (number == kNumberedNames - 1)
            return {};
        ++number;
        for (std::size_t i = candidate.size(); i-- > digits;) {
            candidate[i] = static_cast<char>('0' + number % 10);
            number /= 10;
        }
    }
    return pw::PathExists(candidate) ? std::string() : candidate;
}

}  // namespace mailer
