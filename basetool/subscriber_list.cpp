#include "basetool/subscriber_list.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "basetool/fixed_text.h"
#include "basetool/tool_code_pages.h"
#include "core/msgbase/mail_header.h"
#include "core/util/byte_fields.h"

namespace basetool {
namespace {

namespace le = core::le;
using H = core::MailHeader;

std::string AddressText(const HdrRecord& h)
{
    std::string text = std::to_string(le::GetU16(h, H::kOrigin)) + ":" + std::to_string(le::GetU16(h, H::kOrigin + 2)) +
                       "/" + std::to_string(le::GetU16(h, H::kOrigin + 4));
    if (const std::uint16_t point = le::GetU16(h, H::kOrigin + 6))
        text += "." + std::to_string(point);
    return text;
}

// "First Last" as "Last,First ".
std::string ListName(const std::string& name)
{
    const std::size_t blank = name.rfind(' ');
    if (blank == std::string::npos)
        return name;
    return name.substr(blank + 1) + "," + name.substr(0, blank + 1);
}

std::size_t Tabs(std::size_t length)
{
    if (length == 0 || length > 65)
        return 0;
    if (length <= 31)
        return 7 - length / 8;
    if (length <= 49)
        return 3;
    return length <= 57 ? 2 : 1;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<std::string> SubscriberLines(const std::vector<HdrRecord>& headers, std::string_view gateway_address)
{
    std::vector<std::string> lines;
    std::unordered_set<std::string> seen;
    for (const HdrRecord& h : headers) {
        const std::string address = AddressText(h);
        if (address != gateway_address && seen.count(address))
            continue;
        const std::string name = ListName(FixedToStr(h, H::kFrom, kNameChars));
        if (name.empty()) {
            lines.emplace_back();
            continue;
        }
        seen.insert(address);
        lines.push_back(OemToAnsi(name + std::string(Tabs(name.size()), '\t') + address));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }),
                lines.end());
    return lines;
}

std::string SubscriberListName(std::string_view area_name)
{
    std::string name(area_name);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((i >= 2 && (c == ':' || c == ' ')) || c < 32 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            name[i] = '_';
    }
    if (name.empty() || name == "." || name == "..")
        name = "_" + name;
    return name + ".txt";
}

}  // namespace basetool
