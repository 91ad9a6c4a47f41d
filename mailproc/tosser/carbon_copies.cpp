#include "mailproc/tosser/carbon_copies.h"

#include "core/config/config_list.h"
#include "core/msgbase/netmail_writer.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_splitters.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::string LowerOem(std::string_view text)
{
    return pw::LowerCase(text, pw::CurrentCodePages().oem);
}

bool Contains(std::string_view haystack, std::string_view needle)
{
    return haystack.find(needle) != std::string_view::npos;
}

}  // namespace

std::vector<CarbonRule> LoadCarbonRules(const core::CConfigList& list)
{
    std::vector<CarbonRule> rules;
    for (int i = 0; i < list.GetCount(); ++i) {
        CarbonRule rule;
        rule.text = pw::AnsiToOem(list.GetItemField(i, 0).substr(0, kMaxCarbonText));
        if (rule.text.empty())
            continue;  // an empty text would fit every mail
        const std::string kind = list.GetItemField(i, 1);
        rule.ignore_case = !kind.empty() && (kind[0] == 'I' || kind[0] == '+');
        if (rule.ignore_case)
            rule.text = LowerOem(rule.text);
        rule.target = list.GetItemField(i, 2);
        core::TrimString(rule.target);
        if (rule.target.empty())
            rule.target = "LOCALMAIL";
        core::CConfigList words;
        words.SplitWords(list.GetItemField(i, 3));
        rule.excepted = words.Items();
        const std::string mode = list.GetItemField(i, 4);
        rule.move = !mode.empty() && mode[0] == '+';
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::vector<std::string> OwnNames()
{
    std::vector<std::string> names;
    std::string name;
    core::GetSysopName(name, false);
    names.push_back(name);
    core::GetSysopName(name, true);
    names.push_back(name);
    core::CConfigList aliases;
    core::SplitCommaList(core::ProfileGetString(core::ProfileSection::Common, "Aliases", ""), aliases);
    for (const auto& alias : aliases) {
        std::string a = alias.substr(0, alias.find('('));
        core::TrimString(a);
        if (!a.empty())
            names.push_back(a);
    }
    return names;
}

CarbonDecision DecideCarbonCopy(const std::vector<CarbonRule>& rules, const std::vector<std::string>& own_names,
                                std::string_view area_tag, std::string_view to, std::string_view from,
                                std::string_view subject, std::string_view text)
{
    CarbonDecision decision;
    const pw::CodePage oem = pw::CurrentCodePages().oem;
    bool to_me = false;
    for (const auto& name : own_names)
        if (!name.empty() && pw::EqualsNoCase(pw::AnsiToOem(name), to, oem))
            to_me = true;

    const CarbonRule* fitting = nullptr;
    std::string lower_from, lower_subject, lower_text;
    bool lowered = false;
    for (const auto& rule : rules) {
        bool fits = false;
        if (rule.ignore_case) {
            if (!lowered) {
                lower_from = LowerOem(from);
                lower_subject = LowerOem(subject);
                lower_text = LowerOem(text);
                lowered = true;
            }
            fits = Contains(lower_from, rule.text) || Contains(lower_subject, rule.text) ||
                   Contains(lower_text, rule.text);
        } else {
            fits = Contains(from, rule.text) || Contains(subject, rule.text) || Contains(text, rule.text);
        }
        if (fits) {
            fitting = &rule;
            break;
        }
    }
    if (fitting) {
        for (const auto& tag : fitting->excepted)
            if (pw::EqualsNoCase(tag, area_tag, oem))
                return decision;  // the rule stays out of this area altogether: no copy, and the mail stays
    }
    if (to_me)
        decision.copy_area = "LOCALMAIL";
    else if (fitting)
        decision.copy_area = fitting->target;
    if (fitting && fitting->move)
        decision.keep_original = false;
    return decision;
}

}  // namespace mailproc
