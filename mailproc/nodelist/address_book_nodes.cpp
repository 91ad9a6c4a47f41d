#include "mailproc/nodelist/address_book_nodes.h"

#include "core/address/address_text.h"
#include "core/config/tab_fields.h"
#include "platform/win/code_page.h"

#include <algorithm>

namespace mailproc {

namespace {

constexpr std::size_t kMaxBookName = 39;

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

std::string Upper(std::string_view text)
{
    return platform::win::UpperCase(text, platform::win::CurrentCodePages().oem);
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n'))
            ++p;
        const std::size_t start = p;
        while (p < text.size() && !(text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n'))
            ++p;
        if (p > start)
            words.emplace_back(text.substr(start, p - start));
    }
    return words;
}

template <class Match>
void Collect(const std::vector<std::string>& lines, std::size_t limit, std::vector<core::NodeInfo>& results,
             Match match)
{
    for (const std::string& line : lines) {
        if (results.size() >= limit)
            return;
        if (match(Field(line, 0)))
            results.push_back(AddressBookNode(line));
    }
}

// The text of a record as the look-ups compare it: its fields in record order.
std::string RecordText(const core::NodeInfo& info)
{
    return info.sysop + '\0' + info.system + '\0' + info.location + '\0' + info.phone + '\0' + info.rest;
}

}  // namespace

core::NodeInfo AddressBookNode(std::string_view line)
{
    core::NodeInfo info;
    info.sysop = Field(line, 0).substr(0, kMaxBookName);
    int zone = 0, net = 0, node = 0, point = 0;
    core::ParseAddress(Field(line, 1), zone, net, &node, &point);
    info.zone = static_cast<std::uint16_t>(zone);
    info.net = static_cast<std::uint16_t>(net);
    info.node = static_cast<std::uint16_t>(node);
    info.point = static_cast<std::uint16_t>(point);
    info.phone = core::kAddressBookPhone;
    info.rest = core::kAddressBookRest;
    return info;
}

bool FindAddressBookNode(const std::vector<std::string>& lines, int zone, int net, int node, int point, bool russian,
                         core::NodeInfo& out)
{
    for (const std::string& line : lines) {
        int z = 0, n = 0, f = 0, p = 0;
        core::ParseAddress(Field(line, 1), z, n, &f, &p);
        if (z == zone && n == net && f == node && p == point) {
            out = AddressBookNode(line);
            out.rest = core::AddressBookMark(russian);
            return true;
        }
    }
    return false;
}

void AddressBookByPrefix(const std::vector<std::string>& lines, std::string_view prefix, std::size_t limit,
                         std::vector<core::NodeInfo>& results)
{
    const std::string want = Upper(prefix);
    Collect(lines, limit, results, [&](std::string_view name) { return Upper(name).starts_with(want); });
}

void AddressBookBySubstring(const std::vector<std::string>& lines, std::string_view text, std::size_t limit,
                            std::vector<core::NodeInfo>& results)
{
    const std::string want = Upper(text);
    Collect(lines, limit, results, [&](std::string_view name) { return Upper(name).find(want) != std::string::npos; });
}

void AddressBookByWords(const std::vector<std::string>& lines, std::string_view query, std::size_t limit,
                        std::vector<core::NodeInfo>& results)
{
    const std::vector<std::string> words = Words(Upper(query));
    Collect(lines, limit, results, [&](std::string_view name) {
        const std::string upper = Upper(name);
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& w) { return upper.find(w) != std::string::npos; });
    });
}

void SortNodeRecords(std::vector<core::NodeInfo>& results)
{
    const platform::win::CodePage oem = platform::win::CurrentCodePages().oem;
    std::stable_sort(results.begin(), results.end(), [oem](const core::NodeInfo& a, const core::NodeInfo& b) {
        return platform::win::CompareNoCase(RecordText(a), RecordText(b), oem) < 0;
    });
}

}  // namespace mailproc
