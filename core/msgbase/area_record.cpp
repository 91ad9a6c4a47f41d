#include "core/msgbase/area_record.h"

namespace core {

bool AreaRecord::Read(std::span<const std::uint8_t> b)
{
    if (b.size() < kSize)
        return false;
    index = le::GetI32(b, kIndex);
    record_size = le::GetI32(b, kRecordSize);
    flags = le::GetU32(b, kFlags);
    description.ReadFrom(b, kDescription);
    tag.ReadFrom(b, kTag);
    base_name.ReadFrom(b, kBaseName);
    hdr_handle = le::GetI32(b, kHdrHandle);
    mes_handle = le::GetI32(b, kMesHandle);
    aka.ReadFrom(b, kAka);
    uplink.ReadFrom(b, kUplink);
    group.ReadFrom(b, kGroup);
    creation_age_limit = le::GetI32(b, kCreationAgeLimit);
    reception_age_limit = le::GetI32(b, kReceptionAgeLimit);
    mail_limit = le::GetI32(b, kMailLimit);
    creation_age_rule = le::GetI32(b, kCreationAgeRule);
    reception_age_rule = le::GetI32(b, kReceptionAgeRule);
    mail_limit_rule = le::GetI32(b, kMailLimitRule);
    total_mails = le::GetI32(b, kTotalMails);
    read_mails = le::GetI32(b, kReadMails);
    carbon_copy = le::GetI32(b, kCarbonCopy);
    extra_days_unread = le::GetI32(b, kExtraDaysUnread);
    creation_time = le::GetI32(b, kCreationTime);
    sort_stamp = le::GetI32(b, kSortStamp);
    le::GetBytes(b, kReserved, reserved);
    le::GetBytes(b, kMarker, marker);
    return true;
}

bool AreaRecord::Write(std::span<std::uint8_t> b) const
{
    if (b.size() < kSize)
        return false;
    le::PutI32(b, kIndex, index);
    le::PutI32(b, kRecordSize, record_size);
    le::PutU32(b, kFlags, flags);
    description.WriteTo(b, kDescription);
    tag.WriteTo(b, kTag);
    base_name.WriteTo(b, kBaseName);
    le::PutI32(b, kHdrHandle, hdr_handle);
    le::PutI32(b, kMesHandle, mes_handle);
    aka.WriteTo(b, kAka);
    uplink.WriteTo(b, kUplink);
    group.WriteTo(b, kGroup);
    le::PutI32(b, kCreationAgeLimit, creation_age_limit);
    le::PutI32(b, kReceptionAgeLimit, reception_age_limit);
    le::PutI32(b, kMailLimit, mail_limit);
    le::PutI32(b, kCreationAgeRule, creation_age_rule);
    le::PutI32(b, kReceptionAgeRule, reception_age_rule);
    le::PutI32(b, kMailLimitRule, mail_limit_rule);
    le::PutI32(b, kTotalMails, total_mails);
    le::PutI32(b, kReadMails, read_mails);
    le::PutI32(b, kCarbonCopy, carbon_copy);
    le::PutI32(b, kExtraDaysUnread, extra_days_unread);
    le::PutI32(b, kCreationTime, creation_time);
    le::PutI32(b, kSortStamp, sort_stamp);
    le::PutBytes(b, kReserved, reserved);
    le::PutBytes(b, kMarker, marker);
    return true;
}

bool IsEightDigitBaseName(std::string_view name)
{
    if (name.size() != 8)
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace core
