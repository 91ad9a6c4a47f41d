#include "reader/editor/recipient_lists.h"

#include <cstdlib>

#include "core/address/address_text.h"
#include "core/config/tab_fields.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"

namespace reader {

int FindGroup(const core::CConfigList& groups, std::string_view name)
{
    for (int i = 0; i < groups.GetCount(); ++i) {
        if (platform::win::EqualsNoCaseAnsi(groups.GetItemField(i, 0), name))
            return i;
    }
    return -1;
}

std::vector<GroupMember> GroupMembers(std::string_view line)
{
    std::string count_text;
    (void)core::GetField(line, 1, count_text);
    const long count = std::strtol(count_text.c_str(), nullptr, 10);
    std::vector<GroupMember> members;
    for (long k = 0; k < count && k < 100000; ++k) {
        GroupMember m;
        if (!core::GetField(line, static_cast<int>(2 + 2 * k), m.name) || m.name.empty())
            break;
        (void)core::GetField(line, static_cast<int>(3 + 2 * k), m.address);
        members.push_back(std::move(m));
    }
    return members;
}

std::string GroupLine(std::string_view name, const std::vector<GroupMember>& members)
{
    std::string line = std::string(name) + "\t" + std::to_string(members.size()) + "\t";
    for (const GroupMember& m : members)
        line += m.name + "\t" + m.address + "\t";
    return line;
}

bool ValidMemberName(std::string_view name)
{
    return name.size() > 2;
}

bool ValidMemberAddress(std::string_view address)
{
    int zone = 0, net = 0, node = 0, point = 0;
    return core::ParseAddress(address, zone, net, &node, &point) > 2;
}

bool ParseImportLine(std::string_view raw, GroupMember& out)
{
    if (raw.empty() || raw.front() == ';')
        return false;
    std::string line(raw);
    core::TabsToBlanks(line);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    const std::size_t blank = line.rfind(' ', colon);
    if (blank == std::string::npos)
        return false;
    const std::size_t end = line.find(' ', colon);
    const std::string word = line.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1);
    if (!ValidMemberAddress(word))
        return false;
    out.name = core::Trimmed(line.substr(0, blank));
    out.address = word;
    return true;
}

}  // namespace reader
