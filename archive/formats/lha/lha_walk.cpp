#include "archive/formats/lha/lha_walk.h"

#include "archive/core/path_names.h"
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
    const std::uint8_t* hd = pass.header.data();
    if (hd[0] == 0)
        return WalkStep::End;
    if (hd[2] != '-' || hd[6] != '-')
        return pass.BadHeader();
    const int level = hd[20];
    TArxelEntry& e = pass.NewEntry();
    e.method = hd[5];
    e.packed_size = GetU32(hd + 7);
    e.unpacked_size = GetU32(hd + 11);
    const bool folder = hd[3] == 'l' && hd[4] == 'h' && hd[5] == 'd';
    std::string name;
    std::string dir;
    std::int64_t header_end = 0;  // where the data begins
    std::int64_t ext_at = 0;      // the first extended header's size field
    unsigned size_width = 2;
    std::int64_t packed = e.packed_size;
    if (level == 0 || level == 1) {
        const std::size_t name_len = hd[21];
        if (name_len + kFixedSize > static_cast<std::size_t>(hd[0]) + 2)
            return pass.BadHeader();
        std::vector<std::uint8_t> nm(name_len);
        if (!ReadAt(pass.handle, at + static_cast<std::int64_t>(kFixedSize), nm.data(), name_len))
            return pass.BadHeader();
        name = std::string(nm.begin(), nm.end());
        header_end = at + hd[0] + 2;
        e.date = DosToDateTime(SwapWords(GetU32(hd + 15)));
        if (level == 1) {
            // Extended headers follow the basic one and are counted in the packed size.
            ext_at = header_end - 2;
        }
    } else if (level == 2 || level == 3) {
        std::uint8_t more[8];
        if (!ReadAt(pass.handle, at + static_cast<std::int64_t>(kFixedSize), more, sizeof more))
            return pass.BadHeader();
        if (level == 2) {
            header_end = at + GetU16(hd);
            ext_at = at + 24;
        } else {
            header_end = at + GetU32(more + 2);
            ext_at = at + 28;
            size_width = 4;
        }
        e.date = UnixTimeToDateTime(GetU32(hd + 15));
    } else {
        return pass.BadHeader();
    }
    // Extended headers: a size field, then a type byte and data; the size counts the type, the data and the
    // next size field.
    std::int64_t pos = ext_at;
    for (int guard = 0; ext_at != 0 && guard < 256; ++guard) {
        std::uint8_t sz[4] = {};
        if (!ReadAt(pass.handle, pos, sz, size_width))
            return pass.BadHeader();
        const std::uint32_t size = size_width == 2 ? GetU16(sz) : GetU32(sz);
        pos += size_width;
        if (size == 0)
            break;
        if (size < 1 + size_width || size > 65536)
            return pass.BadHeader();
        std::vector<std::uint8_t> ext(size - size_width);
        if (!ReadAt(pass.handle, pos, ext.data(), ext.size()))
            return pass.BadHeader();
        const std::string data(ext.begin() + 1, ext.end());
        if (ext[0] == 1)
            name = data;
        else if (ext[0] == 2)
            dir = data;
        pos += static_cast<std::int64_t>(ext.size());
        if (level == 1)
            packed -= size;
    }
    if (level == 1)
        header_end = pos - size_width;
    std::string full = FfSeparatedPath(dir);
    if (!full.empty() && full.back() != '\\')
        full += '\\';
    full += FfSeparatedPath(name);
    e.name = OemToAnsiIf(full, v.TranslateOemChar);
    e.method_name = v.MethodName(e.method);
    const std::int64_t next = (level == 1 ? pos : header_end) + (packed < 0 ? 0 : packed);
    if (next <= at || next > pass.end_pos)
        return pass.BadHeader();
    pass.Report(folder, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeLhaWalk()
{
    return std::make_unique<LhaWalk>();
}

}  // namespace archive
