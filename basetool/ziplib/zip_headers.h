#pragma once
// The ZIP records the library reads and writes, field by field, little-endian:
//
//   local file header (30 + n + e)       central header (46 + n + e + c)       end record (22 + c)
//   0  signature "PK\3\4"                0  signature "PK\1\2"                  0  signature "PK\5\6"
//   4  version needed                    4  version made by                     4  number of this disk
//   6  general-purpose flag              6  version needed                      6  disk where the directory starts
//   8  method                            8  general-purpose flag                8  entries on this disk
//   10 time, 12 date (DOS)               10 method                              10 total entries
//   14 CRC-32                            12 time, 14 date                       12 directory size
//   18 compressed size                   16 CRC-32                              16 directory offset
//   22 uncompressed size                 20 compressed, 24 uncompressed size    20 comment length
//   26 name length                       28 name, 30 extra, 32 comment length   22 comment
//   28 extra length                      34 disk number start
//   30 name, then the extra field        36 internal, 38 external attributes
//                                        42 offset of the local header
//                                        46 name, extra field, comment
//
// A data descriptor is the CRC-32 and both sizes, 12 bytes without a signature. Sizes and offsets from 2 GiB up
// are refused when read (no Zip64).

#include <cstdint>
#include <string>

namespace basetool::ziplib {

class TStream;
class FieldReader;
class FieldWriter;

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kSpannedMarker = 0x08074B50;    // "PK\7\8", the first 4 bytes of a spanned set
constexpr std::uint32_t kPossiblySpanned = 0x30304B50;  // "PK00", the first 4 bytes while one is written
constexpr std::uint32_t kMaxZipValue = 0x7FFFFFFF;      // sizes and offsets stay below 2 GiB

class TQbZipFileHeader
{
public:
    explicit TQbZipFileHeader(std::uint32_t expected) : ExpectedSignature(expected) {}
    virtual ~TQbZipFileHeader() = default;

    bool IsValid() const { return Signature == ExpectedSignature; }
    bool Encrypted() const { return (Flag & 1) != 0; }
    // Implode (method 6): the dictionary code (2 for 8 KB, else 1) and the tree count (3 or 2); 0 otherwise.
    int ImplodeDictionary() const;
    int ImplodeTrees() const;
    // A method set through the item keeps its low 7 bits.
    void SetMethod(std::uint16_t method) { Method = static_cast<std::uint16_t>(method & 0x7F); }

    std::uint32_t ExpectedSignature;
    std::uint32_t Signature = 0;
    std::uint16_t VersionNeeded = 0;
    std::uint16_t Flag = 0;
    std::uint16_t Method = 0;
    std::uint16_t Time = 0;
    std::uint16_t Date = 0;
    std::uint32_t Crc32 = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t UncompressedSize = 0;
    std::string FileName;  // the stored bytes; the lengths on disk are those of these texts
    std::string ExtraField;

protected:
    // The fields both headers hold in the same order, from the version needed to the uncompressed size.
    void ReadShared(FieldReader& r);
    void WriteShared(FieldWriter& w) const;
};

class TQbZipLocalFileHeader : public TQbZipFileHeader
{
public:
    TQbZipLocalFileHeader() : TQbZipFileHeader(kLocalSignature) {}
    // From the stream's position, which is left right after the record; a short record raises EQbReadError.
    void Read(TStream& stream);
    void Write(TStream& stream) const;
};

class TQbZipDirectoryFileHeader : public TQbZipFileHeader
{
public:
    TQbZipDirectoryFileHeader() : TQbZipFileHeader(kCentralSignature) {}
    void Read(TStream& stream);
    void Write(TStream& stream) const;

    std::uint16_t VersionMadeBy = 0;
    std::uint16_t DiskNumberStart = 0;
    std::uint16_t InternalAttributes = 0;
    std::uint32_t ExternalAttributes = 0;
    std::uint32_t RelativeOffset = 0;
    std::string FileComment;
};

class TQbZipDirectoryFileFooter
{
public:
    static constexpr std::size_t kFixedSize = 22;
    void Read(TStream& stream);
    void Write(TStream& stream) const;
    bool IsValid() const { return Signature == kEndSignature; }

    std::uint32_t Signature = 0;
    std::uint16_t DiskNumber = 0;
    std::uint16_t StartDisk = 0;
    std::uint16_t EntriesOnDisk = 0;
    std::uint16_t TotalEntries = 0;
    std::int32_t DirectorySize = 0;
    std::uint32_t DirectoryOffset = 0;
    std::string Comment;
};

struct TQbZipDataDescriptor
{
    std::uint32_t Crc32 = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t UncompressedSize = 0;
    void Write(TStream& stream) const;
};

}  // namespace basetool::ziplib
