#include "archive/formats/cab/cab_walk.h"

#include <cstring>

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kCabinetHeader = 36;
constexpr std::size_t kFileFixed = 16;

class CabWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;

private:
    std::uint32_t m_files_left = 0;  // from the cabinet header
};

bool CabWalk::StartUp(ArxelPass& pass)
{
    const std::int64_t start = pass.read_pos;
    std::uint8_t hd[kCabinetHeader];
    if (!ReadAt(pass.handle, start, hd, sizeof hd) || std::memcmp(hd, "MSCF", 4) != 0) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    m_files_left = GetU16(hd + 28);
    pass.read_pos = start + GetU32(hd + 16);
    pass.header_size = m_files_left > 0 ? kFileFixed : 0;
    return true;
}

WalkStep CabWalk::Step(ArxelPass& pass)
{
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    std::int64_t pos = pass.read_pos;
    const std::string name = ReadZStringAt(pass.handle, pos);
    if (name.empty())
        return pass.BadHeader();
    TArxelEntry& e = pass.NewEntry();
    e.name = SlashToBackslash(name);
    e.unpacked_size = GetU32(hd);
    e.packed_size = e.unpacked_size;
    e.date = DosToDateTime((static_cast<std::uint32_t>(GetU16(hd + 10)) << 16) | GetU16(hd + 12));
    e.attributes = GetU16(hd + 14);
    pass.Report(false, at);
    pass.read_pos = pos;
    return --m_files_left > 0 ? WalkStep::Go : WalkStep::End;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeCabWalk()
{
    return std::make_unique<CabWalk>();
}

}  // namespace archive
