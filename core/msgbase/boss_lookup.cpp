#include "core/msgbase/boss_lookup.h"

#include <mutex>
#include <optional>
#include <vector>

#include "core/config/tab_fields.h"
#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace core {
namespace {

struct RunLists
{
    std::mutex lock;
    std::optional<CConfigList> bosses;
    std::optional<CConfigList> akas;
};

RunLists& Lists()
{
    static RunLists lists;
    return lists;
}

CConfigList LoadBossesFromProfile()
{
    std::vector<std::string> lines;
    LoadBossList(lines);
    CConfigList list;
    for (const auto& line : lines)
        list.AddTail(line);
    return list;
}

CConfigList LoadAkasFromProfile()
{
    CConfigList list;
    const std::string akas = ProfileGetString(ProfileSection::Common, "Akas", "");
    if (!akas.empty())
        list.SplitByChar(akas, ',', false);
    return list;
}

std::string_view TrimBlanksAndTabs(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

void AppendWord(std::string& list, std::string_view word)
{
    if (!list.empty())
        list += ' ';
    list += word;
}

}  // namespace

bool ParseEchoListLine(std::string_view line, std::string& tag, std::string& description)
{
    if (const auto q = line.find('"'); q != std::string_view::npos) {
        const auto comma = line.find(',');
        if (comma == std::string_view::npos || comma > q)
            return false;
        tag = std::string(TrimBlanksAndTabs(line.substr(0, comma)));
        const auto end = line.find('"', q + 1);
        description = std::string(line.substr(q + 1, end == std::string_view::npos ? end : end - q - 1));
        return true;
    }
    line = TrimBlanksAndTabs(line);
    const auto gap = line.find_first_of(" \t");
    tag = std::string(line.substr(0, gap));
    description = gap == std::string_view::npos ? std::string() : std::string(TrimBlanksAndTabs(line.substr(gap)));
    return !tag.empty();
}

CConfigList BossListCopy()
{
    RunLists& l = Lists();
    std::lock_guard lock(l.lock);
    if (!l.bosses)
        l.bosses = LoadBossesFromProfile();
    return *l.bosses;
}

void SetBossList(const CConfigList& list)
{
    RunLists& l = Lists();
    std::lock_guard lock(l.lock);
    l.bosses = list;
}

CConfigList OwnAkaListCopy()
{
    RunLists& l = Lists();
    std::lock_guard lock(l.lock);
    if (!l.akas)
        l.akas = LoadAkasFromProfile();
    return *l.akas;
}

void SetOwnAkaList(const CConfigList& list)
{
    RunLists& l = Lists();
    std::lock_guard lock(l.lock);
    l.akas = list;
}

std::string BossLineField(std::string_view line, int n)
{
    std::string field;
    (void)GetField(line, n, field);
    return field;
}

bool FindBossLineByAddress(std::string_view address, std::string& line)
{
    for (const std::string& l : BossListCopy()) {
        if (BossLineField(l, kBossAddress) == address) {
            line = l;
            return true;
        }
    }
    line.clear();
    return false;
}

int GetBossLine(int n, std::string& out)
{
    const CConfigList bosses = BossListCopy();
    if (n < 0 || n >= bosses.GetCount()) {
        out.clear();
        return 0;
    }
    out = bosses.GetAt(n);
    return 1;
}

AreaDbResult GetAreaBossAka(int index, std::string& boss_address, std::string& own_address)
{
    boss_address.clear();
    own_address.clear();
    AreaRecord area;
    if (const AreaDbResult r = DbGetAreaByIndex(index, area); r != AREADB_OK)
        return r;
    std::string line;
    if (!FindBossLineByAddress(area.uplink.Get(), line))
        return AREADB_NO_BOSS;
    boss_address = BossLineField(line, kBossAddress);
    own_address = BossLineField(line, kBossOwnAddress);
    return AREADB_OK;
}

int GetBossDialSettings(std::string_view boss_address, int& a, int& b, int& c)
{
    a = b = c = 0;
    std::string line;
    if (!FindBossLineByAddress(boss_address, line))
        return 0;
    a = GetFieldInt(line, kBossNoPollPacket);
    b = GetFieldInt(line, kBossNoHydra);
    c = GetFieldInt(line, kBossNoZModem);
    return 1;
}

void AppendOwnAkas(std::string& list, bool all)
{
    const std::string given = list;
    if (all || given.empty()) {
        for (const std::string& line : BossListCopy()) {
            const std::string own = BossLineField(line, kBossOwnAddress);
            if (!own.empty() && own != given)
                AppendWord(list, own);
        }
    }
    for (const std::string& aka : OwnAkaListCopy()) {
        if (aka.empty())
            continue;
        if (!all && (given.empty() || aka == given))
            continue;
        AppendWord(list, aka);
    }
}

int FindEchoDescription(std::string_view tag, std::string& description)
{
    description.clear();
    const std::string util = UtilPath();
    for (const std::string& boss : BossListCopy()) {
        const std::string name = BossLineField(boss, kBossEchoList);
        if (name.empty())
            continue;
        std::string bytes;
        if (platform::win::ReadWholeFile(MakePath(util, name), bytes) != platform::win::FileError::None)
            continue;
        const std::string_view text(bytes);
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = std::min(text.find('\n', pos), text.size());
            const std::string_view line = text.substr(pos, std::min(end - pos, kEchoListLineMax));
            pos = end + 1;
            std::string line_tag, line_description;
            if (ParseEchoListLine(line, line_tag, line_description) &&
                platform::win::EqualsNoCase(line_tag, tag, platform::win::CurrentCodePages().oem)) {
                description = line_description;
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace core
