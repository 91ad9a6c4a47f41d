#include "core/address/node_info.h"

#include <algorithm>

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

std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return offset < bytes.size() ? bytes[offset] : 0;
}

std::string ReadText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    std::string text;
    for (std::size_t i = 0; i < width; ++i) {
        const std::uint8_t c = ByteAt(bytes, offset + i);
        if (c == 0)
            break;
        text += static_cast<char>(c);
    }
    return text;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(ByteAt(bytes, offset) | ByteAt(bytes, offset + 1) << 8);
}

void WriteText(NodeInfoBytes& out, std::size_t offset, std::size_t width, const std::string& text)
{
    std::copy_n(text.begin(), std::min(text.size(), width - 1), out.begin() + static_cast<std::ptrdiff_t>(offset));
}

void WriteU16(NodeInfoBytes& out, std::size_t offset, std::uint16_t value)
{
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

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
    WriteText(out, kSysop, kNodeNameWidth, info.sysop);
    WriteText(out, kSystem, kNodeNameWidth, info.system);
    WriteText(out, kLocation, kNodeNameWidth, info.location);
    WriteText(out, kPhone, kNodeNameWidth, info.phone);
    WriteText(out, kRest, kNodeRestWidth, info.rest);
    WriteU16(out, kZone, info.zone);
    WriteU16(out, kNet, info.net);
    WriteU16(out, kNode, info.node);
    WriteU16(out, kPoint, info.point);
    return out;
}

NodeInfo DecodeNodeInfo(std::span<const std::uint8_t> bytes)
{
    NodeInfo info;
    info.sysop = ReadText(bytes, kSysop, kNodeNameWidth);
    info.system = ReadText(bytes, kSystem, kNodeNameWidth);
    info.location = ReadText(bytes, kLocation, kNodeNameWidth);
    info.phone = ReadText(bytes, kPhone, kNodeNameWidth);
    info.rest = ReadText(bytes, kRest, kNodeRestWidth);
    info.zone = ReadU16(bytes, kZone);
    info.net = ReadU16(bytes, kNet);
    info.node = ReadU16(bytes, kNode);
    info.point = ReadU16(bytes, kPoint);
    return info;
}

}  // namespace core
