#include "platform/arclibs/rar_blocks.h"

#include <cstring>
#include <vector>

namespace platform::arclibs {

namespace {

// The layouts are drawn in rar_blocks.h.
constexpr std::size_t kRar4Block = 7;       // CRC, type, flags, size
constexpr std::size_t kRar4FileBlock = 32;  // the file fields before the name
constexpr std::size_t kRar4MainHeader = 13;
constexpr std::uint8_t kRar4Main = 0x73, kRar4File = 0x74, kRar4End = 0x7B;
constexpr std::uint8_t kRar4FirstType = 0x72, kRar4LastType = 0x7B;
constexpr std::uint16_t kRar4LongBlock = 0x8000, kRar4HighSizes = 0x100, kRar4UnicodeName = 0x200;
constexpr std::uint16_t kRar4FromPrevious = 0x01, kRar4ToNext = 0x02, kRar4Password = 0x04, kRar4Folder = 0xE0;
constexpr std::uint16_t kRar4EndNextVolume = 0x0001;
constexpr std::uint16_t kRar4MainVolume = 0x0001, kRar4MainNewNumbering = 0x0010, kRar4MainPassword = 0x0080;
constexpr std::uint8_t kRar4UnixHost = 3;

constexpr std::size_t kRar5MinBlock = 7;            // CRC, and one byte each for size, type and flags
constexpr std::size_t kRar5HeadBytes = 4 + 10;      // CRC and the longest vint
constexpr std::uint64_t kRar5MaxHeader = 2u << 20;  // the format's limit for one block header
constexpr std::uint64_t kRar5BlockMain = 1, kRar5BlockFile = 2, kRar5BlockEncryption = 4, kRar5BlockEnd = 5;
constexpr std::uint64_t kRar5HasExtra = 0x01, kRar5HasData = 0x02, kRar5FromPrevious = 0x08, kRar5ToNext = 0x10;
constexpr std::uint64_t kRar5FileIsFolder = 0x01, kRar5FileHasTime = 0x02, kRar5FileHasCrc = 0x04;
constexpr std::uint64_t kRar5FileSizeUnknown = 0x08;
constexpr std::uint64_t kRar5MainVolume = 0x01, kRar5EndNextVolume = 0x01;
constexpr std::uint64_t kRar5ExtraEncryption = 0x01, kRar5ExtraRedirection = 0x05;
constexpr std::uint64_t kRar5UnixHost = 1;

constexpr std::uint32_t kUnixTypeMask = 0xF000, kUnixFolder = 0x4000, kUnixLink = 0xA000;

// The text of a field up to its first zero byte.
std::string UpToZero(const std::uint8_t* p, std::size_t n)
{
    const void* zero = std::memchr(p, 0, n);
    const std::size_t len = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - p) : n;
    return std::string(reinterpret_cast<const char*>(p), len);
}

// Little-endian base-128 numbers of at most 10 bytes, in a bounded buffer.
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
    bool U32Field(std::uint32_t& v)
    {
        if (m_n - m_at < 4)
            return false;
        v = LeU32(m_p + m_at);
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

// The records of a version 5 extra area: whether it holds an encryption record and a redirection record.
void ScanExtraArea(const std::uint8_t* p, std::size_t n, bool& encrypted, bool& redirected)
{
    VintReader r(p, n);
    while (r.Left() > 0) {
        std::uint64_t size = 0;
        std::uint64_t type = 0;
        if (!r.Vint(size) || size == 0 || size > r.Left())
            return;
        const std::size_t end = r.At() + static_cast<std::size_t>(size);
        if (!r.Vint(type) || r.At() > end)
            return;
        encrypted = encrypted || type == kRar5ExtraEncryption;
        redirected = redirected || type == kRar5ExtraRedirection;
        if (!r.Skip(end - r.At()))
            return;
    }
}

bool ReadRar4Block(const ReadAtFn& read, std::int64_t at, std::int64_t end, RarBlock& block)
{
    std::uint8_t hd[kRar4FileBlock];
    if (end - at < static_cast<std::int64_t>(kRar4Block) || !read(at, hd, kRar4Block))
        return false;
    const std::uint8_t type = hd[2];
    const std::uint16_t flags = LeU16(hd + 3);
    const std::uint16_t size = LeU16(hd + 5);
    if (size < kRar4Block || type < kRar4FirstType || type > kRar4LastType || size > end - at)
        return false;
    if (type == kRar4End) {
        block.kind = RarBlockKind::End;
        block.more_volumes = (flags & kRar4EndNextVolume) != 0;
        block.next = at + size;
        return true;
    }
    std::uint32_t add = 0;
    if (flags & kRar4LongBlock) {
        if (size < kRar4Block + 4 || !read(at + static_cast<std::int64_t>(kRar4Block), hd + kRar4Block, 4))
            return false;
        add = LeU32(hd + kRar4Block);
    }
    block.data_at = at + size;
    block.data_size = add;
    if (type == kRar4File) {
        if (size < kRar4FileBlock || !read(at, hd, kRar4FileBlock))
            return false;
        std::vector<std::uint8_t> rest(size - kRar4FileBlock);
        if (!rest.empty() && !read(at + static_cast<std::int64_t>(kRar4FileBlock), rest.data(), rest.size()))
            return false;
        const std::size_t high = (flags & kRar4HighSizes) ? 8 : 0;
        const std::uint16_t name_size = LeU16(hd + 26);
        if (name_size == 0 || name_size > kMaxRar4NameSize || high + name_size > rest.size())
            return false;
        RarFileInfo& f = block.file;
        f = RarFileInfo{};
        f.flags = flags;
        f.packed_size = LeU32(hd + 7);
        f.unpacked_size = LeU32(hd + 11);
        if (high) {
            f.packed_size |= static_cast<std::uint64_t>(LeU32(rest.data())) << 32;
            f.unpacked_size |= static_cast<std::uint64_t>(LeU32(rest.data() + 4)) << 32;
        }
        f.host = hd[15];
        f.unix_host = f.host == kRar4UnixHost;
        f.crc = LeU32(hd + 16);
        f.has_crc = true;
        f.dos_time = LeU32(hd + 20);
        f.version = hd[24];
        f.method = hd[25];
        f.attributes = LeU32(hd + 28);
        f.name = UpToZero(rest.data() + high, name_size);
        f.unicode_name = (flags & kRar4UnicodeName) != 0;
        f.encrypted = (flags & kRar4Password) != 0;
        f.from_previous = (flags & kRar4FromPrevious) != 0;
        f.to_next = (flags & kRar4ToNext) != 0;
        f.folder =
            (flags & kRar4Folder) == kRar4Folder || (f.unix_host && (f.attributes & kUnixTypeMask) == kUnixFolder);
        f.link = f.unix_host && (f.attributes & kUnixTypeMask) == kUnixLink;
        block.kind = RarBlockKind::File;
        block.data_size = f.packed_size;
    } else {
        block.kind = RarBlockKind::Other;
    }
    if (block.data_size > static_cast<std::uint64_t>(end - block.data_at))
        return false;
    block.next = block.data_at + static_cast<std::int64_t>(block.data_size);
    return true;
}

bool ReadRar5Block(const ReadAtFn& read, std::int64_t at, std::int64_t end, RarBlock& block)
{
    if (end - at < static_cast<std::int64_t>(kRar5MinBlock))
        return false;
    std::uint8_t head[kRar5HeadBytes] = {};
    const std::size_t head_n =
        end - at < static_cast<std::int64_t>(sizeof head) ? static_cast<std::size_t>(end - at) : sizeof head;
    if (!read(at, head, head_n))
        return false;
    VintReader size_reader(head + 4, head_n - 4);
    std::uint64_t size = 0;
    if (!size_reader.Vint(size) || size == 0 || size > kRar5MaxHeader)
        return false;
    const std::int64_t body_at = at + 4 + static_cast<std::int64_t>(size_reader.At());
    if (static_cast<std::int64_t>(size) > end - body_at)
        return false;
    std::vector<std::uint8_t> body(static_cast<std::size_t>(size));
    if (!read(body_at, body.data(), body.size()))
        return false;
    VintReader r(body.data(), body.size());
    std::uint64_t type = 0, flags = 0, extra = 0, data = 0;
    if (!r.Vint(type) || !r.Vint(flags) || ((flags & kRar5HasExtra) && !r.Vint(extra)) ||
        ((flags & kRar5HasData) && !r.Vint(data)) || extra > body.size())
        return false;
    const std::int64_t block_end = body_at + static_cast<std::int64_t>(size);
    if (data > static_cast<std::uint64_t>(end - block_end))
        return false;
    block.data_at = block_end;
    block.data_size = data;
    block.next = block_end + static_cast<std::int64_t>(data);
    switch (type) {
    case kRar5BlockEnd: {
        std::uint64_t end_flags = 0;
        block.kind = RarBlockKind::End;
        block.more_volumes = r.Vint(end_flags) && (end_flags & kRar5EndNextVolume) != 0;
        return true;
    }
    case kRar5BlockEncryption: block.kind = RarBlockKind::Encryption; return true;
    case kRar5BlockMain: {
        std::uint64_t archive_flags = 0;
        if (!r.Vint(archive_flags))
            return false;
        block.kind = RarBlockKind::Main;
        block.volume = (archive_flags & kRar5MainVolume) != 0;
        return true;
    }
    case kRar5BlockFile: break;
    default: block.kind = RarBlockKind::Other; return true;
    }
    std::uint64_t file_flags = 0, unpacked = 0, attributes = 0, compression = 0, host = 0, name_length = 0;
    std::uint32_t mtime = 0, crc = 0;
    if (!r.Vint(file_flags) || !r.Vint(unpacked) || !r.Vint(attributes) ||
        ((file_flags & kRar5FileHasTime) && !r.U32Field(mtime)) ||
        ((file_flags & kRar5FileHasCrc) && !r.U32Field(crc)) || !r.Vint(compression) || !r.Vint(host) ||
        !r.Vint(name_length) || name_length == 0 || name_length > r.Left())
        return false;
    RarFileInfo& f = block.file;
    f = RarFileInfo{};
    f.flags = static_cast<std::uint32_t>(flags);
    f.name = UpToZero(body.data() + r.At(), static_cast<std::size_t>(name_length));
    f.name_utf8 = true;
    f.folder = (file_flags & kRar5FileIsFolder) != 0;
    f.packed_size = data;
    f.size_unknown = (file_flags & kRar5FileSizeUnknown) != 0;
    f.unpacked_size = f.size_unknown ? 0 : unpacked;
    f.has_unix_time = (file_flags & kRar5FileHasTime) != 0;
    f.unix_time = mtime;
    f.has_crc = (file_flags & kRar5FileHasCrc) != 0;
    f.crc = crc;
    f.version = static_cast<std::uint8_t>(compression & 0x3F);
    f.method = static_cast<std::uint8_t>((compression >> 7) & 7);
    f.host = static_cast<std::uint8_t>(host);
    f.unix_host = host == kRar5UnixHost;
    f.attributes = static_cast<std::uint32_t>(attributes);
    f.from_previous = (flags & kRar5FromPrevious) != 0;
    f.to_next = (flags & kRar5ToNext) != 0;
    if (extra > 0)
        ScanExtraArea(body.data() + body.size() - extra, static_cast<std::size_t>(extra), f.encrypted, f.link);
    block.kind = RarBlockKind::File;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds one to the decimal digits at [first, last); false when they all were nines (the caller widens).
bool IncrementDigits(std::string& s, std::size_t first, std::size_t last)
{
    for (std::size_t i = last; i > first; --i) {
        if (s[i - 1] != '9') {
            ++s[i - 1];
            return true;
        }
        s[i - 1] = '0';
    }
    return false;
}

}  // namespace

RarStatus ReadRarStart(const ReadAtFn& read, std::int64_t start, RarArchiveInfo& info)
{
    info = RarArchiveInfo{};
    std::uint8_t mark[8];
    if (!read(start, mark, sizeof mark) || std::memcmp(mark, "Rar!\x1A\x07", 6) != 0)
        return RarStatus::NotRar;
    if (mark[6] == 1 && mark[7] == 0) {
        info.layout = RarLayout::V5;
        info.new_numbering = true;
        info.first_block = start + 8;  // the main block is a block like the others
        return RarStatus::Ok;
    }
    if (mark[6] != 0)
        return RarStatus::OtherVersion;
    std::uint8_t main[kRar4Block];
    if (!read(start + 7, main, sizeof main) || main[2] != kRar4Main || LeU16(main + 5) < kRar4MainHeader)
        return RarStatus::ShortMain;
    const std::uint16_t flags = LeU16(main + 3);
    info.layout = RarLayout::V4;
    info.volume = (flags & kRar4MainVolume) != 0;
    info.new_numbering = (flags & kRar4MainNewNumbering) != 0;
    info.encrypted_headers = (flags & kRar4MainPassword) != 0;
    info.first_block = start + 7 + LeU16(main + 5);
    return RarStatus::Ok;
}

bool ReadRarBlock(const ReadAtFn& read, RarLayout layout, std::int64_t at, std::int64_t end, RarBlock& block)
{
    block = RarBlock{};
    block.at = at;
    return layout == RarLayout::V5 ? ReadRar5Block(read, at, end, block) : ReadRar4Block(read, at, end, block);
}

std::string NextRarVolumeName(const std::string& volume, bool new_numbering)
{
    const std::size_t base = volume.find_last_of('/') == std::string::npos ? 0 : volume.find_last_of('/') + 1;
    const std::size_t dot = volume.rfind('.');
    if (dot == std::string::npos || dot < base)
        return {};
    std::string next = volume;
    if (new_numbering) {
        // The last run of digits before the extension.
        std::size_t last = dot;
        while (last > base && !IsDigit(next[last - 1]))
            --last;
        std::size_t first = last;
        while (first > base && IsDigit(next[first - 1]))
            --first;
        if (first == last)
            return {};
        if (!IncrementDigits(next, first, last))
            next.insert(next.begin() + static_cast<std::ptrdiff_t>(first), '1');
        return next;
    }
    // name.rar, name.r00 .. name.r99, name.s00 ..: a letter and two digits after the dot.
    if (next.size() - dot == 4 && IsDigit(next[dot + 2]) && IsDigit(next[dot + 3])) {
        if (!IncrementDigits(next, dot + 2, dot + 4)) {
            if (next[dot + 1] == 'z' || next[dot + 1] == 'Z')
                return {};
            ++next[dot + 1];
        }
        return next;
    }
    const bool upper = next.size() > dot + 1 && next[dot + 1] >= 'A' && next[dot + 1] <= 'Z';
    return next.substr(0, dot) + (upper ? ".R00" : ".r00");
}

}  // namespace platform::arclibs
