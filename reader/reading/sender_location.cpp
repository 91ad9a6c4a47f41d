#include "reader/reading/sender_location.h"

#include "core/address/node_lookup_service.h"
#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"

namespace reader {

namespace {

constexpr std::string_view kReplyAddrKludge = "\x01REPLYADDR: ";

// Field 1 of the first line whose field 0 is the key (without regard to case); empty when none.
std::string SecondFieldFor(const core::CConfigList& list, std::string_view key)
{
    for (const std::string& line : list) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || !platform::win::EqualsNoCaseAnsi(std::string_view(line).substr(0, tab), key))
            continue;
        const auto end = line.find('\t', tab + 1);
        return line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
    }
    return {};
}

std::string FromCities(const core::CConfigList& cities, const core::MailHeader::Address& a)
{
    const std::string keys[] = {
        std::to_string(a.net) + "/" + std::to_string(a.node) + "." + std::to_string(a.point),
        std::to_string(a.net) + "/" + std::to_string(a.node) + ".",
        std::to_string(a.net) + "/",
    };
    for (const std::string& key : keys) {
        std::string value = SecondFieldFor(cities, key);
        if (!value.empty())
            return value;
    }
    return {};
}

std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool IsInternetLocation(const std::string& location)
{
    const std::string head = platform::win::UpperAnsi(std::string_view(location).substr(0, 8));
    return head == platform::win::UpperAnsi("internet") || head == platform::win::UpperAnsi(core::AnsiText("интернет"));
}

// The value of the first REPLYADDR kludge line (ANSI; the part in angle brackets when it has them).
std::string ReplyAddress(std::string_view text)
{
    const auto at = text.find(kReplyAddrKludge);
    if (at == std::string_view::npos)
        return {};
    std::string_view value = text.substr(at + kReplyAddrKludge.size());
    value = value.substr(0, value.find_first_of("\r\n"));
    std::string ansi = platform::win::OemToAnsi(value);
    const auto open = ansi.find('<');
    const auto close = ansi.find('>', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && close != std::string::npos)
        ansi = ansi.substr(open + 1, close - open - 1);
    return ansi;
}

}  // namespace

core::CConfigList& CitiesList()
{
    static core::CConfigList list;
    return list;
}

core::CConfigList& EmailsList()
{
    static core::CConfigList list;
    return list;
}

void LoadLocationLists()
{
    (void)CitiesList().LoadTextList(kCitiesFile, 1, ',');
    (void)EmailsList().LoadTextList(kEmailsFile, 0, ',');
}

std::string SenderLocation(const core::MailHeader& h, std::string_view text, bool nodelist_first,
                           const LocationSources& sources)
{
    if (h.origin.net == 0)
        return {};
    auto from_nodelist = [&] {
        std::string location;
        return sources.nodelist && sources.nodelist(h.origin, location) ? location : std::string();
    };
    std::string location = nodelist_first ? from_nodelist() : FromCities(sources.cities, h.origin);
    if (Trimmed(location).empty())
        location = nodelist_first ? FromCities(sources.cities, h.origin) : from_nodelist();
    location = Trimmed(location);
    if (IsInternetLocation(location)) {
        const std::string address = ReplyAddress(text);
        if (!address.empty()) {
            const std::string name = SecondFieldFor(sources.emails, address);
            location = name.empty() ? address : name;
        }
    }
    return location;
}

std::string SenderLocation(const core::MailHeader& header, std::string_view text, bool nodelist_first)
{
    const LocationSources sources{CitiesList(), EmailsList(), [](const core::MailHeader::Address& a, std::string& out) {
                                      core::NodeInfo node;
                                      if (core::NodeLookup().FindNodeByAddress(a.zone, a.net, a.node, a.point, node) !=
                                          1)
                                          return false;
                                      out = platform::win::OemToAnsi(node.location);
                                      return true;
                                  }};
    return SenderLocation(header, text, nodelist_first, sources);
}

}  // namespace reader
