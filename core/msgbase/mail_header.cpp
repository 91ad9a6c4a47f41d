#include "core/msgbase/mail_header.h"

#include <algorithm>
#include <cstring>

#include "core/msgbase/area_record.h"

namespace core {
namespace {

MailHeader::Address GetAddress(std::span<const std::uint8_t> b, std::size_t at)
{
    return {le::GetU16(b, at), le::GetU16(b, at + 2), le::GetU16(b, at + 4), le::GetU16(b, at + 6)};
}

void PutAddress(std::span<std::uint8_t> b, std::size_t at, const MailHeader::Address& a)
{
    le::PutU16(b, at, a.zone);
    le::PutU16(b, at + 2, a.net);
    le::PutU16(b, at + 4, a.node);
    le::PutU16(b, at + 6, a.point);
}

}  // namespace

bool MailHeader::Read(std::span<const std::uint8_t> b)
{
    if (b.size() < kSize)
        return false;
    subject.ReadFrom(b, kSubject);
    date.ReadFrom(b, kDate);
    to.ReadFrom(b, kTo);
    from.ReadFrom(b, kFrom);
    record_size = le::GetI32(b, kRecordSize);
    status = le::GetU32(b, kStatus);
    msgid_serial = le::GetU32(b, kMsgIdSerial);
    reception_time = le::GetI32(b, kReceptionTime);
    text_offset = le::GetI32(b, kTextOffset);
    text_length = le::GetI32(b, kTextLength);
    index = le::GetI32(b, kIndex);
    reserved192 = le::GetU16(b, kReserved192);
    attributes = le::GetU16(b, kAttributes);
    reserved196 = le::GetU16(b, kReserved196);
    origin = GetAddress(b, kOrigin);
    destination = GetAddress(b, kDestination);
    reply_serial = le::GetU32(b, kReplySerial);
    thread_work = le::GetI32(b, kThreadWork);
    creation_time = le::GetI32(b, kCreationTime);
    route_net = le::GetU16(b, kRouteNet);
    route_zone = le::GetU16(b, kRouteZone);
    route_node = le::GetI32(b, kRouteNode);
    text_pointer = le::GetU32(b, kTextPointer);
    return true;
}

bool MailHeader::Write(std::span<std::uint8_t> b) const
{
    if (b.size() < kSize)
        return false;
    subject.WriteTo(b, kSubject);
    date.WriteTo(b, kDate);
    to.WriteTo(b, kTo);
    from.WriteTo(b, kFrom);
    le::PutI32(b, kRecordSize, record_size);
    le::PutU32(b, kStatus, status);
    le::PutU32(b, kMsgIdSerial, msgid_serial);
    le::PutI32(b, kReceptionTime, reception_time);
    le::PutI32(b, kTextOffset, text_offset);
    le::PutI32(b, kTextLength, text_length);
    le::PutI32(b, kIndex, index);
    le::PutU16(b, kReserved192, reserved192);
    le::PutU16(b, kAttributes, attributes);
    le::PutU16(b, kReserved196, reserved196);
    PutAddress(b, kOrigin, origin);
    PutAddress(b, kDestination, destination);
    le::PutU32(b, kReplySerial, reply_serial);
    le::PutI32(b, kThreadWork, thread_work);
    le::PutI32(b, kCreationTime, creation_time);
    le::PutU16(b, kRouteNet, route_net);
    le::PutU16(b, kRouteZone, route_zone);
    le::PutI32(b, kRouteNode, route_node);
    le::PutU32(b, kTextPointer, text_pointer);
    return true;
}

MailTextPrefix MailTextPrefix::For(std::string_view area_tag, const MailHeader& header)
{
    MailTextPrefix p;
    p.marker = kMsgBaseMarker;
    p.one = 1;
    std::memcpy(p.tag.data(), area_tag.data(), std::min(area_tag.size(), kTagBytes - 1));
    p.header = header;
    return p;
}

bool MailTextPrefix::Read(std::span<const std::uint8_t> b)
{
    if (b.size() < kSize)
        return false;
    le::GetBytes(b, 0, marker);
    one = le::GetI32(b, 16);
    le::GetBytes(b, kTagOffset, tag);
    return header.Read(b.subspan(kHeaderOffset));
}

bool MailTextPrefix::Write(std::span<std::uint8_t> b) const
{
    if (b.size() < kSize)
        return false;
    le::PutBytes(b, 0, marker);
    le::PutI32(b, 16, one);
    le::PutBytes(b, kTagOffset, tag);
    return header.Write(b.subspan(kHeaderOffset));
}

}  // namespace core
