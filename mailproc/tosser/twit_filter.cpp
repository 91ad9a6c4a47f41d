#include "mailproc/tosser/twit_filter.h"

#include <cstdlib>

#include "core/config/config_list.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::string Lower866(std::string_view text)
{
    return pw::LowerCase(text, pw::CodePage::Cp866);
}

std::string UpperTag(std::string_view text)
{
    std::string t(text);
    core::TrimString(t);
    return pw::UpperCase(t, pw::CurrentCodePages().oem);
}

}  // namespace

std::vector<TwitRule> LoadTwitRules(const core::CConfigList& list)
{
    std::vector<TwitRule> rules;
    for (int i = 0; i < list.GetCount(); ++i) {
        TwitRule rule;
        rule.text = Lower866(pw::AnsiToOem(list.GetItemField(i, 0)));
        if (rule.text.empty())
            continue;  // an empty text would be in every field and kill every mail
        rule.flags = std::atoi(list.GetItemField(i, 2).c_str());
        rule.mask = UpperTag(list.GetItemField(i, 3));
        rules.push_back(std::move(rule));
    }
    return rules;
}

bool TwitMaskFits(std::string_view mask, std::string_view area_tag)
{
    const std::string m = UpperTag(mask);
    const std::string tag = UpperTag(area_tag);
    if (m.empty() || m[0] == '*')
        return true;
    if (m.back() == '*')
        return tag.compare(0, m.size() - 1, m, 0, m.size() - 1) == 0 && tag.size() >= m.size() - 1;
    return tag == m;
}

std::optional<TwitHit> MatchTwit(const std::vector<TwitRule>& rules, std::string_view area_tag, std::string_view from,
                                 std::string_view to, std::string_view subject)
{
    const std::string lower[3] = {Lower866(from), Lower866(to), Lower866(subject)};
    const std::string_view original[3] = {from, to, subject};
    const TwitField fields[3] = {TwitField::From, TwitField::To, TwitField::Subject};
    for (const auto& rule : rules) {
        if (!TwitMaskFits(rule.mask, area_tag))
            continue;
        for (int i = 0; i < 3; ++i)
            if ((rule.flags & (1 << i)) && lower[i].find(rule.text) != std::string::npos)
                return TwitHit{fields[i], std::string(original[i])};
    }
    return std::nullopt;
}

const char* TwitFieldLabel(TwitField field)
{
    switch (field) {
    case TwitField::From: return "(Twit FROM)";
    case TwitField::To: return "(Twit TO)";
    case TwitField::Subject: break;
    }
    return "(Twit SUBJECT)";
}

}  // namespace mailproc
