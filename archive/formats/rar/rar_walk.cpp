#include "archive/formats/rar/rar_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/rar/rar_read.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

namespace arclibs = platform::arclibs;

constexpr std::size_t kRarMinBlock = 7;

std::uint32_t Clamp32(std::uint64_t v)
{
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

class RarWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;

private:
    arclibs::RarLayout m_layout = arclibs::RarLayout::V4;
};

bool RarWalk::StartUp(ArxelPass& pass)
{
    arclibs::RarArchiveInfo info;
    switch (arclibs::ReadRarStart(ReaderAt(pass.handle), pass.read_pos, info)) {
    case arclibs::RarStatus::Ok: break;
    case arclibs::RarStatus::NotRar: pass.Fail(ArcMsg::BadFileHeader); return false;
    case arclibs::RarStatus::OtherVersion: pass.Fail(ArcMsg::InvalidArchiveType); return false;
    case arclibs::RarStatus::ShortMain: pass.Fail(ArcMsg::ErrorReading); return false;
    }
    m_layout = info.layout;
    pass.read_pos = info.first_block;
    pass.header_size = kRarMinBlock;
    return true;
}

WalkStep RarWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    arclibs::RarBlock b;
    if (!arclibs::ReadRarBlock(ReaderAt(pass.handle), m_layout, at, pass.end_pos, b))
        return pass.BadHeader();
    if (b.kind == arclibs::RarBlockKind::End)
        return WalkStep::End;
    if (b.kind == arclibs::RarBlockKind::Encryption) {
        // The blocks that follow are encrypted: no name can be read without the password.
        pass.Fail(ArcMsg::PasswordProtected);
        return WalkStep::End;
    }
    if (b.kind == arclibs::RarBlockKind::File) {
        const arclibs::RarFileInfo& f = b.file;
        TArxelEntry& e = pass.NewEntry();
        e.name = RarEntryName(f, v.TranslateOemChar);
        e.packed_size = Clamp32(f.packed_size);
        e.unpacked_size = Clamp32(f.unpacked_size);
        e.crc = f.crc;
        e.encrypted = f.encrypted;
        if (m_layout == arclibs::RarLayout::V5) {
            e.date = f.has_unix_time ? UnixTimeToDateTime(f.unix_time) : kDosEpochDays;
            e.method = f.method;
            e.method_name = v.MethodName('0' + e.method, 0, f.folder ? 0x10 : 0);
            e.attributes = f.folder ? 0x10 : 0x20;
            // A file continued from the previous volume was listed there.
            if (!f.from_previous)
                pass.Report(f.folder, at);
        } else {
            const bool folder = (f.flags & 0xE0) == 0xE0;
            e.date = DosToDateTime(f.dos_time);
            e.method = f.method;
            e.attributes = f.attributes;
            e.method_name = v.MethodName(e.method, 0, folder ? 0x10 : e.attributes);
            pass.Report(folder, at);
        }
    }
    if (b.next <= at || b.next > pass.end_pos)
        return pass.BadHeader();
    pass.read_pos = b.next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeRarWalk()
{
    return std::make_unique<RarWalk>();
}

}  // namespace archive
