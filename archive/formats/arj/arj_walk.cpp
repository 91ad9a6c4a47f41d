#include "archive/formats/arj/arj_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kIdSize = 4;  // 60 EA and the basic header size
constexpr std::size_t kMaxBasicHeader = 2600;
constexpr std::size_t kMinBasicHeader = 30;
constexpr int kMaxExtendedHeaders = 64;

// Passes over the extended headers that follow a basic header and its CRC; false when they cannot be read.
bool SkipExtendedHeaders(ArcHandle handle, std::int64_t& pos)
{
    for (int guard = 0; guard < kMaxExtendedHeaders; ++guard) {
        std::uint8_t ext[2];
        if (!ReadAt(handle, pos, ext, 2))
            return false;
        pos += 2;
        if (GetU16(ext) == 0)
            break;
        pos += GetU16(ext) + 4;
    }
    return true;
}

class ArjWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;
};

bool ArjWalk::StartUp(ArxelPass& pass)
{
    const std::int64_t start = pass.read_pos;
    std::uint8_t id[kIdSize];
    if (!ReadAt(pass.handle, start, id, kIdSize) || id[0] != 0x60 || id[1] != 0xEA || GetU16(id + 2) == 0 ||
        GetU16(id + 2) > kMaxBasicHeader) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    std::int64_t pos = start + 4 + GetU16(id + 2) + 4;
    if (!SkipExtendedHeaders(pass.handle, pos)) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    pass.read_pos = pos;
    pass.header_size = kIdSize;
    return true;
}

WalkStep ArjWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* id = pass.header.data();
    if (id[0] != 0x60 || id[1] != 0xEA)
        return pass.BadHeader();
    const std::uint16_t size = GetU16(id + 2);
    if (size == 0)
        return WalkStep::End;
    if (size < kMinBasicHeader || size > kMaxBasicHeader)
        return pass.BadHeader();
    std::vector<std::uint8_t> b(size);
    if (!ReadAt(pass.handle, at + 4, b.data(), size))
        return pass.BadHeader();
    const std::size_t first = b[0];
    if (first < kMinBasicHeader || first >= size)
        return pass.BadHeader();
    TArxelEntry& e = pass.NewEntry();
    e.name = OemToAnsiIf(FieldText(&b[first], size - first), v.TranslateOemChar);
    e.method = b[5];
    e.date = DosToDateTime(GetU32(&b[8]));
    e.packed_size = GetU32(&b[12]);
    e.unpacked_size = GetU32(&b[16]);
    e.crc = GetU32(&b[20]);
    e.encrypted = (b[4] & 1) != 0;
    const bool folder = b[6] == 3;
    e.method_name = v.MethodName(e.method, 0, 0, b[6]);
    std::int64_t pos = at + 4 + size + 4;
    if (!SkipExtendedHeaders(pass.handle, pos))
        return pass.BadHeader();
    const std::int64_t next = pos + e.packed_size;
    if (next > pass.end_pos)
        return pass.BadHeader();
    pass.Report(folder, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeArjWalk()
{
    return std::make_unique<ArjWalk>();
}

}  // namespace archive
