#include "archive/formats/ha/ha_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kArchiveHeader = 4;
constexpr std::size_t kHaFixed = 17;

class HaWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;

private:
    std::uint32_t m_files_left = 0;  // from the archive header
};

bool HaWalk::StartUp(ArxelPass& pass)
{
    const std::int64_t start = pass.read_pos;
    std::uint8_t hd[kArchiveHeader];
    if (!ReadAt(pass.handle, start, hd, sizeof hd) || hd[0] != 'H' || hd[1] != 'A') {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    m_files_left = GetU16(hd + 2);
    pass.read_pos = start + static_cast<std::int64_t>(kArchiveHeader);
    pass.header_size = m_files_left > 0 ? kHaFixed : 0;
    return true;
}

WalkStep HaWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    const std::uint8_t method = hd[0] & 0x0F;
    if (method > 2 && method != 14 && method != 15)
        return pass.BadHeader();
    std::int64_t pos = pass.read_pos;
    std::string path;
    std::string name;
    std::uint8_t info_length = 0;
    if (!ReadZeroEndedText(pass.handle, pos, pass.end_pos, kMaxEntryNameLength, path) ||
        !ReadZeroEndedText(pass.handle, pos, pass.end_pos, kMaxEntryNameLength, name) ||
        !ReadAt(pass.handle, pos, &info_length, 1))
        return pass.BadHeader();
    TArxelEntry& e = pass.NewEntry();
    e.method = method;
    e.packed_size = GetU32(hd + 1);
    e.unpacked_size = GetU32(hd + 5);
    e.crc = GetU32(hd + 9);
    e.date = UnixTimeToDateTime(GetU32(hd + 13));
    e.method_name = v.MethodName(method);
    std::string full = FfSeparatedPath(path);
    if (!full.empty() && full.back() != '\\')
        full += '\\';
    e.name = OemToAnsiIf(full + FfSeparatedPath(name), v.TranslateOemChar);
    const std::int64_t next = pos + 1 + info_length + e.packed_size;
    if (name.empty() || next > pass.end_pos)
        return pass.BadHeader();
    pass.Report(method == 14, at);
    pass.read_pos = next;
    return --m_files_left > 0 ? WalkStep::Go : WalkStep::End;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeHaWalk()
{
    return std::make_unique<HaWalk>();
}

}  // namespace archive
