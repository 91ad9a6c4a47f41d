#include "mailproc/nodelist/node_info.h"

#include <algorithm>

#include "core/util/byte_fields.h"

namespace mailproc {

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

NodeInfoBytes EncodeNodeInfo(const NodeInfo& info)
{
    NodeInfoBytes out{};
    core::le::PutText(out, kSysop, kNodeNameWidth - 1, info.sysop);
    core::le::PutText(out, kSystem, kNodeNameWidth - 1, info.system);
    core::le::PutText(out, kLocation, kNodeNameWidth - 1, info.location);
    core::le::PutText(out, kPhone, kNodeNameWidth - 1, info.phone);
    core::le::PutText(out, kRest, kNodeRestWidth - 1, info.rest);
    core::le::PutU16(out, kZone, info.zone);
    core::le::PutU16(out, kNet, info.net);
    core::le::PutU16(out, kNode, info.node);
    core::le::PutU16(out, kPoint, info.point);
    return out;
}

NodeInfo DecodeNodeInfo(std::span<const std::uint8_t> bytes)
{
    // A short record reads as if zero-filled to its full size.
    NodeInfoBytes record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    NodeInfo info;
    info.sysop = core::le::GetText(record, kSysop, kNodeNameWidth);
    info.system = core::le::GetText(record, kSystem, kNodeNameWidth);
    info.location = core::le::GetText(record, kLocation, kNodeNameWidth);
    info.phone = core::le::GetText(record, kPhone, kNodeNameWidth);
    info.rest = core::le::GetText(record, kRest, kNodeRestWidth);
    info.zone = core::le::GetU16(record, kZone);
    info.net = core::le::GetU16(record, kNet);
    info.node = core::le::GetU16(record, kNode);
    info.point = core::le::GetU16(record, kPoint);
    return info;
}

}  // namespace mailproc
