#include "core/address/node_info.h"

#include <algorithm>

#include "core/util/byte_fields.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

constexpr std::size_t kSysop = 0;
constexpr std::size_t kSystem = 40;
constexpr std::size_t kLocation = 80;
constexpr std::size_t kPhone = 120;
constexpr std::size_t kRest = 160;
constexpr std::size_t kZone = 240;
constexpr std::size_t kNet = 242;
constexpr std::size_t kNode = 244;
constexpr std::size_t kPoint = 246;
static_assert(kPoint + 2 == kNodeInfoSize);

}  // namespace

const char kAddressBookPhone[] = "AdressBook";
const char kAddressBookRest[] = "[Not available]";

std::string AddressBookMark(bool russian)
{
    if (!russian)
        return kAddressBookPhone;
    return platform::win::FromUtf8("Адресная книга", platform::win::CurrentCodePages().oem);
}

NodeInfoBytes EncodeNodeInfo(const NodeInfo& info)
{
    NodeInfoBytes out{};
    le::PutText(out, kSysop, kNodeNameWidth - 1, info.sysop);
    le::PutText(out, kSystem, kNodeNameWidth - 1, info.system);
    le::PutText(out, kLocation, kNodeNameWidth - 1, info.location);
    le::PutText(out, kPhone, kNodeNameWidth - 1, info.phone);
    le::PutText(out, kRest, kNodeRestWidth - 1, info.rest);
    le::PutU16(out, kZone, info.zone);
    le::PutU16(out, kNet, info.net);
    le::PutU16(out, kNode, info.node);
    le::PutU16(out, kPoint, info.point);
    return out;
}

NodeInfo DecodeNodeInfo(std::span<const std::uint8_t> bytes)
{
    // A short record reads as if zero-filled to its full size.
    NodeInfoBytes record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    NodeInfo info;
    info.sysop = le::GetText(record, kSysop, kNodeNameWidth);
    info.system = le::GetText(record, kSystem, kNodeNameWidth);
    info.location = le::GetText(record, kLocation, kNodeNameWidth);
    info.phone = le::GetText(record, kPhone, kNodeNameWidth);
    info.rest = le::GetText(record, kRest, kNodeRestWidth);
    info.zone = le::GetU16(record, kZone);
    info.net = le::GetU16(record, kNet);
    info.node = le::GetU16(record, kNode);
    info.point = le::GetU16(record, kPoint);
    return info;
}

}  // namespace core
