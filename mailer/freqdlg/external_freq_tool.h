#pragma once
// The exchange with the external file-request tool: its settings ("exfrtool.cfg": line 0 the command line, line
// 1 "1" for a 16-bit program), the argument vector it is started with (the command's words, the utility folder
// as the last word, no shell), the list of file lists written for it ("exfrtool.out") and the requests it answers
// ("exfrtool.in"), all in the utility folder.

#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr const char* kToolConfigName = "exfrtool.cfg";
inline constexpr const char* kToolOutName = "exfrtool.out";
inline constexpr const char* kToolStartName = "exfrtool.sta";
inline constexpr const char* kToolReadyName = "exfrtool.rdy";
inline constexpr const char* kToolAnswerName = "exfrtool.in";

struct ExternalToolConfig
{
    bool configured = false;  // the list holds both lines
    std::string command;
    bool sixteen_bit = false;
};
ExternalToolConfig LoadExternalToolConfig();

// The command's words, a program named without a folder taken from the utility folder, then that folder.
std::vector<std::string> ExternalToolArguments(std::string_view command, const std::string& util_path);

// Why a program did not start, as a code of the old start call (below 32): 2 file not found, 3 path not
// found, 11 not a program, 0 anything else; and its reason text.
int StartFailureCode(const std::string& program);
std::string StartFailureReason(int code);

// "exfrtool.out": per file-list item "+" for the selected one and a blank for the others, then "%d:%d/%d.%d %s
// %s" with the address of the list's name, the name (short_names[i] when given) and the node text, and LF.
std::string ToolRequestListText(const std::vector<std::string>& items, int selected,
                                const std::vector<std::string>& short_names);

struct ToolAnswer
{
    std::string address;  // the first word of the address line
    std::string names;    // the line after it, trimmed
};
// The pairs of "exfrtool.in"; an address line of one character or less is passed over. Lines are read as the
// tool's limits say (298 characters for an address line, 998 for the names).
std::vector<ToolAnswer> ParseToolAnswers(std::string_view text);

}  // namespace mailer
