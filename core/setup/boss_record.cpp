#include "core/setup/boss_record.h"

#include <cstdlib>

#include "core/config/tab_fields.h"
#include "core/text/text_trim.h"

namespace core {
namespace {

constexpr std::size_t kNameLimit = 12;     // file names and robot names (8.3 names)
constexpr std::size_t kPasswordLimit = 8;  // FidoNet session and robot passwords
constexpr std::size_t kRoutingLimit = 200;

}  // namespace

bool IsBossFlagField(int field)
{
    switch (field) {
    case kBossFieldAreafixPlus:
    case kBossFieldFilefixPlus:
    case kBossFieldNoPollPacket:
    case kBossFieldNotInQueue:
    case kBossFieldNoHydra:
    case kBossFieldNoZModem: return true;
    default: return false;
    }
}

bool IsBossPasswordField(int field)
{
    return field == kBossFieldPassword || field == kBossFieldAreafixPassword || field == kBossFieldFilefixPassword ||
           field == kBossFieldArcmailPassword;
}

std::size_t BossFieldLimit(int field)
{
    if (IsBossPasswordField(field))
        return kPasswordLimit;
    if ((field >= kBossFieldEchoList && field <= kBossFieldAreafixRobot) || field == kBossFieldFilefixRobot)
        return kNameLimit;
    if (field == kBossFieldRouting)
        return kRoutingLimit;
    return 0;
}

BossRecord ParseBossLine(std::string_view line)
{
    BossRecord record;
    for (int n = 0; n < kBossRecordFields; ++n)
        (void)GetField(line, n, record.fields[static_cast<std::size_t>(n)]);
    return record;
}

std::string BuildBossLine(const BossRecord& record)
{
    std::string line;
    for (int n = 0; n < kBossRecordFields; ++n) {
        if (n > 0)
            line += '\t';
        std::string value = record.fields[static_cast<std::size_t>(n)];
        if (IsBossFlagField(n))
            line += std::to_string(std::atoi(value.c_str()) != 0 ? 1 : 0);
        else
            line += TrimString(value);
    }
    return line;
}

std::string BossLineWithoutPasswords(std::string_view line)
{
    BossRecord record = ParseBossLine(line);
    for (int n = 0; n < kBossRecordFields; ++n)
        if (IsBossPasswordField(n))
            record.fields[static_cast<std::size_t>(n)].clear();
    std::string shown;
    for (int n = 0; n < kBossRecordFields; ++n) {
        if (n > 0)
            shown += '\t';
        shown += record.fields[static_cast<std::size_t>(n)];
    }
    return shown;
}

}  // namespace core
