#include "core/costs/cost_log.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "core/costs/cost_lists.h"
#include "core/settings/base_paths.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"
#include "platform/win/clock.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

std::atomic<std::int32_t> g_last_call{0};

}  // namespace

CallCostRecord CallCostRecord::Make(std::int32_t time, float cost, std::string_view system)
{
    CallCostRecord r;
    r.time = time;
    r.cost = cost;
    r.one = 1;
    const std::size_t n = std::min(system.size(), kCallCostSystemMax);
    std::memcpy(r.system.data(), system.data(), n);
    return r;
}

std::string CallCostRecord::SystemText() const
{
    const auto end = std::find(system.begin(), system.end(), '\0');
    return std::string(system.begin(), end);
}

std::array<std::uint8_t, kCallCostRecordSize> CallCostRecord::Encode() const
{
    std::array<std::uint8_t, kCallCostRecordSize> bytes{};
    le::PutU32(bytes, 0, static_cast<std::uint32_t>(time));
    le::PutU32(bytes, 4, std::bit_cast<std::uint32_t>(cost));
    le::PutU32(bytes, 8, static_cast<std::uint32_t>(one));
    std::memcpy(bytes.data() + 12, system.data(), system.size());
    return bytes;
}

bool CallCostRecord::Decode(std::span<const std::uint8_t> bytes, CallCostRecord& out)
{
    if (bytes.size() != kCallCostRecordSize)
        return false;
    CallCostRecord r;
    r.time = static_cast<std::int32_t>(le::GetU32(bytes, 0));
    r.cost = std::bit_cast<float>(le::GetU32(bytes, 4));
    r.one = static_cast<std::int32_t>(le::GetU32(bytes, 8));
    std::memcpy(r.system.data(), bytes.data() + 12, r.system.size());
    r.system.back() = '\0';
    out = r;
    return true;
}

void SetCostLoggingEnabled(bool on)
{
    CConfigList zones = CostZoneList();
    zones.INT1 = on ? 1 : 0;
    SetCostZoneList(std::move(zones));
}

bool IsCostLoggingEnabled()
{
    return CostZoneList().INT1 != 0;
}

int AppendCostRecord(const CallCostRecord& record)
{
    namespace pw = platform::win;
    if (!IsCostLoggingEnabled())
        return 1;
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::OpenAlways;
    mode.append = true;
    if (file.Open(MakePath(BasePath(), kCostLogName), mode) != pw::FileError::None)
        return 0;
    const auto bytes = record.Encode();
    // One write of the whole record, so the file holds whole records only.
    return file.Write(bytes.data(), bytes.size()) == pw::FileError::None ? 1 : 0;
}

std::int32_t LastCallTime()
{
    return g_last_call.load();
}

void LoadLastCallTime()
{
    namespace pw = platform::win;
    std::string bytes;
    std::int32_t stamp = 0;
    if (pw::ReadWholeFile(kLastCallName, bytes, 4) == pw::FileError::None && bytes.size() == 4)
        stamp = static_cast<std::int32_t>(le::GetU32(bytes, 0));
    g_last_call.store(stamp);
}

void WriteLastCallTime()
{
    namespace pw = platform::win;
    const auto now = static_cast<std::int32_t>(pw::NowSeconds());
    std::uint8_t bytes[4];
    le::PutU32(bytes, 0, static_cast<std::uint32_t>(now));
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    if (file.Open(kLastCallName, mode) != pw::FileError::None)
        return;
    if (file.Write(bytes, sizeof bytes) == pw::FileError::None)
        g_last_call.store(now);
}

}  // namespace core
