#include "archive/formats/ace/ace_walk.h"

#include <cstring>

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

// The block layout is drawn in ace_walk.h.
constexpr std::size_t kAceBlock = 7;
constexpr std::uint8_t kAceBlockMain = 0, kAceBlockFile = 1;
constexpr std::uint16_t kAceHasDataSize = 0x0001, kAceFromPreviousVolume = 0x1000, kAceEncrypted = 0x4000;
constexpr std::size_t kAceFileFields = 28;  // sizes, time, attributes, CRC, method, reserved, name length

class AceWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override;
};

bool AceWalk::StartUp(ArxelPass& pass)
{
    const std::int64_t start = pass.read_pos;
    // The archive's main block, with "**ACE**" after its block header, and its comment are passed over.
    std::uint8_t hd[kAceBlock + 7];
    if (!ReadAt(pass.handle, start, hd, sizeof hd) || hd[4] != kAceBlockMain ||
        std::memcmp(hd + kAceBlock, "**ACE**", 7) != 0 || GetU16(hd + 2) < 3 + 7) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    pass.read_pos = start + 4 + GetU16(hd + 2);
    pass.header_size = kAceBlock;
    return true;
}

WalkStep AceWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    const std::uint16_t size = GetU16(hd + 2);
    const std::uint8_t type = hd[4];
    const std::uint16_t flags = GetU16(hd + 5);
    const std::int64_t block_end = at + 4 + size;
    if (size < 3 || block_end > pass.end_pos)
        return pass.BadHeader();
    std::vector<std::uint8_t> body(size - 3u);
    if (!ReadAt(pass.handle, at + static_cast<std::int64_t>(kAceBlock), body.data(), body.size()))
        return pass.BadHeader();
    std::uint32_t data = 0;
    if (type == kAceBlockFile || (flags & kAceHasDataSize)) {
        if (body.size() < 4)
            return pass.BadHeader();
        data = GetU32(body.data());
    }
    const std::int64_t next = block_end + data;
    if (next > pass.end_pos)
        return pass.BadHeader();
    if (type == kAceBlockFile) {
        if (body.size() < kAceFileFields)
            return pass.BadHeader();
        const std::uint8_t* f = body.data();
        const std::uint16_t name_length = GetU16(f + 26);
        if (name_length == 0 || kAceFileFields + name_length > body.size())
            return pass.BadHeader();
        TArxelEntry& e = pass.NewEntry();
        e.name = OemToAnsiIf(std::string(reinterpret_cast<const char*>(f + kAceFileFields), name_length),
                             v.TranslateOemChar);
        e.packed_size = data;
        e.unpacked_size = GetU32(f + 4);
        e.date = DosToDateTime(GetU32(f + 8));
        e.attributes = GetU32(f + 12);
        e.crc = GetU32(f + 16);
        e.method = f[21];  // the quality: fastest to best
        e.method_name = v.MethodName(e.method);
        e.encrypted = (flags & kAceEncrypted) != 0;
        // A file continued from the previous volume was listed there.
        if ((flags & kAceFromPreviousVolume) == 0)
            pass.Report((e.attributes & 0x10) != 0, at);
    }
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeAceWalk()
{
    return std::make_unique<AceWalk>();
}

}  // namespace archive
