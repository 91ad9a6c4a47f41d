#include "archive/formats/arj/arj_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/arj/arj_header.h"

namespace archive {

namespace {

constexpr std::size_t kIdSize = 4;  // 60 EA and the basic header size

class ArjWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;
};

bool ArjWalk::StartUp(ArxelPass& pass)
{
    ArjHeader main;
    if (ReadArjHeader(pass.handle, pass.read_pos, pass.end_pos, main) != ArjRead::Header) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    pass.read_pos = main.data_at;
    pass.header_size = kIdSize;
    return true;
}

WalkStep ArjWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    ArjHeader h;
    switch (ReadArjHeader(pass.handle, at, pass.end_pos, h)) {
    case ArjRead::End: return WalkStep::End;
    case ArjRead::Bad: return pass.BadHeader();
    case ArjRead::Header: break;
    }
    TArxelEntry& e = pass.NewEntry();
    e.name = OemToAnsiIf(h.name, v.TranslateOemChar);
    e.method = h.method;
    e.date = DosToDateTime(h.dos_time);
    e.packed_size = h.packed_size;
    e.unpacked_size = h.size;
    e.crc = h.crc;
    e.encrypted = (h.flags & kArjFlagGarbled) != 0;
    e.method_name = v.MethodName(e.method, 0, 0, h.file_type);
    const std::int64_t next = h.data_at + h.packed_size;
    if (next > pass.end_pos)
        return pass.BadHeader();
    pass.Report(h.file_type == kArjTypeDirectory, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeArjWalk()
{
    return std::make_unique<ArjWalk>();
}

}  // namespace archive
