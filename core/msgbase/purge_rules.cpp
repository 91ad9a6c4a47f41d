#include "core/msgbase/purge_rules.h"

#include <ctime>
#include <string>

#include "core/lang/fido_date.h"
#include "platform/win/code_page.h"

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

std::int64_t WrittenTimeForAge(std::string_view date_text, std::int64_t t)
{
    if (t < 0)
        return -1;
    // The reading is lenient (a missing number reads as 0, an unknown month as January), so only a text whose
    // day, month and year read back as written names the day the mail was written.
    constexpr std::size_t kDayMonthYear = 9;  // "07 Dec 26"
    const std::string back = FormatFidoDate(static_cast<std::time_t>(t));
    if (date_text.size() < kDayMonthYear ||
        !platform::win::EqualsNoCaseAnsi(date_text.substr(0, kDayMonthYear),
                                         std::string_view(back).substr(0, kDayMonthYear)))
        return -1;
    return t;
}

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
    if (area.CreationAgeRuleOn()) {
        // A date text that cannot be read (it comes from the sender) does not make the mail ancient: its age is
        // then counted from when it was stored here.
        const std::int64_t written = written_time >= 0 ? written_time : h.reception_time;
        if (c.now - written > AgeLimit(area.creation_age_limit, area, h))
            return false;
    }
    if (area.ReceptionAgeRuleOn() && c.now - h.reception_time > AgeLimit(area.reception_age_limit, area, h))
        return false;
    return true;
}

}  // namespace core
