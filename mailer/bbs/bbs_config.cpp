#include "mailer/bbs/bbs_config.h"

#include <algorithm>

#include "core/config/tab_fields.h"
#include "mailer/bbs/bbs_session_state.h"

namespace mailer {

std::vector<std::string> DefaultBbsMainItems()
{
    return {"", "", "English", "BEEP", kBbsDefaultLevel};
}

void BbsEnsureConfigFiles()
{
    const struct
    {
        const char* name;
        std::vector<std::string> items;
    } lists[] = {
        {kBbsUserFile, {}},
        {kBbsLevelFile, {kBbsDefaultLevel}},
        {kBbsAreaFile, {}},
        {kBbsMainFile, DefaultBbsMainItems()},
    };
    for (const auto& l : lists) {
        core::CConfigList list;
        (void)list.LoadList(l.name, 0);
        if (list.GetCount() > 0)
            continue;
        list.Assign(l.items);
        (void)list.SaveList(l.name, 0);
    }
}

BbsMainSettings ReadBbsMainSettings(const core::CConfigList& list)
{
    BbsMainSettings s;
    (void)core::GetField(list.GetAt(0), 1, s.new_user_groups);
    s.start_language = list.GetAt(2);
    s.page_sound = list.GetAt(3);
    s.new_user_level = core::GetFieldInt(list.GetAt(4), 0);
    return s;
}

BbsMainSettings LoadBbsMainSettings()
{
    core::CConfigList list;
    (void)list.LoadList(kBbsMainFile, 0);
    return ReadBbsMainSettings(list);
}

bool BbsGroupsMatch(std::string_view mask, std::string_view groups)
{
    if (mask.empty() || mask.find('*') != std::string_view::npos)
        return true;
    return std::all_of(mask.begin(), mask.end(), [&](char c) { return groups.find(c) != std::string_view::npos; });
}

bool BbsAreaAllowed(std::string_view area_line, const BbsSessionUser& user)
{
    std::string mask;
    (void)core::GetField(area_line, 3, mask);
    return user.level >= core::GetFieldInt(area_line, 2) && BbsGroupsMatch(mask, user.groups);
}

int BbsDailySeconds(const core::CConfigList& levels, int level, int current)
{
    core::CConfigList sorted = levels;
    sorted.SortByColumn(0, true);
    int seconds = current;
    for (const std::string& item : sorted) {
        if (core::GetFieldInt(item, 0) > level)
            break;
        seconds = core::GetFieldInt(item, 1) * 60;
    }
    return seconds;
}

}  // namespace mailer
