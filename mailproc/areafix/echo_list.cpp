#include "mailproc/areafix/echo_list.h"

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/boss_lookup.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

// Larger echo lists than this are not read (a few thousand areas take a fraction of it).
constexpr std::size_t kMaxEchoListBytes = 16 * 1024 * 1024;

// A tag goes into a mail line of its own: no blank and no control character may be in it.
bool IsPlainTag(std::string_view tag)
{
    for (const char c : tag) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F)
            return false;
    }
    return !tag.empty();
}

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

std::vector<EchoListLine> ParseEchoList(std::string_view bytes)
{
    std::vector<EchoListLine> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
        const std::string_view line = WithoutLineEnd(bytes.substr(pos, std::min(end - pos, core::kEchoListLineMax)));
        pos = end + 1;
        if (line.size() <= 2)
            continue;
        EchoListLine entry;
        if (!core::ParseEchoListLine(line, entry.tag, entry.description) || !IsPlainTag(entry.tag))
            continue;
        entry.description = platform::win::OemToAnsi(entry.description);
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<EchoListLine> ReadEchoListFile(const std::string& path)
{
    std::string bytes;
    if (platform::win::ReadWholeFile(path, bytes, kMaxEchoListBytes) != platform::win::FileError::None)
        return {};
    return ParseEchoList(bytes);
}

char MarkOfTag(std::string_view tag, std::string_view boss)
{
    core::AreaRecord area;
    if (core::DbFindArea(tag, &area) < 0)
        return kMarkNone;
    const std::string uplink = area.uplink.Get();
    if (uplink.size() <= 1)
        return kMarkNone;
    return uplink == boss ? kMarkOrdered : kMarkOther;
}

void EchoList::Load(const std::vector<EchoListLine>& lines, std::string_view boss)
{
    m_entries.clear();
    m_entries.reserve(lines.size());
    for (const EchoListLine& line : lines) {
        const char mark = MarkOfTag(line.tag, boss);
        m_entries.push_back({line.tag, line.description, mark, mark});
    }
}

std::string EchoList::Row(std::size_t n) const
{
    const EchoEntry& e = m_entries.at(n);
    return e.tag + '\t' + e.mark + '\t' + e.description;
}

ToggleResult EchoList::Toggle(std::size_t n)
{
    if (n >= m_entries.size())
        return ToggleResult::NoEntry;
    EchoEntry& e = m_entries[n];
    if (e.mark == kMarkOther)
        return ToggleResult::OtherBoss;
    e.mark = e.mark == kMarkOrdered ? kMarkNone : kMarkOrdered;
    return ToggleResult::Flipped;
}

std::vector<EchoEntry> EchoList::Changes() const
{
    std::vector<EchoEntry> out;
    for (const EchoEntry& e : m_entries)
        if (e.mark != e.read_mark)
            out.push_back(e);
    return out;
}

std::vector<EchoEntry> EchoList::Complete() const
{
    std::vector<EchoEntry> out;
    for (const EchoEntry& e : m_entries)
        if (e.mark == kMarkOrdered || (e.mark == kMarkNone && e.read_mark == kMarkOrdered))
            out.push_back(e);
    return out;
}

AreafixOrder OrderOfEntries(const std::vector<EchoEntry>& entries, bool plus_prefix)
{
    AreafixOrder order;
    for (const EchoEntry& e : entries) {
        if (e.mark == kMarkOther)
            continue;
        if (e.mark == kMarkOrdered) {
            order.lines.push_back((plus_prefix ? "+" : "") + e.tag);
        } else {
            order.lines.push_back("-" + e.tag);
            order.unlink.push_back(e.tag);
        }
    }
    return order;
}

AreafixOrder OrderOfManualLines(const std::vector<std::string>& lines)
{
    AreafixOrder order;
    for (const std::string& line : lines) {
        order.lines.push_back(line);
        if (!line.starts_with('-'))
            continue;
        std::string_view tag = std::string_view(line).substr(1);
        while (!tag.empty() && tag.front() == ' ')
            tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ')
            tag.remove_suffix(1);
        if (!tag.empty())
            order.unlink.emplace_back(tag);
    }
    return order;
}

}  // namespace mailproc
