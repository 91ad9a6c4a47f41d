#pragma once
// The cost log "costs.blg" in BasePath (one 40-byte record per finished outgoing session, appended) and the
// last-call stamp "lastcall.idx" in the data directory (4 bytes: the time of the last call).
//   CallCostRecord, little-endian:
//    0  int32     time of booking, seconds since 1970 (UTC)
//    4  float32   money charged, in the user's currency
//    8  int32     always 1
//   12  char[28]  the called system, NUL-terminated, at most 19 characters, the rest 0

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace core {

constexpr std::size_t kCallCostRecordSize = 40;
constexpr std::size_t kCallCostSystemSize = 28;
constexpr std::size_t kCallCostSystemMax = 19;
constexpr const char* kCostLogName = "costs.blg";
constexpr const char* kLastCallName = "lastcall.idx";

struct CallCostRecord
{
    std::int32_t time = 0;
    float cost = 0;
    std::int32_t one = 1;
    std::array<char, kCallCostSystemSize> system{};

    // A record booked now: the time, the cost, 1 and the system text cut to 19 characters.
    static CallCostRecord Make(std::int32_t time, float cost, std::string_view system);
    std::string SystemText() const;
    std::array<std::uint8_t, kCallCostRecordSize> Encode() const;
    static bool Decode(std::span<const std::uint8_t> bytes, CallCostRecord& out);
};

// The switch of cost accounting: INT1 of the zone list "costuser.cfg" (core/costs/cost_lists.h).
void SetCostLoggingEnabled(bool on);
bool IsCostLoggingEnabled();

// Off: 1 and nothing written. On: appends the 40 bytes in one write; 1 done, 0 when the file cannot be opened.
int AppendCostRecord(const CallCostRecord& record);

// The stamp of the run: read once at start-up (0 when the file is missing), replaced by each call.
std::int32_t LastCallTime();
void LoadLastCallTime();
// Takes the current time and writes it as the whole stamp file; when the file cannot be written the stamp
// in memory stays as it was.
void WriteLastCallTime();

}  // namespace core
