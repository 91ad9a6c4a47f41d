#include "core/setup/area_rows.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/win/code_page.h"

namespace core {
namespace {

constexpr int kDefaultMailLimit = 1000;
constexpr int kDefaultAgeDays = 100;
constexpr int kDefaultExtraDays = 10;

int Switch(std::int32_t value)
{
    return value != 0 ? 1 : 0;
}

// A number as "%d" reads it; "?" gives the default. false when the text reads as neither.
bool ReadChangeNumber(const std::string& text, int question_default, int& out)
{
    if (text == "?") {
        out = question_default;
        return true;
    }
    return std::sscanf(text.c_str(), "%d", &out) == 1;
}

void ChangeNumber(bool on, const std::string& text, int question_default, int& field)
{
    int value = 0;
    if (on && ReadChangeNumber(text, question_default, value))
        field = value;
}

}  // namespace

AreaRow AreaRowFromRecord(const AreaRecord& r)
{
    AreaRow row;
    row.tag = r.tag.Get();
    row.description = r.description.Get();
    row.aka = r.aka.Get();
    row.uplink = r.uplink.Get();
    row.group = r.group.Get();
    row.creation_age_days = r.creation_age_limit;
    row.reception_age_days = r.reception_age_limit;
    row.mail_limit = r.mail_limit;
    row.creation_rule = Switch(r.creation_age_rule);
    row.reception_rule = Switch(r.reception_age_rule);
    row.mail_limit_rule = Switch(r.mail_limit_rule);
    row.carbon_copy = Switch(r.carbon_copy);
    row.extra_days_unread = r.extra_days_unread;
    row.number = r.base_name.Get();
    return row;
}

std::array<std::string, kAreaColumns> AreaRowCells(const AreaRow& row)
{
    return {row.tag,
            row.description,
            row.aka,
            row.uplink,
            row.group,
            std::to_string(row.creation_age_days),
            std::to_string(row.reception_age_days),
            std::to_string(row.mail_limit),
            std::to_string(row.creation_rule),
            std::to_string(row.reception_rule),
            std::to_string(row.mail_limit_rule),
            std::to_string(row.carbon_copy),
            std::to_string(row.extra_days_unread),
            row.number};
}

void ApplyAreaRow(const AreaRow& row, AreaRecord& r)
{
    r.tag.Set(row.tag);
    r.description.Set(row.description);
    r.aka.Set(row.aka);
    r.uplink.Set(row.uplink);
    r.group.Set(row.group);
    r.creation_age_limit = row.creation_age_days;
    r.reception_age_limit = row.reception_age_days;
    r.mail_limit = row.mail_limit;
    r.creation_age_rule = row.creation_rule;
    r.reception_age_rule = row.reception_rule;
    r.mail_limit_rule = row.mail_limit_rule;
    r.carbon_copy = row.carbon_copy;
    r.extra_days_unread = row.extra_days_unread;
}

bool IsDeletedRow(const AreaRow& row)
{
    return !row.tag.empty() && row.tag.front() == '#';
}

int FindRowByTag(const std::vector<AreaRow>& rows, std::string_view tag)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].tag == tag)
            return static_cast<int>(i);
    return -1;
}

std::string FormatBaseNumber(std::string_view text)
{
    const std::string digits(text);
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str() || errno == ERANGE || number < 0 || number > kMaxBaseNumber)
        return {};
    char name[16];
    std::snprintf(name, sizeof name, "%08lld", number);
    return name;
}

std::vector<std::string> RowGroups(const std::vector<AreaRow>& rows)
{
    std::vector<std::string> groups;
    for (const AreaRow& row : rows) {
        bool seen = false;
        for (const std::string& g : groups)
            seen = seen || platform::win::EqualsNoCaseAnsi(g, row.group);
        if (!seen)
            groups.push_back(row.group);
    }
    groups.emplace_back(kAllGroups);
    return groups;
}

void ApplyMultipleChange(std::vector<AreaRow>& rows, std::string_view group, const MultipleChange& c)
{
    const bool all = group == kAllGroups;
    for (AreaRow& row : rows) {
        if (!all && !platform::win::EqualsNoCaseAnsi(row.group, group))
            continue;
        if (c.uplink)
            row.uplink = c.uplink_value;
        if (c.aka)
            row.aka = c.aka_value;
        if (c.mail_limit_rule)
            row.mail_limit_rule = c.mail_limit_rule_value != 0 ? 1 : 0;
        ChangeNumber(c.mail_limit, c.mail_limit_value, kDefaultMailLimit, row.mail_limit);
        if (c.creation_rule)
            row.creation_rule = c.creation_rule_value != 0 ? 1 : 0;
        ChangeNumber(c.creation_days, c.creation_days_value, kDefaultAgeDays, row.creation_age_days);
        if (c.reception_rule)
            row.reception_rule = c.reception_rule_value != 0 ? 1 : 0;
        ChangeNumber(c.reception_days, c.reception_days_value, kDefaultAgeDays, row.reception_age_days);
        ChangeNumber(c.extra_days, c.extra_days_value, kDefaultExtraDays, row.extra_days_unread);
    }
}

}  // namespace core
