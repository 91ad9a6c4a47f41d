#pragma once
// The archive viewer: extracts nothing, walks the directory of an archive of any detected type and reports
// every entry through events, or collects the names into a list.

#include <cstdint>
#include <functional>
#include <string>

#include "archive/components/zip_common.h"

namespace archive {

// The values of the entry being reported, readable by the OnRead handler.
struct TArxelEntry
{
    std::string name;
    TDateTime date = kDosEpochDays;
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
    std::uint32_t crc = 0;
    bool encrypted = false;
    std::uint16_t version_made_by = 0;
    std::uint16_t version_needed = 0;
    std::uint32_t method = 0;
    std::string method_name;
    std::uint32_t attributes = 0;
    std::int32_t ratio = 0;
    std::string comment;
    std::string volume_name;
};

class TArxel : public TZipCommon
{
public:
    using TOnTotals = std::function<void(TZipCommon* Sender, std::int64_t UnpackSize, std::int64_t PackSize,
                                         std::int32_t Ratio, std::int32_t NumFiles)>;
    TArxel();

    bool ShowEmptyDirs = false;
    TNotifyEvent OnReadBegin, OnReadEnd;
    TOnReadFile OnReadFile;
    TOnTotals OnTotals;

    bool Activate();
    void GetFileList(TStringList& list);
    bool ReadWithInternalHandlers();

    const TArxelEntry& Entry() const { return m_entry; }
    // Entries reported by the last pass (folders not counted).
    std::int32_t FileCount() const { return m_count; }

private:
    enum class Step { Go, End };
    bool StartUp(ArcHandle h);
    Step EntryStep(ArcHandle h);
    Step ZipCentralStep(ArcHandle h);
    Step ZipLocalStep(ArcHandle h);
    Step TarStep(ArcHandle h);
    Step GzipStep(ArcHandle h);
    Step UueStep(ArcHandle h);
    Step LhaStep(ArcHandle h);
    Step CabStep(ArcHandle h);
    Step RarStep(ArcHandle h);
    Step ArjStep(ArcHandle h);
    Step ArcStep(ArcHandle h);
    Step ZooStep(ArcHandle h);
    Step HaStep(ArcHandle h);
    Step BhStep(ArcHandle h);
    Step Rar5Step(ArcHandle h);
    Step AceStep(ArcHandle h);
    bool StartUpMore(ArcHandle h);
    bool StartUpRar5(ArcHandle h, std::int64_t start);
    bool StartUpAce(ArcHandle h, std::int64_t start);
    // Ends the walk at a header that does not hold together (reported on the first entry only).
    Step BadHeader();
    void Report(bool is_folder, std::int64_t entry_offset);

    TArxelEntry m_entry;
    std::int64_t m_read_pos = 0;
    std::int64_t m_end_pos = 0;
    std::size_t m_header_size = 0;
    std::vector<std::uint8_t> m_header;
    std::int32_t m_count = 0;
    std::int64_t m_total_pack = 0;
    std::int64_t m_total_unpack = 0;
    int m_mode = 0;  // 0 fire events, 1 add names to m_list
    TStringList* m_list = nullptr;
    bool m_zip_central = false;
    bool m_first_entry = true;
    std::string m_folder_prefix;  // ARC folder entries name the folder of the entries that follow
    std::uint32_t m_cab_files_left = 0;
    std::uint32_t m_ha_files_left = 0;  // from the archive header
    bool m_rar5 = false;                // the RAR layout of version 5
};

}  // namespace archive
