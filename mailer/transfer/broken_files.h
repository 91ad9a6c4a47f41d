#pragma once
// The broken-file table "$TMPFILE.$$$" of InboundPath\TEMP: the partial files left there by broken receives and
// when each was first seen, so that at most eight of them are kept; the oldest goes when a ninth comes.
//   10 records of 50 bytes:  0 char[30] file name, NUL-terminated (empty: a free record)
//                            30 int32   time first seen, seconds since 1970, little-endian
//                            34 16 bytes zero

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace mailer {

inline constexpr const char* kBrokenFileTableName = "$TMPFILE.$$$";
inline constexpr std::size_t kBrokenFileRecords = 10;
inline constexpr std::size_t kBrokenFileRecordSize = 50;
inline constexpr std::size_t kBrokenFileNameSize = 30;
inline constexpr std::size_t kMaxBrokenFiles = 8;

struct BrokenFileRecord
{
    std::string name;
    std::int32_t first_seen = 0;
};
using BrokenFileTable = std::array<BrokenFileRecord, kBrokenFileRecords>;

// A table read from bytes (a short table reads as free records); names are cut at their NUL.
BrokenFileTable DecodeBrokenFileTable(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kBrokenFileRecords * kBrokenFileRecordSize> EncodeBrokenFileTable(const BrokenFileTable& t);

// `ScanBrokenFiles` (the start of each outgoing call): records whose file is gone are freed; each plain file of
// TEMP that the table does not name takes the first free record with the time now, and once eight are held the
// oldest one's file is erased ("Erasing broken file %s") and its record taken. Names of 30 characters or more
// do not fit a record and are left alone. The table is written back.
void ScanBrokenFiles(std::time_t now);

}  // namespace mailer
