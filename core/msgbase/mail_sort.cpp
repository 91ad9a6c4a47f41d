#include "core/msgbase/mail_sort.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/win/code_page.h"

namespace core {
namespace {

// The subject without a leading "Re:" in any case and the blanks behind it.
std::string_view SubjectKey(std::string_view s)
{
    if (s.size() >= 3 && (s[0] == 'R' || s[0] == 'r') && (s[1] == 'E' || s[1] == 'e') && s[2] == ':') {
        s.remove_prefix(3);
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
    }
    return s;
}

int CompareInt(long long a, long long b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareText(const std::string& a, const std::string& b)
{
    return platform::win::CompareNoCase(a, b, platform::win::CurrentCodePages().oem);
}

// Ascending comparison of the key's column (key with bit 0 cleared).
int CompareBy(int column, const MailHeader& a, const MailHeader& b)
{
    int c = 0;
    switch (column) {
    case 2: c = CompareText(a.from.Get(), b.from.Get()); break;
    case 4: c = CompareText(a.to.Get(), b.to.Get()); break;
    case 8: {
        const std::string sa = a.subject.Get(), sb = b.subject.Get();
        c = CompareText(std::string(SubjectKey(sa)), std::string(SubjectKey(sb)));
        break;
    }
    case 16: return CompareInt(a.creation_time, b.creation_time);
    case 32: return CompareInt(a.reception_time, b.reception_time);
    case 64: return CompareInt(a.status, b.status);
    default: return 0;
    }
    return c != 0 ? c : CompareInt(a.creation_time, b.creation_time);
}

}  // namespace

bool IsKnownMailSortKey(int key)
{
    switch (key) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 16:
    case 17:
    case 32:
    case 33:
    case 64:
    case 65: return true;
    default: return false;
    }
}

void SortMailHeaders(std::vector<MailHeader>& headers, int key)
{
    if (IsKnownMailSortKey(key)) {
        const int column = key & ~1;
        const bool descending = (key & 1) != 0;
        std::stable_sort(headers.begin(), headers.end(), [&](const MailHeader& a, const MailHeader& b) {
            const int c = CompareBy(column, a, b);
            return descending ? c > 0 : c < 0;
        });
    }
    for (std::size_t i = 0; i < headers.size(); ++i)
        headers[i].index = static_cast<std::int32_t>(i);
}

}  // namespace core
