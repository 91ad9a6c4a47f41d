#include "archive/formats/rar/rar_walk.h"

#include <cstring>

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

constexpr std::size_t kRar4Block = 32;
constexpr std::size_t kRar4MainHeader = 13;

// RAR 5 block: u32 CRC, vint size of what follows the size field, then vint type, vint flags, vint extra-area
// size (flag 0x01), vint data size (flag 0x02), the type's fields, the extra area; the data follows the block.
constexpr std::size_t kRar5MinBlock = 7;                      // CRC, and one byte each for size, type and flags
constexpr std::uint64_t kRar5MaxHeader = 2u << 20;            // the format's limit for one block header
[[maybe_unused]] constexpr std::uint64_t kRar5BlockMain = 1;  // passed over, as every type the walk does not name
constexpr std::uint64_t kRar5BlockFile = 2, kRar5BlockEncryption = 4, kRar5BlockEnd = 5;
constexpr std::uint64_t kRar5HasExtra = 0x01, kRar5HasData = 0x02, kRar5FromPreviousVolume = 0x08;
constexpr std::uint64_t kRar5FileIsFolder = 0x01, kRar5FileHasTime = 0x02, kRar5FileHasCrc = 0x04;
constexpr std::uint64_t kRar5FileSizeUnknown = 0x08;
constexpr std::uint64_t kRar5ExtraEncryption = 0x01;

