#include "reader/lists/subject_rules.h"

#include <cstdio>

#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "platform/win/file_system.h"

namespace reader {

namespace {

constexpr int kFirstRule = 2;

bool IgnoresCase(std::string_view field)
{
    if (field.empty())
        return false;
    const std::string cyrillic_i = core::AnsiText("и");
    return field[0] == 'i' || (!cyrillic_i.empty() && field[0] == cyrillic_i[0]);
}

}  // namespace

core::CConfigList& SubjectRules()
{
    static core::CConfigList rules;
    return rules;
}

void BuildDefaultSubjectRules(core::CConfigList& rules)
{
    rules.RemoveAll();
    if (core::UiLanguage() == core::kLangRussian) {
        rules.AddTail(core::AnsiText("\tОбычный текст\t\tH00FFFFFF\t"));
        rules.AddTail(core::AnsiText("\t##Обычный текст\t\tH00FFFFFF\t"));
    } else {
        rules.AddTail("\tNormal Text\t\tH00FFFFFF");
        rules.AddTail("\t##Normal Text\t\tH00FFFFFF");
    }
    const std::string first = core::ProfileGetString(core::ProfileSection::Common, "FirstName", "");
    const std::string second = core::ProfileGetString(core::ProfileSection::Common, "SecondName", "");
    rules.AddTail("\t" + first + " " + second + "\t" + core::LangText2("ign.", "игн.") + "\tH00FF80FF\t");
}

void LoadSubjectRules()
{
    core::CConfigList& rules = SubjectRules();
    if (!platform::win::IsFile(kSubjectRulesFile)) {
        BuildDefaultSubjectRules(rules);
        (void)rules.SaveList(kSubjectRulesFile, 0);
        return;
    }
    rules.RemoveAll();
    (void)rules.LoadList(kSubjectRulesFile, 0);
}

bool SubjectRuleMatches(std::string_view search, bool ignore_case, std::string_view line)
{
    if (search.empty() || line.empty() || line.size() < search.size())
        return false;
    for (std::size_t start = 0; start + search.size() <= line.size(); ++start) {
        std::size_t i = 0;
        for (; i < search.size(); ++i) {
            unsigned char a = static_cast<unsigned char>(search[i]);
            unsigned char b = static_cast<unsigned char>(line[start + i]);
            if (a == '?')
                continue;
            if (ignore_case) {
                a |= 0x20;
                b |= 0x20;
            }
            if (a != b)
                break;
        }
        if (i == search.size())
            return true;
    }
    return false;
}

std::optional<platform::ui::Color> SubjectRuleColor(const core::CConfigList& rules, std::string_view line)
{
    for (int n = kFirstRule; n < rules.GetCount(); ++n) {
        const std::string& rule = rules.Items()[static_cast<std::size_t>(n)];
        std::string search, ignore, colour;
        (void)core::GetField(rule, 1, search);
        (void)core::GetField(rule, 2, ignore);
        (void)core::GetField(rule, 3, colour);
        if (!SubjectRuleMatches(search, IgnoresCase(ignore), line))
            continue;
        unsigned value = 0;
        if (std::sscanf(colour.c_str(), "H%x", &value) != 1)
            value = 0;
        return static_cast<platform::ui::Color>(value);
    }
    return std::nullopt;
}

}  // namespace reader
