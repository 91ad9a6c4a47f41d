#include "core/msgbase/purge_rules.h"

namespace core {
namespace {

// An age limit in seconds; an unread mail gets the extra days on top.
std::int64_t AgeLimit(std::int32_t days, const AreaRecord& area, const MailHeader& header)
{
    std::int64_t limit = static_cast<std::int64_t>(days) * kSecondsPerDay;
    if ((header.status & kMailRead) == 0)
        limit += static_cast<std::int64_t>(area.extra_days_unread) * kSecondsPerDay;
    return limit;
}

}  // namespace

bool KeepMail(const PurgeContext& c, const MailHeader& h, std::int64_t written_time)
{
    const AreaRecord& area = *c.area;
    if (h.status & kMailDeleted)
        return false;
    if (h.status & kMailKeep)
        return true;
    if ((h.status & kMailToExport) && !(h.status & kMailExported))
        return true;
    if ((h.status & kMailExported) && c.purge_scanned)
        return false;
    if (area.MailLimitRuleOn() && area.mail_limit < c.header_count - c.dropped)
        return false;
    if (area.CreationAgeRuleOn() && c.now - written_time > AgeLimit(area.creation_age_limit, area, h))
        return false;
    if (area.ReceptionAgeRuleOn() && c.now - h.reception_time > AgeLimit(area.reception_age_limit, area, h))
        return false;
    return true;
}

}  // namespace core
