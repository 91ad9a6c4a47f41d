#include "basetool/ziplib/zip_headers.h"

#include <vector>

#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/streams.h"

namespace basetool::ziplib {

// Fields of a record read from a buffer of its fixed part.
class FieldReader
{
public:
    explicit FieldReader(const std::uint8_t* bytes) : m_at(bytes) {}
    std::uint16_t U16()
    {
        const auto v = static_cast<std::uint16_t>(m_at[0] | (m_at[1] << 8));
        m_at += 2;
        return v;
    }
    std::uint32_t U32()
    {
        const std::uint32_t v = static_cast<std::uint32_t>(m_at[0]) | (static_cast<std::uint32_t>(m_at[1]) << 8) |
                                (static_cast<std::uint32_t>(m_at[2]) << 16) |
                                (static_cast<std::uint32_t>(m_at[3]) << 24);
        m_at += 4;
        return v;
    }

private:
    const std::uint8_t* m_at;
};

class FieldWriter
{
public:
    void U16(std::uint16_t v)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(v));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void Text(const std::string& text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
    void To(TStream& stream) const { stream.WriteBuffer(m_bytes.data(), m_bytes.size()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

namespace {

void ReadExact(TStream& stream, void* buffer, std::size_t count)
{
    if (count != 0 && stream.Read(buffer, count) != count)
        throw EQbReadError();
}

std::string ReadText(TStream& stream, std::size_t length)
{
    std::string text(length, '\0');
    ReadExact(stream, text.data(), length);
    return text;
}

std::uint16_t LengthOf(const std::string& text)
{
    return static_cast<std::uint16_t>(text.size() > 0xFFFF ? 0xFFFF : text.size());
}

// Sizes of 2 GiB and more need Zip64, which this library does not write or read.
void CheckSizes(const TQbZipFileHeader& h)
{
    if (h.CompressedSize > kMaxZipValue || h.UncompressedSize > kMaxZipValue)
        throw EQbZipInvalid();
}

}  // namespace

void TQbZipFileHeader::ReadShared(FieldReader& r)
{
    VersionNeeded = r.U16();
    Flag = r.U16();
    Method = r.U16();
    Time = r.U16();
    Date = r.U16();
    Crc32 = r.U32();
    CompressedSize = r.U32();
    UncompressedSize = r.U32();
}

void TQbZipFileHeader::WriteShared(FieldWriter& w) const
{
    w.U16(VersionNeeded);
    w.U16(Flag);
    w.U16(Method);
    w.U16(Time);
    w.U16(Date);
    w.U32(Crc32);
    w.U32(CompressedSize);
    w.U32(UncompressedSize);
}

int TQbZipFileHeader::ImplodeDictionary() const
{
    return Method == 6 ? ((Flag & 2) != 0 ? 2 : 1) : 0;
}

int TQbZipFileHeader::ImplodeTrees() const
{
    return Method == 6 ? ((Flag & 4) != 0 ? 3 : 2) : 0;
}

void TQbZipLocalFileHeader::Read(TStream& stream)
{
    std::uint8_t fixed[30];
    ReadExact(stream, fixed, sizeof fixed);
    FieldReader r(fixed);
    Signature = r.U32();
    if (!IsValid())
        return;
    ReadShared(r);
    const std::uint16_t name_length = r.U16();
    const std::uint16_t extra_length = r.U16();
    FileName = ReadText(stream, name_length);
    ExtraField = ReadText(stream, extra_length);
}

void TQbZipLocalFileHeader::Write(TStream& stream) const
{
    FieldWriter w;
    w.U32(kLocalSignature);
    WriteShared(w);
    w.U16(LengthOf(FileName));
    w.U16(LengthOf(ExtraField));
    w.Text(FileName.substr(0, 0xFFFF));
    w.Text(ExtraField.substr(0, 0xFFFF));
    w.To(stream);
}

void TQbZipDirectoryFileHeader::Read(TStream& stream)
{
    std::uint8_t fixed[46];
    ReadExact(stream, fixed, sizeof fixed);
    FieldReader r(fixed);
    Signature = r.U32();
    if (!IsValid())
        return;
    VersionMadeBy = r.U16();
    ReadShared(r);
    const std::uint16_t name_length = r.U16();
    const std::uint16_t extra_length = r.U16();
    const std::uint16_t comment_length = r.U16();
    DiskNumberStart = r.U16();
    InternalAttributes = r.U16();
    ExternalAttributes = r.U32();
    RelativeOffset = r.U32();
    CheckSizes(*this);
    if (RelativeOffset > kMaxZipValue)
        throw EQbZipInvalid();
    FileName = ReadText(stream, name_length);
    ExtraField = ReadText(stream, extra_length);
    FileComment = ReadText(stream, comment_length);
}

void TQbZipDirectoryFileHeader::Write(TStream& stream) const
{
    FieldWriter w;
    w.U32(kCentralSignature);
    w.U16(VersionMadeBy);
    WriteShared(w);
    w.U16(LengthOf(FileName));
    w.U16(LengthOf(ExtraField));
    w.U16(LengthOf(FileComment));
    w.U16(DiskNumberStart);
    w.U16(InternalAttributes);
    w.U32(ExternalAttributes);
    w.U32(RelativeOffset);
    w.Text(FileName.substr(0, 0xFFFF));
    w.Text(ExtraField.substr(0, 0xFFFF));
    w.Text(FileComment.substr(0, 0xFFFF));
    w.To(stream);
}

void TQbZipDirectoryFileFooter::Read(TStream& stream)
{
    std::uint8_t fixed[kFixedSize];
    ReadExact(stream, fixed, sizeof fixed);
    FieldReader r(fixed);
    Signature = r.U32();
    if (!IsValid())
        return;
    DiskNumber = r.U16();
    StartDisk = r.U16();
    EntriesOnDisk = r.U16();
    TotalEntries = r.U16();
    DirectorySize = static_cast<std::int32_t>(r.U32());
    DirectoryOffset = r.U32();
    const std::uint16_t comment_length = r.U16();
    if (DirectorySize < 0 || DirectoryOffset > kMaxZipValue)
        throw EQbZipInvalid();
    // A comment that runs past the end of the file is taken as far as it goes.
    std::string comment(comment_length, '\0');
    comment.resize(stream.Read(comment.data(), comment.size()));
    Comment = comment;
}

void TQbZipDirectoryFileFooter::Write(TStream& stream) const
{
    FieldWriter w;
    w.U32(kEndSignature);
    w.U16(DiskNumber);
    w.U16(StartDisk);
    w.U16(EntriesOnDisk);
    w.U16(TotalEntries);
    w.U32(static_cast<std::uint32_t>(DirectorySize));
    w.U32(DirectoryOffset);
    w.U16(LengthOf(Comment));
    w.Text(Comment.substr(0, 0xFFFF));
    w.To(stream);
}

void TQbZipDataDescriptor::Write(TStream& stream) const
{
    FieldWriter w;
    w.U32(Crc32);
    w.U32(CompressedSize);
    w.U32(UncompressedSize);
    w.To(stream);
}

}  // namespace basetool::ziplib
