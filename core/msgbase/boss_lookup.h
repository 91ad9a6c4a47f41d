#pragma once
// Look-ups in the boss list that the mail jobs need beside the area data, and the run's list of extra own
// addresses. Both lists are read from the profile on first use (boss lines from section `Bosses`, ';' standing
// for TAB; the AKAs from `Akas`, comma-separated) and replaced whole by their setup dialogs; any thread may read.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/config_list.h"
#include "core/msgbase/area_db_result.h"

namespace core {

// Boss line fields used here.
enum BossField : int {
    kBossAddress = 1,
    kBossOwnAddress = 4,
    kBossPacker = 6,
    kBossEchoList = 7,
    kBossPacketPassword = 18,
    kBossRoutingRule = 19,
    kBossNoPollPacket = 20,
    kBossNoHydra = 22,
    kBossNoZModem = 23,
};

CConfigList BossListCopy();
void SetBossList(const CConfigList& list);
CConfigList OwnAkaListCopy();
void SetOwnAkaList(const CConfigList& list);

// TAB field n of a boss line ("" when missing).
std::string BossLineField(std::string_view line, int n);
// The first boss line whose address field equals the text exactly.
bool FindBossLineByAddress(std::string_view address, std::string& line);

// Line n of the boss list: 1, or 0 past the last line.
int GetBossLine(int n, std::string& out);
// Clears both outputs, then takes fields 1 and 4 of the first boss line whose address equals the area's uplink.
AreaDbResult GetAreaBossAka(int index, std::string& boss_address, std::string& own_address);
// Clears the outputs, then gives fields 20, 22 and 23 of the boss line with that address as integers; 1 or 0.
int GetBossDialSettings(std::string_view boss_address, int& a, int& b, int& c);
// Extends a blank-separated address list (the EMSI address list) with the own addresses toward the bosses and
// the extra AKAs.
void AppendOwnAkas(std::string& list, bool all);
// Echo list files are read a line at a time, at most this many bytes a line (the rest of a longer line is
// dropped).
inline constexpr std::size_t kEchoListLineMax = 298;
// One echo list line: "tag,"description"" (the tag before the first comma, the description between the quotes)
// or "tag description" (the first word, then the rest without leading blanks and TABs); false without a tag.
bool ParseEchoListLine(std::string_view line, std::string& tag, std::string& description);
// The description of an echo tag from the bosses' echo list files in `UtilPath`; 1 or 0.
int FindEchoDescription(std::string_view tag, std::string& description);

}  // namespace core
