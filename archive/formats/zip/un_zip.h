#pragma once
// ZIP and JAR extraction: the central directory walk (or, without a usable directory, the local headers),
// entry selection, password checks and the per-entry protocol of the extractor base.

#include <cstdint>
#include <vector>

#include "archive/components/un_base.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

class TUnZip : public TUnBase
{
public:
    TUnZip();
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

    std::int32_t ScanCentralDir(ArcHandle& archive);
    std::int32_t ScanLocalHeaders(ArcHandle& archive);
    void ExtractCentralList(ArcHandle& archive, TArcStream* stream);
    void ExtractLocalList(ArcHandle& archive, TArcStream* stream);
    bool ExtractEntry(ArcHandle& archive, TArcStream* stream, std::uint32_t attributes);
    bool CheckPassword(ArcHandle& archive);

    // Entries of the run that were selected but could not be extracted whole.
    std::int32_t FailedEntries() const { return m_failed_entries; }

private:
    // The bytes one selected entry covers: its local header, name, extra field and data.
    struct Extent
    {
        std::uint64_t start = 0;
        std::uint64_t end = 0;
    };
    struct CentralWalk
    {
        std::int32_t selected = 0;
        std::uint32_t walked = 0;
        bool damaged = false;  // a record ran past its disk, already reported
        std::vector<Extent> extents;
    };
    // How the local header that a central record points at fits it.
    enum class LocalFit {
        Fits,
        Missing,        // no local header there, or one that does not hold together
        PastDirectory,  // its data would run into the central directory
        OtherName,      // it names another file than the central record
    };
    // Walks the central records of the disk in hand from offset up to limit; false when the walk must end
    // there (cancelled, or a record that does not hold together), true when the disk simply ended.
    bool WalkCentralRecords(ArcHandle& archive, std::uint32_t offset, std::uint32_t limit, const ZipEndRecord& end,
                            CentralWalk& walk);
    LocalFit CheckLocalHeader(ArcHandle& archive, const ZipCentralHeader& central, std::uint32_t directory_offset,
                              Extent& extent);
    // Entries whose data overlap would be decoded more than once (or one out of another's bytes): the archive
    // is damaged, and nothing of it is extracted.
    static bool Overlapping(std::vector<Extent>& extents);
    void DropSelected();
    bool AddSelected(std::uint32_t attributes, std::uint32_t disk, std::uint32_t offset, const std::uint8_t* central,
                     std::uint32_t dos_time, std::uint32_t packed, std::uint32_t unpacked, std::uint16_t flags);
    std::string ConvertName(const std::string& raw, std::uint16_t flags) const;
    // Reads the local header at offset and its name, and skips its extra field; false (reported) when it does
    // not hold together or its data (packed_size, or the local header's own when 0) would run past the archive.
    bool ReadLocalEntry(ArcHandle& archive, std::uint32_t offset, std::uint32_t packed_size, std::string& name);

    ZipLocalHeader m_local;
    std::int32_t m_failed_entries = 0;
};

// A JAR archive: ZIP in every respect but the types that choose it.
class TUnJar : public TUnZip
{
};

}  // namespace archive
