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
    friend class ArxelPass;
    void Report(bool is_folder, std::int64_t entry_offset);

    TArxelEntry m_entry;
    std::int32_t m_count = 0;
    std::int64_t m_total_pack = 0;
    std::int64_t m_total_unpack = 0;
    int m_mode = 0;  // 0 fire events, 1 add names to m_list
    TStringList* m_list = nullptr;
};

}  // namespace archive
