#include "archive/formats/zip/zip_walk.h"

#include <cstdio>

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

class ZipWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override { return m_central ? CentralStep(pass) : LocalStep(pass); }

private:
    WalkStep CentralStep(ArxelPass& pass);
    WalkStep LocalStep(ArxelPass& pass);

    bool m_central = false;
};

bool ZipWalk::StartUp(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::uint8_t flags = v.ZipFlags();
    if ((flags & kZipAllFound) != kZipAllFound && v.OnCorruptZipHeader) {
        bool cancel = true;
        v.OnCorruptZipHeader(&v, flags, cancel);
        if (cancel)
            return false;
    }
    m_central = (flags & kZipDirectoryFound) == kZipDirectoryFound;
    if (m_central) {
        ZipEndRecord end;
        end.Read(v.EndRecord());
        pass.read_pos = end.directory_offset;
        if (v.EndOfDirRecord() >= kZipEndSize)
            pass.end_pos = v.EndOfDirRecord() - kZipEndSize;
        pass.header_size = kZipCentralSize;
    } else {
        pass.read_pos = v.ArchiveStart();
        pass.header_size = kZipLocalSize;
        std::uint8_t sig[4];
        if (ReadAt(pass.handle, pass.read_pos, sig, 4) && GetU32(sig) == kZipSpanSig)
            pass.read_pos += 4;
    }
    return true;
}

WalkStep ZipWalk::CentralStep(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    ZipCentralHeader c;
    c.Read(pass.header.data());
    if (c.signature != kZipCentralSig)
        return pass.BadHeader();
    const std::int64_t next = pass.read_pos + c.name_length + c.extra_length + c.comment_length;
    if (c.name_length > kMaxEntryNameLength || next > pass.end_pos) {
        pass.Fail(ArcMsg::BadFileHeader);
        return WalkStep::End;
    }
    std::string raw;
    if (!v.ReadEntryName(pass.handle, c.name_length, raw)) {
        pass.Fail(ArcMsg::ErrorReading);
        return WalkStep::End;
    }
    TArxelEntry& e = pass.NewEntry();
    e.name = ZipNameFromRecord(raw, c.flags, v.TranslateOemChar);
    e.version_made_by = c.version_made_by;
    e.version_needed = c.version_needed;
    e.encrypted = (c.flags & 1) != 0;
    e.method = c.method;
    e.date = DosToDateTime(c.dos_time);
    e.crc = c.crc32;
    e.packed_size = c.packed_size;
    e.unpacked_size = c.unpacked_size;
    e.attributes = c.external_attributes;
    const bool folder = (c.external_attributes & (kAttrDirectory | kAttrVolumeId)) != 0;
    e.method_name = folder ? std::string() : v.MethodName(c.method, c.flags, c.external_attributes);
    if (v.ArcType() == TArcType::atZipMV) {
        char vol[32];
        std::snprintf(vol, sizeof vol, "PKBACK# %.3d", c.disk_number_start + 1);
        e.volume_name = vol;
    }
    pass.Report(folder, c.local_header_offset);
    pass.read_pos = next;
    return WalkStep::Go;
}

WalkStep ZipWalk::LocalStep(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    ZipLocalHeader l;
    l.Read(pass.header.data());
    if (l.signature != kZipLocalSig)
        return pass.BadHeader();
    const std::int64_t next = pass.read_pos + l.name_length + l.extra_length + static_cast<std::int64_t>(l.packed_size);
    if (l.name_length > kMaxEntryNameLength || next > pass.end_pos) {
        pass.Fail(ArcMsg::BadFileHeader);
        return WalkStep::End;
    }
    std::string raw;
    if (!v.ReadEntryName(pass.handle, l.name_length, raw)) {
        pass.Fail(ArcMsg::ErrorReading);
        return WalkStep::End;
    }
    TArxelEntry& e = pass.NewEntry();
    e.name = ZipNameFromRecord(raw, l.flags, v.TranslateOemChar);
    e.version_needed = l.version_needed;
    e.encrypted = (l.flags & 1) != 0;
    e.method = l.method;
    e.date = DosToDateTime(l.dos_time);
    e.crc = l.crc32;
    e.packed_size = l.packed_size;
    e.unpacked_size = l.unpacked_size;
    e.method_name = v.MethodName(l.method, l.flags);
    const bool folder = !e.name.empty() && e.name.back() == '\\' && l.unpacked_size == 0;
    if (!e.name.empty())
        pass.Report(folder, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeZipWalk()
{
    return std::make_unique<ZipWalk>();
}

}  // namespace archive
