#include "core/config/config_list.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/config/tab_fields.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

bool InRange(int n, std::size_t size)
{
    return n >= 0 && static_cast<std::size_t>(n) < size;
}

long DecimalValue(const std::string& field)
{
    errno = 0;
    return std::strtol(field.c_str(), nullptr, 10);
}

std::string_view TrimmedBlanks(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void ConvertByFlag(std::string& text, int conversion)
{
    if (conversion > 0)
        platform::win::OemToAnsiInPlace(text.data(), text.size());
    else if (conversion < 0)
        platform::win::AnsiToOemInPlace(text.data(), text.size());
}

std::uint32_t CConfigList::StampOf(std::uint32_t save_time)
{
    return ~save_time / 148052u + 16995u;
}

void CConfigList::SetSaveTime(std::uint32_t save_time)
{
    m_save_time = save_time;
    m_stamp = StampOf(save_time);
}

void CConfigList::AddHead(std::string_view text)
{
    m_items.emplace(m_items.begin(), text);
}

std::string CConfigList::RemoveHead()
{
    if (m_items.empty())
        return {};
    std::string head = std::move(m_items.front());
    m_items.erase(m_items.begin());
    return head;
}

std::string CConfigList::RemoveTail()
{
    if (m_items.empty())
        return {};
    std::string tail = std::move(m_items.back());
    m_items.pop_back();
    return tail;
}

std::string CConfigList::GetAt(int n) const
{
    return InRange(n, m_items.size()) ? m_items[static_cast<std::size_t>(n)] : std::string();
}

int CConfigList::GetAt(int n, std::string& out) const
{
    out = GetAt(n);
    return 1;
}

int CConfigList::AppendToItem(int n, std::string_view text, std::string_view second)
{
    if (n < 0)
        return 0;
    if (static_cast<std::size_t>(n) >= m_items.size())
        m_items.resize(static_cast<std::size_t>(n) + 1);
    std::string& item = m_items[static_cast<std::size_t>(n)];
    item.append(text);
    item.append(second);
    return 1;
}

void CConfigList::SetItem(int n, std::string_view text)
{
    if (InRange(n, m_items.size()))
        m_items[static_cast<std::size_t>(n)].assign(text);
}

void CConfigList::InsertAfterIndex(int n, std::string_view text)
{
    if (InRange(n, m_items.size()))
        m_items.emplace(m_items.begin() + n + 1, text);
    else
        m_items.emplace_back(text);
}

void CConfigList::InsertBeforeIndex(int n, std::string_view text)
{
    if (InRange(n, m_items.size()))
        m_items.emplace(m_items.begin() + n, text);
    else
        m_items.emplace(m_items.begin(), text);
}

void CConfigList::RemoveItem(int n)
{
    if (InRange(n, m_items.size()))
        m_items.erase(m_items.begin() + n);
}

std::string CConfigList::GetItemField(int n, int m) const
{
    std::string field;
    if (InRange(n, m_items.size()))
        GetField(m_items[static_cast<std::size_t>(n)], m, field);
    return field;
}

int CConfigList::FindByColumn(std::string_view text, std::string& out, int m, int ignore_case) const
{
    out.clear();
    if (text.empty())
        return -1;
    std::string field;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!GetField(m_items[i], m, field))
            continue;
        const bool equal = ignore_case ? platform::win::EqualsNoCaseAnsi(field, text) : field == text;
        if (equal) {
            out = m_items[i];
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CConfigList::Join(std::string& out, char separator) const
{
    out.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            out += separator;
        out += m_items[i];
    }
}

int CConfigList::SplitFields(std::string_view text, char separator)
{
    m_items.clear();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos)
            break;
        m_items.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    // The rest before the appended separator, then the empty remainder behind it.
    m_items.emplace_back(text.substr(pos));
    m_items.emplace_back();
    return GetCount();
}

int CConfigList::SplitByChar(std::string_view text, char separator, bool trim)
{
    m_items.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view piece = text.substr(pos, end - pos);
        m_items.emplace_back(trim ? TrimmedBlanks(piece) : piece);
        pos = end + 1;
    }
    return GetCount();
}

int CConfigList::SplitByString(std::string_view text, std::string_view separator)
{
    m_items.clear();
    if (text.empty())
        return 0;
    if (separator.empty()) {
        m_items.emplace_back(text);
        return 1;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            m_items.emplace_back(text.substr(pos));
            break;
        }
        m_items.emplace_back(text.substr(pos, end - pos));
        pos = end + separator.size();
    }
    return GetCount();
}

int CConfigList::SplitWords(std::string_view text)
{
    m_items.clear();
    std::size_t pos = 0;
    for (;;) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        m_items.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return GetCount();
}

void CConfigList::SortByColumn(int n, bool numeric)
{
    struct Entry
    {
        std::string key;
        long value;
        std::string item;
    };
    std::vector<Entry> entries;
    entries.reserve(m_items.size());
    // Taken in reverse, so that the stable sort leaves equal keys in the reverse of their first order.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        Entry e{{}, 0, std::move(*it)};
        GetField(e.item, n, e.key);
        if (numeric)
            e.value = DecimalValue(e.key);
        entries.push_back(std::move(e));
    }
    if (numeric)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.value < b.value; });
    else
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return platform::win::CompareNoCaseAnsi(a.key, b.key) < 0;
        });
    m_items.clear();
    for (auto& e : entries)
        m_items.push_back(std::move(e.item));
}

void CConfigList::AddMenuRow(std::string_view english, std::string_view german, std::string_view russian, unsigned id,
                             unsigned flags)
{
    std::string row;
    row.append(english).append("\t").append(german).append("\t").append(russian);
    row += '\t' + std::to_string(id) + '\t' + std::to_string(flags);
    m_items.push_back(std::move(row));
}

}  // namespace core
