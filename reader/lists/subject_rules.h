#pragma once
// The subject colouring rules, "subcol.cfg": TAB lines "\t<search text>\t<'ign.' or empty>\t<H%08x colour>\t...".
// Items 0 and 1 are the samples of the colours dialog; the rules are the items from 2 on, tried in order
// against a subject line's whole text: '?' matches any character, and with "ign." (Russian "игн.") the case
// is ignored by setting bit 0x20 of both characters.

#include <optional>
#include <string_view>

#include "core/config/config_list.h"
#include "platform/ui/geometry.h"

namespace reader {

inline constexpr const char* kSubjectRulesFile = "subcol.cfg";

// The rules of the run.
core::CConfigList& SubjectRules();
// Loads "subcol.cfg", or builds the default rules and saves them when the file does not exist.
void LoadSubjectRules();
// The two samples of the UI language and a rule for the user's own name (FirstName SecondName).
void BuildDefaultSubjectRules(core::CConfigList& rules);

// The search text occurs in the line; an empty text or line, or a line shorter than the text, never matches.
bool SubjectRuleMatches(std::string_view search, bool ignore_case, std::string_view line);
// The colour of the first matching rule; nullopt when none matches.
std::optional<platform::ui::Color> SubjectRuleColor(const core::CConfigList& rules, std::string_view line);

}  // namespace reader