// Little-endian base-128 numbers of at most 10 bytes.
class VintReader
{
public:
    VintReader(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    bool Vint(std::uint64_t& v)
    {
        v = 0;
        for (unsigned shift = 0; shift < 70 && m_at < m_n; shift += 7) {
            const std::uint8_t b = m_p[m_at++];
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return true;
        }
        return false;
    }
    bool U32(std::uint32_t& v)
    {
        if (m_n - m_at < 4)
            return false;
        v = GetU32(m_p + m_at);
        m_at += 4;
        return true;
    }
    bool Skip(std::uint64_t n)
    {
        if (n > m_n - m_at)
            return false;
        m_at += static_cast<std::size_t>(n);
        return true;
    }
    std::size_t At() const { return m_at; }
    std::size_t Left() const { return m_n - m_at; }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_at = 0;
};

std::uint32_t Clamp32(std::uint64_t v)
{
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

// Whether the extra area of a RAR 5 file block holds an encryption record.
bool HasEncryptionRecord(const std::uint8_t* p, std::size_t n)
{
    VintReader r(p, n);
    while (r.Left() > 0) {
        std::uint64_t size = 0;
        const std::size_t start = r.At();
        std::uint64_t type = 0;
        if (!r.Vint(size) || size == 0 || size > r.Left())
            return false;
        const std::size_t end = r.At() + static_cast<std::size_t>(size);
        if (!r.Vint(type))
            return false;
        if (type == kRar5ExtraEncryption)
            return true;
        if (!r.Skip(end - r.At()) || r.At() <= start)
            return false;
    }
    return false;
}

class RarWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override;
    WalkStep Step(ArxelPass& pass) override { return m_rar5 ? Step5(pass) : Step4(pass); }

private:
    WalkStep Step4(ArxelPass& pass);
    WalkStep Step5(ArxelPass& pass);

    bool m_rar5 = false;  // the layout of version 5
};

bool RarWalk::StartUp(ArxelPass& pass)
{
    const std::int64_t start = pass.read_pos;
    std::uint8_t mark[8];
    std::uint8_t main[7];
    if (!ReadAt(pass.handle, start, mark, sizeof mark) || std::memcmp(mark, "Rar!\x1A\x07", 6) != 0) {
        pass.Fail(ArcMsg::BadFileHeader);
        return false;
    }
    if (mark[6] == 1 && mark[7] == 0) {
        m_rar5 = true;
        pass.read_pos = start + 8;  // past the marker; the main block is walked like the others
        pass.header_size = kRar5MinBlock;
        return true;
    }
    if (mark[6] != 0) {
        pass.Fail(ArcMsg::InvalidArchiveType);
        return false;
    }
    if (!ReadAt(pass.handle, start + 7, main, sizeof main) || main[2] != 0x73 || GetU16(main + 5) < kRar4MainHeader) {
        pass.Fail(ArcMsg::ErrorReading);
        return false;
    }
    pass.read_pos = start + 7 + GetU16(main + 5);
    pass.header_size = kRar4Block;
    return true;
}

WalkStep RarWalk::Step4(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    const std::uint8_t type = hd[2];
    const std::uint16_t flags = GetU16(hd + 3);
    const std::uint16_t size = GetU16(hd + 5);
    if (type == 0x7B)
        return WalkStep::End;
    if (size < 7 || type < 0x72 || type > 0x7B)
        return pass.BadHeader();
    std::int64_t next = at + size + ((flags & 0x8000) ? GetU32(hd + 7) : 0);
    if (type == 0x74) {
        if (size < kRar4Block)
            return pass.BadHeader();
        const std::uint16_t name_size = GetU16(hd + 26);
        const std::int64_t name_at = at + static_cast<std::int64_t>(kRar4Block) + ((flags & 0x100) ? 8 : 0);
        if (name_size == 0 || name_size > 1024 || name_at + name_size > at + size)
            return pass.BadHeader();
        std::vector<std::uint8_t> nm(name_size);
        if (!ReadAt(pass.handle, name_at, nm.data(), name_size))
            return pass.BadHeader();
        TArxelEntry& e = pass.NewEntry();
        e.name = OemToAnsiIf(FieldText(nm.data(), nm.size()), v.TranslateOemChar);
        e.packed_size = GetU32(hd + 7);
        e.unpacked_size = GetU32(hd + 11);
        e.crc = GetU32(hd + 16);
        e.date = DosToDateTime(GetU32(hd + 20));
        e.method = hd[25];
        e.attributes = GetU32(hd + 28);
        e.encrypted = (flags & 4) != 0;
        const bool folder = (flags & 0xE0) == 0xE0;
        e.method_name = v.MethodName(e.method, 0, folder ? 0x10 : e.attributes);
        next = at + size + e.packed_size;
        pass.Report(folder, at);
    }
    if (next <= at || next > pass.end_pos)
        return next == pass.end_pos ? WalkStep::End : pass.BadHeader();
    pass.read_pos = next;
    return WalkStep::Go;
}

WalkStep RarWalk::Step5(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    std::uint8_t head[4 + 10] = {};
    const std::int64_t left = pass.end_pos - at;
    const std::size_t head_n =
        left < static_cast<std::int64_t>(sizeof head) ? static_cast<std::size_t>(left) : sizeof head;
    if (!ReadAt(pass.handle, at, head, head_n))
        return pass.BadHeader();
    VintReader size_reader(head + 4, head_n - 4);
    std::uint64_t size = 0;
    if (!size_reader.Vint(size) || size == 0 || size > kRar5MaxHeader)
        return pass.BadHeader();
    const std::int64_t body_at = at + 4 + static_cast<std::int64_t>(size_reader.At());
    if (body_at + static_cast<std::int64_t>(size) > pass.end_pos)
        return pass.BadHeader();
    std::vector<std::uint8_t> body(static_cast<std::size_t>(size));
    if (!ReadAt(pass.handle, body_at, body.data(), body.size()))
        return pass.BadHeader();
    VintReader r(body.data(), body.size());
    std::uint64_t type = 0, flags = 0, extra = 0, data = 0;
    if (!r.Vint(type) || !r.Vint(flags) || ((flags & kRar5HasExtra) && !r.Vint(extra)) ||
        ((flags & kRar5HasData) && !r.Vint(data)) || extra > body.size())
        return pass.BadHeader();
    const std::int64_t block_end = body_at + static_cast<std::int64_t>(size);
    if (data > static_cast<std::uint64_t>(pass.end_pos - block_end))
        return pass.BadHeader();
    const std::int64_t next = block_end + static_cast<std::int64_t>(data);
    if (type == kRar5BlockEnd)
        return WalkStep::End;
    if (type == kRar5BlockEncryption) {
        // The blocks that follow are encrypted: no name can be read without the password.
        pass.Fail(ArcMsg::PasswordProtected);
        return WalkStep::End;
    }
    if (type == kRar5BlockFile) {
        std::uint64_t file_flags = 0, unpacked = 0, attributes = 0, compression = 0, host = 0, name_length = 0;
        std::uint32_t mtime = 0, crc = 0;
        if (!r.Vint(file_flags) || !r.Vint(unpacked) || !r.Vint(attributes) ||
            ((file_flags & kRar5FileHasTime) && !r.U32(mtime)) || ((file_flags & kRar5FileHasCrc) && !r.U32(crc)) ||
            !r.Vint(compression) || !r.Vint(host) || !r.Vint(name_length) || name_length == 0 || name_length > r.Left())
            return pass.BadHeader();
        const bool folder = (file_flags & kRar5FileIsFolder) != 0;
        // Names are UTF-8 with "/" between folders.
        const std::string utf8(reinterpret_cast<const char*>(body.data() + r.At()),
                               static_cast<std::size_t>(name_length));
        TArxelEntry& e = pass.NewEntry();
        e.name = SlashToBackslash(platform::win::FromUtf8(utf8, platform::win::CurrentCodePages().ansi));
        e.packed_size = Clamp32(data);
        e.unpacked_size = (file_flags & kRar5FileSizeUnknown) ? 0 : Clamp32(unpacked);
        e.crc = crc;
        e.date = (file_flags & kRar5FileHasTime) ? UnixTimeToDateTime(mtime) : kDosEpochDays;
        e.method = static_cast<std::uint32_t>((compression >> 7) & 7);
        e.method_name = v.MethodName('0' + e.method, 0, folder ? 0x10 : 0);
        e.attributes = folder ? 0x10 : 0x20;
        e.encrypted =
            extra > 0 && HasEncryptionRecord(body.data() + body.size() - extra, static_cast<std::size_t>(extra));
        // A file continued from the previous volume was listed there.
        if ((flags & kRar5FromPreviousVolume) == 0)
            pass.Report(folder, at);
    }
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeRarWalk()
{
    return std::make_unique<RarWalk>();
}

}  // namespace archive
