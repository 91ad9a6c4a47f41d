#include "archive/formats/zoo/zoo_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::uint32_t kZooTag = 0xFDC4A7DCu;
constexpr std::size_t kArchiveHeader = 28;  // up to the first entry's offset
constexpr std::size_t kEntrySize = 58;

class ZooWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;
};

bool ZooWalk::StartUp(ArxelPass& pass)
{
    const std::int64_t start = pass.read_pos;
    std::uint8_t hd[kArchiveHeader];
    if (!ReadAt(pass.handle, start, hd, sizeof hd) || GetU32(hd + 20) != kZooTag) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    pass.read_pos = start + GetU32(hd + 24);
    pass.header_size = kEntrySize;
    return true;
}

WalkStep ZooWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    if (GetU32(hd) != kZooTag)
        return pass.BadHeader();
    const std::uint32_t next = GetU32(hd + 6);
    if (next == 0)
        return WalkStep::End;
    TArxelEntry& e = pass.NewEntry();
    std::string name = FieldText(hd + 38, 13);
    std::string dir;
    if (hd[4] == 2 && GetU16(hd + 51) > 0) {
        // Long name and folder follow the fixed part: their lengths, then the texts.
        std::uint8_t lens[2];
        if (ReadAt(pass.handle, at + 56, lens, 2)) {
            std::vector<std::uint8_t> texts(static_cast<std::size_t>(lens[0]) + lens[1]);
            if (!texts.empty() && ReadAt(pass.handle, at + 58, texts.data(), texts.size())) {
                if (lens[0] > 0)
                    name = FieldText(texts.data(), lens[0]);
                dir = FieldText(texts.data() + lens[0], lens[1]);
            }
        }
    }
    dir = SlashToBackslash(dir);
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    e.name = OemToAnsiIf(dir + name, v.TranslateOemChar);
    e.method = hd[5];
    e.date = DosToDateTime((static_cast<std::uint32_t>(GetU16(hd + 14)) << 16) | GetU16(hd + 16));
    e.crc = GetU16(hd + 18);
    e.unpacked_size = GetU32(hd + 20);
    e.packed_size = GetU32(hd + 24);
    e.method_name = v.MethodName(e.method);
    if (next <= at || next > pass.end_pos)
        return pass.BadHeader();
    if (hd[30] == 0)
        pass.Report(false, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeZooWalk()
{
    return std::make_unique<ZooWalk>();
}

}  // namespace archive
