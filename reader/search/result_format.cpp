#include "reader/search/result_format.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/address/address_text.h"
#include "core/config/config_list.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/mail_header.h"
#include "platform/win/code_page.h"

namespace reader {

namespace {

constexpr int kMaxTabStops = 15;

std::string AddressText(const core::MailHeader::Address& a)
{
    return core::FormatFtnAddress(a.zone, a.net, a.node, a.point);
}

// The count of numbers "%d,%d,...,%d" (15 at most) reads from the text, as the C library reads them.
int CountTabNumbers(std::string_view tabs)
{
    const std::string text(tabs);
    int v[kMaxTabStops];
    const int n = std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13], &v[14]);
    return n < 0 ? 0 : n;
}

bool ReadNumber(std::string_view text, long long& out)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

std::string FormatResultRow(std::string_view format, const core::MailHeader& h, std::string_view area_tag)
{
    std::string row;
    for (const char letter : format) {
        switch (letter) {
        case ' ': row += ' '; break;
        case 'A': row += area_tag; break;
        case 'S': row += h.from.Get(); break;
        case 'E': row += h.to.Get(); break;
        case 'I': row += h.subject.Get(); break;
        case 'D': row += core::FormatFidoDate(h.reception_time); break;
        case 'K': row += core::FormatFidoDate(static_cast<std::time_t>(h.msgid_serial)); break;
        case 'T': row += '\t'; break;
        case 'X': row += AddressText(h.origin); break;
        case 'Y': row += AddressText(h.destination); break;
        default: break;
        }
    }
    char tail[40];
    std::snprintf(tail, sizeof tail, "\t%d\t%d", h.index, static_cast<std::int32_t>(h.msgid_serial));
    row += tail;
    return platform::win::OemToAnsi(row);
}

bool ParseResultRow(std::string_view row, ResultKey& out)
{
    const std::size_t first_tab = row.find('\t');
    const std::size_t last_tab = row.rfind('\t');
    if (first_tab == std::string_view::npos || last_tab == first_tab)
        return false;
    const std::size_t middle_tab = row.rfind('\t', last_tab - 1);
    if (middle_tab < first_tab)
        return false;
    long long number = 0, stamp = 0;
    if (!ReadNumber(row.substr(middle_tab + 1, last_tab - middle_tab - 1), number) ||
        !ReadNumber(row.substr(last_tab + 1), stamp) || number < 0 || number > INT32_MAX || stamp < INT32_MIN ||
        stamp > UINT32_MAX)
        return false;
    out.tag = std::string(row.substr(0, first_tab));
    out.header_number = static_cast<int>(number);
    out.stamp = static_cast<std::uint32_t>(stamp);
    return true;
}

FormatCheck CheckResultTabs(std::string_view tabs)
{
    for (const char c : tabs)
        if (!(c >= '0' && c <= '9') && c != ',')
            return {"E_ILLRSCCIS", std::string(1, c)};
    return {};
}

FormatCheck CheckResultFormat(std::string_view format, std::string_view tabs)
{
    if (!format.empty() && format.back() == 'T')
        return {"E_LASCHAMNBT", {}};
    int tab_letters = 0;
    for (const char c : format)
        tab_letters += c == 'T';
    if (tab_letters != CountTabNumbers(tabs))
        return {"E_COUNTBDNM", {}};
    for (const char c : format)
        if (std::string_view(kResultFormatLetters).find(c) == std::string_view::npos || c == '\0')
            return {"E_ILLRCCIS", std::string(1, c)};
    return CheckResultTabs(tabs);
}

namespace {

std::mutex g_format_lock;
ResultFormat g_format;  // under g_format_lock

}  // namespace

void LoadResultFormat()
{
    core::CConfigList list;
    (void)list.LoadList(kResultFormatFile, 0);
    if (list.IsEmpty()) {
        (void)StoreResultFormat({kDefaultResultFormat, kDefaultResultTabs});
        return;
    }
    std::lock_guard lock(g_format_lock);
    g_format = {list.GetAt(0), list.GetAt(1)};
}

ResultFormat CurrentResultFormat()
{
    std::lock_guard lock(g_format_lock);
    return g_format;
}

bool StoreResultFormat(const ResultFormat& format)
{
    core::CConfigList list;
    list.AddTail(format.format);
    list.AddTail(format.tabs);
    std::lock_guard lock(g_format_lock);
    g_format = format;
    return list.SaveList(kResultFormatFile, 0) == 1;
}

}  // namespace reader
