#include "archive/formats/lha/lha_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/lha/lha_header.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kFixedSize = 22;
constexpr std::int64_t kSelfExtractorPad = 128;  // a zero byte at the start: the archive begins 128 bytes on

class LhaWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;
};

bool LhaWalk::StartUp(ArxelPass& pass)
{
    std::uint8_t first = 0;
    if (ReadAt(pass.handle, pass.read_pos, &first, 1) && first == 0)
        pass.read_pos += kSelfExtractorPad;
    pass.header_size = kFixedSize;
    return true;
}

WalkStep LhaWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    LhaHeader h;
    switch (ReadLhaHeader(pass.handle, at, pass.end_pos, h)) {
    case LhaRead::End: return WalkStep::End;
    case LhaRead::Bad: return pass.BadHeader();
    case LhaRead::Header: break;
    }
    TArxelEntry& e = pass.NewEntry();
    e.method = static_cast<std::uint8_t>(h.method[3]);
    e.packed_size = h.packed;
    e.unpacked_size = h.size;
    e.date = h.level < 2 ? DosToDateTime(SwapWords(h.time)) : UnixTimeToDateTime(h.time);
    e.name = OemToAnsiIf(h.name, v.TranslateOemChar);
    e.method_name = v.MethodName(e.method);
    if (h.next <= at)
        return pass.BadHeader();
    pass.Report(h.method == "-lhd-", at);
    pass.read_pos = h.next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeLhaWalk()
{
    return std::make_unique<LhaWalk>();
}

}  // namespace archive
