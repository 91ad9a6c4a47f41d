#pragma once
// The boss record: the one-line description of an uplink, 24 fields, TAB-separated in memory and
// ';'-separated in the profile (keys "Boss%d" of section Bosses). Flags are "0" or "1".

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

constexpr int kBossRecordFields = 24;

enum BossRecordField : int {
    kBossFieldSystemName = 0,
    kBossFieldAddress = 1,
    kBossFieldPhone = 2,  // a leading '$' dials through ISDN
    kBossFieldSysop = 3,
    kBossFieldOwnAddress = 4,
    kBossFieldPassword = 5,
    kBossFieldPacker = 6,
    kBossFieldEchoList = 7,
    kBossFieldFileListPacked = 8,
    kBossFieldFileList = 9,
    kBossFieldNewFilesPacked = 10,
    kBossFieldNewFiles = 11,
    kBossFieldAreafixRobot = 12,
    kBossFieldAreafixPassword = 13,
    kBossFieldAreafixPlus = 14,  // flag
    kBossFieldFilefixRobot = 15,
    kBossFieldFilefixPassword = 16,
    kBossFieldFilefixPlus = 17,  // flag
    kBossFieldArcmailPassword = 18,
    kBossFieldRouting = 19,
    kBossFieldNoPollPacket = 20,  // flag
    kBossFieldNotInQueue = 21,    // flag
    kBossFieldNoHydra = 22,       // flag
    kBossFieldNoZModem = 23,      // flag
};

struct BossRecord
{
    std::array<std::string, kBossRecordFields> fields;
};

bool IsBossFlagField(int field);
bool IsBossPasswordField(int field);
// The most characters the boss dialog accepts in a field; 0 for no limit.
std::size_t BossFieldLimit(int field);

// Fields of a TAB line; missing ones are empty.
BossRecord ParseBossLine(std::string_view line);
// The TAB line: text fields trimmed, flags written as 0 or 1.
std::string BuildBossLine(const BossRecord& record);
// The line as a list shows it: the password fields left empty.
std::string BossLineWithoutPasswords(std::string_view line);

}  // namespace core
