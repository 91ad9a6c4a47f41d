#pragma once
// What every writer of the area files does to a mail the same way: the header fields set before it is stored,
// and the bytes of its text record (prefix with the header, the text, a zero byte).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/mail_header.h"

namespace core::areadb {

// Text offsets and lengths are 32-bit on disk; a text file may not grow past what they can address.
inline constexpr std::int64_t kMaxTextFileSize = 0x7FFFFFFF;

// Subject byte 71, the reader's work field and the text pointer are stored as zero.
void PrepareForStore(MailHeader& h);
// The creation time from the date text.
void RecomputeCreationTime(MailHeader& h);
// Bytes of the text record of a header whose text offset, text length and index are set.
std::size_t TextRecordSize(std::string_view text);
void AppendTextRecord(std::vector<std::uint8_t>& out, const std::string& tag, const MailHeader& h,
                      std::string_view text);

}  // namespace core::areadb
