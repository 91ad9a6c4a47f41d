#pragma once
// Carbon copies of tossed echomail: mail to one of the user's own names is copied to "LOCALMAIL", and mail
// that holds the text of a rule of "Carbons.cfg" (TAB fields: 0 text, 1 kind 'I'/'+' = any case, 2 target
// area, 3 areas where the rule does not apply, 4 mode '+' = move) is copied to the rule's area.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class CConfigList;
}

namespace mailproc {

constexpr std::size_t kMaxCarbonText = 199;

struct CarbonRule
{
    std::string text;  // OEM; lower case when ignore_case
    bool ignore_case = false;
    std::string target;                 // "LOCALMAIL" when empty in the file
    std::vector<std::string> excepted;  // area tags
    bool move = false;
};

std::vector<CarbonRule> LoadCarbonRules(const core::CConfigList& list);

// The user's names: "first second", "second first", and every alias (the text before '(', trimmed).
std::vector<std::string> OwnNames();

struct CarbonDecision
{
    std::optional<std::string> copy_area;  // where a copy goes, if anywhere
    bool keep_original = true;             // false: the mail is moved (only the copy is stored)
};

CarbonDecision DecideCarbonCopy(const std::vector<CarbonRule>& rules, const std::vector<std::string>& own_names,
                                std::string_view area_tag, std::string_view to, std::string_view from,
                                std::string_view subject, std::string_view text);

}  // namespace mailproc
