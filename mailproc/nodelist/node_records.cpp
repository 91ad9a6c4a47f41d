#include "mailproc/nodelist/node_records.h"

#include <array>
#include <string>

#include "mailproc/nodelist/nodelist_text.h"
#include "platform/win/file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

// The longest line a look-up reads of a list file.
constexpr std::size_t kMaxLookupLine = 999;

void SetAddress(core::NodeInfo& out, const NodeAddress& address)
{
    out.zone = address.zone;
    out.net = address.net;
    out.node = address.node;
    out.point = address.point;
}

int ReadPrivateNode(std::int32_t record, core::NodeInfo& out)
{
    if (record < 0)
        return 0;
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (file.Open(NodelistFilePath(kPrivateNodeFile), mode) != pw::FileError::None)
        return 0;
    std::array<std::uint8_t, core::kNodeInfoSize> bytes{};
    std::size_t done = 0;
    const std::uint64_t at = static_cast<std::uint64_t>(record) * core::kNodeInfoSize;
    if (file.ReadAt(at, bytes.data(), bytes.size(), done) != pw::FileError::None || done == 0)
        return 0;
    out = core::DecodeNodeInfo(std::span<const std::uint8_t>(bytes.data(), done));
    return 1;
}

}  // namespace

void FillFromNodelistLine(std::string_view line, core::NodeInfo& out)
{
    const NodelistWords w = SplitNodelistLine(line);
    if (!line.empty() && line.front() == ',') {
        out.system = w[1];
        out.location = w[2];
        out.sysop = w[3];
        out.phone = w[4];
    } else {
        out.system = w[2];
        out.location = w[3];
        out.sysop = w[4];
        out.phone = w[5];
    }
    out.rest = NodelistRest(line);
}

int ReadNodeInfoFromList(const NodelistDirectory& directory, const NodeAddress& address, std::int32_t offset,
                         std::uint16_t list, core::NodeInfo& out)
{
    out = core::NodeInfo{};
    if (list == kPrivateNodeList)
        return ReadPrivateNode(offset, out);
    if (list == 0 || list >= directory.size() || offset < 0)
        return 0;
    NodelistTextReader reader;
    if (reader.Open(directory[list].path) != pw::FileError::None || !reader.Seek(offset))
        return 0;
    std::string line;
    if (!reader.ReadLine(line, kMaxLookupLine))
        return 0;
    SetAddress(out, address);
    FillFromNodelistLine(line, out);
    return 1;
}

int FillNodeInfo(const NodelistDirectory& directory, const NodeNameEntry& entry, core::NodeInfo& out)
{
    if (entry.list != kAddressBookList)
        return ReadNodeInfoFromList(directory, entry.address, entry.offset, entry.list, out);
    out = core::NodeInfo{};
    SetAddress(out, entry.address);
    out.sysop = entry.name;
    out.phone = core::kAddressBookPhone;
    out.rest = core::kAddressBookRest;
    return 1;
}

}  // namespace mailproc
