#include "archive/formats/ace/ace_walk.h"

#include "archive/core/path_names.h"
#include "platform/arclibs/ace_blocks.h"

namespace archive {

namespace {

namespace arclibs = platform::arclibs;

class AceWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;
};

bool AceWalk::StartUp(ArxelPass& pass)
{
    // The archive's main block, with "**ACE**" after its block header, and its comment are passed over.
    arclibs::AceArchiveInfo info;
    if (!arclibs::ReadAceStart(ReaderAt(pass.handle), pass.read_pos, info)) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    pass.read_pos = info.first_block;
    pass.header_size = arclibs::kAceBlockHead;
    return true;
}

WalkStep AceWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    arclibs::AceBlock b;
    if (!arclibs::ReadAceBlock(ReaderAt(pass.handle), at, pass.end_pos, b))
        return pass.BadHeader();
    if (b.kind == arclibs::AceBlockKind::File) {
        const arclibs::AceFileInfo& f = b.file;
        TArxelEntry& e = pass.NewEntry();
        e.name = OemToAnsiIf(f.name, v.TranslateOemChar);
        e.packed_size = f.packed_size;
        e.unpacked_size = f.size;
        e.date = DosToDateTime(f.dos_time);
        e.attributes = f.attributes;
        e.crc = f.crc;
        e.method = f.quality;  // fastest to best
        e.method_name = v.MethodName(e.method);
        e.encrypted = f.encrypted;
        // A file continued from the previous volume was listed there.
        if (!f.from_previous)
            pass.Report(f.folder, at);
    }
    pass.read_pos = b.next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeAceWalk()
{
    return std::make_unique<AceWalk>();
}

}  // namespace archive
