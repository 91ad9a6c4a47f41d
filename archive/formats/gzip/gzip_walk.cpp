#include "archive/formats/gzip/gzip_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kFixedSize = 10;
constexpr std::uint8_t kFlagExtra = 0x04, kFlagName = 0x08, kFlagEncrypted = 0x20;
constexpr std::int64_t kTrailerSize = 8;

class GzipWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override
    {
        pass.read_pos = 0;
        pass.header_size = kFixedSize;
        return true;
    }
    WalkStep Step(ArxelPass& pass) override;
};

WalkStep GzipWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    TArxelEntry& e = pass.NewEntry();
    const std::uint8_t* hd = pass.header.data();
    const std::uint16_t magic = GetU16(hd);
    const std::string file = ExtractFileName(v.ArchiveFile());
    std::string base = file.substr(0, BaseNameLength(file));
    if (magic == 0x8B1F || magic == 0x9E1F) {
        const std::uint8_t flags = hd[3];
        std::int64_t pos = kFixedSize;
        if (flags & kFlagExtra) {
            std::uint8_t xl[2];
            if (ReadAt(pass.handle, pos, xl, 2))
                pos += 2 + GetU16(xl);
        }
        if (flags & kFlagName) {
            const std::string stored = ReadZStringAt(pass.handle, pos);
            if (!stored.empty())
                base = stored;
        }
        std::uint8_t trailer[kTrailerSize] = {};
        if (v.ArchiveSize() >= kFixedSize + kTrailerSize)
            (void)ReadAt(pass.handle, v.ArchiveSize() - kTrailerSize, trailer, kTrailerSize);
        e.crc = GetU32(trailer);
        e.unpacked_size = GetU32(trailer + 4);
        e.packed_size =
            v.ArchiveSize() > pos + kTrailerSize ? static_cast<std::uint32_t>(v.ArchiveSize() - pos - kTrailerSize) : 0;
        if (e.unpacked_size < e.packed_size)
            e.unpacked_size = e.packed_size;
        e.date = UnixTimeToDateTime(GetU32(hd + 4));
        e.encrypted = (flags & kFlagEncrypted) != 0;
        e.method = hd[2];
        e.method_name = v.MethodName(hd[2]);
    } else {
        e.packed_size = e.unpacked_size =
            v.ArchiveSize() > kFixedSize ? static_cast<std::uint32_t>(v.ArchiveSize() - kFixedSize) : 0;
        e.method_name = v.MethodName(magic == 0x9D1F ? 144 : 0xFFFF, 0, 0, hd[1]);
    }
    e.name = base;
    pass.Report(false, 0);
    return WalkStep::End;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeGzipWalk()
{
    return std::make_unique<GzipWalk>();
}

}  // namespace archive
