// The viewer's walks of the RAR 5 and ACE formats, whose directories are chains of typed blocks: each block
// gives its own size and the size of the data behind it. Every size is checked against the file before use.
#include "archive/components/arxel.h"

#include <cstring>

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// RAR 5 block: u32 CRC, vint size of what follows the size field, then vint type, vint flags, vint extra-area
// size (flag 0x01), vint data size (flag 0x02), the type's fields, the extra area; the data follows the block.
constexpr std::size_t kRar5MinBlock = 7;            // CRC, and one byte each for size, type and flags
constexpr std::uint64_t kRar5MaxHeader = 2u << 20;  // the format's limit for one block header
constexpr std::uint64_t kRar5BlockMain = 1, kRar5BlockFile = 2, kRar5BlockEncryption = 4, kRar5BlockEnd = 5;
constexpr std::uint64_t kRar5HasExtra = 0x01, kRar5HasData = 0x02, kRar5FromPreviousVolume = 0x08;
constexpr std::uint64_t kRar5FileIsFolder = 0x01, kRar5FileHasTime = 0x02, kRar5FileHasCrc = 0x04;
constexpr std::uint64_t kRar5FileSizeUnknown = 0x08;
constexpr std::uint64_t kRar5ExtraEncryption = 0x01;

// ACE block: u16 CRC, u16 size of what follows the size field, u8 type, u16 flags, then the type's fields; with
// flag 0x0001 (always for files) a u32 size of the data that follows the block comes first.
constexpr std::size_t kAceBlock = 7;
constexpr std::uint8_t kAceBlockMain = 0, kAceBlockFile = 1;
constexpr std::uint16_t kAceHasDataSize = 0x0001, kAceFromPreviousVolume = 0x1000, kAceEncrypted = 0x4000;
constexpr std::size_t kAceFileFields = 28;  // sizes, time, attributes, CRC, method, reserved, name length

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

}  // namespace

bool TArxel::StartUpRar5(ArcHandle h, std::int64_t start)
{
    (void)h;
    m_rar5 = true;
    m_read_pos = start + 8;  // past the marker "Rar!" 1A 07 01 00; the main block is walked like the others
    m_header_size = kRar5MinBlock;
    return true;
}

TArxel::Step TArxel::Rar5Step(ArcHandle h)
{
    const std::int64_t at = m_read_pos - static_cast<std::int64_t>(kRar5MinBlock);
    std::uint8_t head[4 + 10] = {};
    const std::int64_t left = m_end_pos - at;
    const std::size_t head_n =
        left < static_cast<std::int64_t>(sizeof head) ? static_cast<std::size_t>(left) : sizeof head;
    if (!ReadAt(h, at, head, head_n))
        return BadHeader();
    VintReader size_reader(head + 4, head_n - 4);
    std::uint64_t size = 0;
    if (!size_reader.Vint(size) || size == 0 || size > kRar5MaxHeader)
        return BadHeader();
    const std::int64_t body_at = at + 4 + static_cast<std::int64_t>(size_reader.At());
    if (body_at + static_cast<std::int64_t>(size) > m_end_pos)
        return BadHeader();
    std::vector<std::uint8_t> body(static_cast<std::size_t>(size));
    if (!ReadAt(h, body_at, body.data(), body.size()))
        return BadHeader();
    VintReader r(body.data(), body.size());
    std::uint64_t type = 0, flags = 0, extra = 0, data = 0;
    if (!r.Vint(type) || !r.Vint(flags) || ((flags & kRar5HasExtra) && !r.Vint(extra)) ||
        ((flags & kRar5HasData) && !r.Vint(data)) || extra > body.size())
        return BadHeader();
    const std::int64_t block_end = body_at + static_cast<std::int64_t>(size);
    if (data > static_cast<std::uint64_t>(m_end_pos - block_end))
        return BadHeader();
    const std::int64_t next = block_end + static_cast<std::int64_t>(data);
    if (type == kRar5BlockEnd)
        return Step::End;
    if (type == kRar5BlockEncryption) {
        // The blocks that follow are encrypted: no name can be read without the password.
        ReportError(ArchiveFile(), ArcMsg::PasswordProtected);
        return Step::End;
    }
    if (type == kRar5BlockFile) {
        std::uint64_t file_flags = 0, unpacked = 0, attributes = 0, compression = 0, host = 0, name_length = 0;
        std::uint32_t mtime = 0, crc = 0;
        if (!r.Vint(file_flags) || !r.Vint(unpacked) || !r.Vint(attributes) ||
            ((file_flags & kRar5FileHasTime) && !r.U32(mtime)) || ((file_flags & kRar5FileHasCrc) && !r.U32(crc)) ||
            !r.Vint(compression) || !r.Vint(host) || !r.Vint(name_length) || name_length == 0 || name_length > r.Left())
            return BadHeader();
        const bool folder = (file_flags & kRar5FileIsFolder) != 0;
        // Names are UTF-8 with "/" between folders.
        const std::string utf8(reinterpret_cast<const char*>(body.data() + r.At()),
                               static_cast<std::size_t>(name_length));
        m_entry = TArxelEntry{};
        m_entry.name = SlashToBackslash(platform::win::FromUtf8(utf8, platform::win::CurrentCodePages().ansi));
        m_entry.packed_size = Clamp32(data);
        m_entry.unpacked_size = (file_flags & kRar5FileSizeUnknown) ? 0 : Clamp32(unpacked);
        m_entry.crc = crc;
        m_entry.date = (file_flags & kRar5FileHasTime) ? UnixTimeToDateTime(mtime) : kDosEpochDays;
        m_entry.method = static_cast<std::uint32_t>((compression >> 7) & 7);
        m_entry.method_name = MethodName('0' + m_entry.method, 0, folder ? 0x10 : 0);
        m_entry.attributes = folder ? 0x10 : 0x20;
        m_entry.encrypted =
            extra > 0 && HasEncryptionRecord(body.data() + body.size() - extra, static_cast<std::size_t>(extra));
        // A file continued from the previous volume was listed there.
        if ((flags & kRar5FromPreviousVolume) == 0)
            Report(folder, at);
    }
    m_read_pos = next;
    return Step::Go;
}

