#include "archive/formats/bh/bh_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::uint32_t kBhSignature = 0x07054842u;
constexpr std::size_t kBhFixed = 37;

class BhWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override
    {
        pass.header_size = kBhFixed;
        return true;
    }
    WalkStep Step(ArxelPass& pass) override;
};

WalkStep BhWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    if (GetU32(hd) != kBhSignature)
        return pass.BadHeader();
    if (GetU16(hd + 4) == 0)
        return WalkStep::End;
    const std::uint16_t name_length = GetU16(hd + 33);
    const std::int64_t next =
        pass.read_pos + name_length + GetU16(hd + 35) + static_cast<std::int64_t>(GetU32(hd + 15));
    if (next > pass.end_pos)
        return pass.BadHeader();
    // A name too long for the readers' buffer is passed over; the next entry is still found.
    if (name_length <= kMaxEntryNameLength) {
        std::vector<std::uint8_t> nm(name_length);
        if (!ReadAt(pass.handle, pass.read_pos, nm.data(), nm.size()))
            return pass.BadHeader();
        TArxelEntry& e = pass.NewEntry();
        e.name = OemToAnsiIf(std::string(nm.begin(), nm.end()), v.TranslateOemChar);
        e.encrypted = (hd[9] & 1) != 0;
        e.version_needed = hd[7];
        e.method = hd[10];
        e.date = DosToDateTime(GetU32(hd + 11));
        e.packed_size = GetU32(hd + 15);
        e.unpacked_size = GetU32(hd + 19);
        e.crc = GetU32(hd + 23);
        e.attributes = GetU16(hd + 27);
        e.method_name = v.MethodName(e.method, hd[9]);
        if (!e.name.empty())
            pass.Report((e.attributes & 0x10) != 0, at);
    }
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeBhWalk()
{
    return std::make_unique<BhWalk>();
}

}  // namespace archive
