#pragma once
// The rule that decides, mail by mail in file order, what a purge keeps. The first rule that applies decides:
// deleted goes, keep stays, mail waiting for export stays, exported mail goes when scanned mail is purged, then
// the mail limit, the age of creation and the age of reception; anything else stays.

#include <cstdint>

#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_header.h"

namespace core {

struct PurgeContext
{
    const AreaRecord* area = nullptr;
    std::int64_t header_count = 0;  // headers in the area before the purge
    std::int64_t dropped = 0;      // mails dropped so far in this purge
    bool purge_scanned = false;    // `PurgeScanned`: exported mail goes too
    std::int64_t now = 0;          // seconds since 1970
};

inline constexpr std::int64_t kSecondsPerDay = 86400;

// written_time is the mail's date text parsed as a FidoNet date.
bool KeepMail(const PurgeContext& context, const MailHeader& header, std::int64_t written_time);

}  // namespace core