bool TArxel::StartUpAce(ArcHandle h, std::int64_t start)
{
    // The archive's main block, with "**ACE**" after its block header, and its comment are passed over.
    std::uint8_t hd[kAceBlock + 7];
    if (!ReadAt(h, start, hd, sizeof hd) || hd[4] != kAceBlockMain || std::memcmp(hd + kAceBlock, "**ACE**", 7) != 0 ||
        GetU16(hd + 2) < 3 + 7) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return false;
    }
    m_read_pos = start + 4 + GetU16(hd + 2);
    m_header_size = kAceBlock;
    return true;
}

TArxel::Step TArxel::AceStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - static_cast<std::int64_t>(kAceBlock);
    const std::uint8_t* hd = m_header.data();
    const std::uint16_t size = GetU16(hd + 2);
    const std::uint8_t type = hd[4];
    const std::uint16_t flags = GetU16(hd + 5);
    const std::int64_t block_end = at + 4 + size;
    if (size < 3 || block_end > m_end_pos)
        return BadHeader();
    std::vector<std::uint8_t> body(size - 3u);
    if (!ReadAt(h, at + static_cast<std::int64_t>(kAceBlock), body.data(), body.size()))
        return BadHeader();
    std::uint32_t data = 0;
    if (type == kAceBlockFile || (flags & kAceHasDataSize)) {
        if (body.size() < 4)
            return BadHeader();
        data = GetU32(body.data());
    }
    const std::int64_t next = block_end + data;
    if (next > m_end_pos)
        return BadHeader();
    if (type == kAceBlockFile) {
        if (body.size() < kAceFileFields)
            return BadHeader();
        const std::uint8_t* f = body.data();
        const std::uint16_t name_length = GetU16(f + 26);
        if (name_length == 0 || kAceFileFields + name_length > body.size())
            return BadHeader();
        m_entry = TArxelEntry{};
        m_entry.name =
            OemToAnsiIf(std::string(reinterpret_cast<const char*>(f + kAceFileFields), name_length), TranslateOemChar);
        m_entry.packed_size = data;
        m_entry.unpacked_size = GetU32(f + 4);
        m_entry.date = DosToDateTime(GetU32(f + 8));
        m_entry.attributes = GetU32(f + 12);
        m_entry.crc = GetU32(f + 16);
        m_entry.method = f[21];  // the quality: fastest to best
        m_entry.method_name = MethodName(m_entry.method);
        m_entry.encrypted = (flags & kAceEncrypted) != 0;
        // A file continued from the previous volume was listed there.
        if ((flags & kAceFromPreviousVolume) == 0)
            Report((m_entry.attributes & 0x10) != 0, at);
    }
    m_read_pos = next;
    return Step::Go;
}

}  // namespace archive
