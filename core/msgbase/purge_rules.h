#pragma once
// The rule that decides, mail by mail in file order, what a purge keeps. The first rule that applies decides:
// deleted goes, keep stays, mail waiting for export stays, exported mail goes when scanned mail is purged, then
// the mail limit, the age of creation and the age of reception; anything else stays.

#include <cstdint>
#include <string_view>

#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_header.h"

namespace core {

struct PurgeContext
{
    const AreaRecord* area = nullptr;
    std::int64_t header_count = 0;  // headers in the area before the purge
    std::int64_t dropped = 0;       // mails dropped so far in this purge
    bool purge_scanned = false;     // `PurgeScanned`: exported mail goes too
    std::int64_t now = 0;           // seconds since 1970
};

inline constexpr std::int64_t kSecondsPerDay = 86400;

// The time a date text names for the creation-age rule, given its reading by ParseFtnDate: that reading, or -1
// when the text names no date (it comes from the sender: empty, another layout, a day that does not exist).
std::int64_t WrittenTimeForAge(std::string_view date_text, std::int64_t parsed);

// written_time is WrittenTimeForAge of the mail's date text; for -1 the reception time stands in.
bool KeepMail(const PurgeContext& context, const MailHeader& header, std::int64_t written_time);

}  // namespace core
