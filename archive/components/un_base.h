#pragma once
// The base of every extractor: one extraction run from start to end (open, run events, the format's own
// extraction) and the per-entry services every format shares: the overwrite decision, opening the output,
// copying stored data, date and attributes, the CRC check and the progress of skipped entries.

#include <cstdint>
#include <memory>
#include <string>

#include "archive/components/zip_common.h"

namespace archive {

// Filled by each format before an entry is written; read by the decoding engines.
struct EntryDecodingRecord
{
    std::uint16_t flags = 0;  // bit 0: encrypted
    std::uint32_t method = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
};

class TUnBase : public TZipCommon
{
public:
    TUnBase();

    TCpuType CpuType = TCpuType::cptAuto;
    bool CreateStoredDirs = false;
    TUnBase_OnFileExists OnFileExists;
    bool RestoreFileAttr = true;

    // Number of files extracted; errors reach the caller through OnError and as E_RAISE.
    std::int32_t Extract();
    std::int32_t ExtractNoOutput();
    // Every selected entry's data into one stream, entry after entry (output kind 1).
    std::int32_t ExtractToStream(TArcStream& stream);
    void SetExtractDir(const std::string& value) override;

    bool MatchesFileSpec(const std::string& name) override;
    virtual bool CheckCrc(int crc_width, std::uint32_t stored_crc);
    virtual void ExtractArchive(ArcHandle& archive, TArcStream* stream);

    // Services for the formats, in the order an entry uses them.
    bool PrepareOutputFile(bool is_directory);
    bool OpenOutput(ArcHandle& handle, TArcStream*& stream, const std::string& entry_name,
                    const std::string& output_name);
    std::int64_t CopyStored(ArcHandle archive, ArcHandle output, const EntryDecodingRecord& record,
                            const std::string& name, int crc_width);
    void FinishOutputFile(ArcHandle handle, TArcStream* stream, std::uint32_t attributes, std::uint32_t dos_time,
                          const std::string& output_name);
    void SkipProgress(const EntryDecodingRecord& record);

    std::int32_t FilesExtracted() const { return m_files_extracted; }
    // File entries (not folders) the format selected in the run: each one is extracted or fails.
    std::int32_t SelectedFiles() const { return m_selected_files; }
    const std::string& EntryName() const { return m_entry_name; }

protected:
    std::int32_t RunExtract();
    bool OpensOwnArchive() const;

    bool m_password_failed = false;
    std::unique_ptr<TUnBaseHeaderObj> m_header_list;
    std::string m_entry_name;
    std::int32_t m_run_counter = 0;
    std::uint8_t m_run_byte = 0;
    std::int32_t m_files_extracted = 0;
    std::int32_t m_selected_files = 0;
    EntryDecodingRecord m_record;
};

}  // namespace archive
