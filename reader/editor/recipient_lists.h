#pragma once
// Recipient lists ("receiver.cfg"): one line per group, TAB-separated: the group name, the member count, then
// name and address of each member; a group written here ends with a TAB after its last member. "::" and a group
// name in the editor's To field sends the mail to every member.

#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_list.h"

namespace reader {

inline constexpr const char* kReceiverFile = "receiver.cfg";

struct GroupMember
{
    std::string name;
    std::string address;
};

// The index of the group whose name equals the text without regard to case; -1 when none.
int FindGroup(const core::CConfigList& groups, std::string_view name);
// The members a group line names (as many as its count says and its fields hold).
std::vector<GroupMember> GroupMembers(std::string_view line);
// A group line: name, TAB, count, TAB, then each member's name, TAB, address, TAB.
std::string GroupLine(std::string_view name, const std::vector<GroupMember>& members);

// A member's name is longer than 2 characters; its address reads as more than two numbers.
bool ValidMemberName(std::string_view name);
bool ValidMemberAddress(std::string_view address);

// A line of an imported member file: the word holding the first ':' (from the blank before it) is the address
// when it reads as more than two numbers, the text before it (trimmed) the name. False for a line to skip
// (';' first, no ':', no blank before the address word, no valid address). TABs count as blanks.
bool ParseImportLine(std::string_view line, GroupMember& out);

}  // namespace reader
