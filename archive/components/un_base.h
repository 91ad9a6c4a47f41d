#pragma once
// The base of every extractor: one extraction run from start to end (open, run events, the format's own
// extraction) and the per-entry services every format shares: the overwrite decision, opening the output,
// copying stored data, date and attributes, the CRC check and the progress of skipped entries.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
    // The name test of an entry that holds a file: a name with nothing after its last folder names none, and
    // is reported instead of being passed over in silence.
    bool SelectsFile(const std::string& name);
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

    // What the formats whose entries are each one stream of data (all but ZIP) tell of an entry to be written.
    struct EntryWrite
    {
        int crc_width = 32;
        std::uint32_t stored_crc = 0;
        std::uint32_t dos_time = 0;
        std::uint32_t attributes = kAttrArchive;
        // At or above 0: the entry goes on with a file that the previous part of it (in the volume before)
        // wrote this run, of this size; the file is written on from there without asking.
        std::int64_t continue_at = -1;
    };
    // The whole protocol of one file entry of such a format, after BuildOutputName and with m_record filled:
    // the overwrite decision, the output opened, decode writing the data (the archive positioned at it, the
    // running CRCs at their start values), the output finished and the CRC checked. True when the entry was
    // written whole and passed; a refusal of the caller's own also gives true. Errors raised inside end the entry.
    bool WriteEntry(const EntryWrite& entry, const std::function<void(ArcHandle output)>& decode);

    // Helpers of the formats that list their entries first.
    // A run: a fresh header list, list then (when it selected any) extract, an error raised inside ending the
    // run (it was reported); the list is freed afterwards.
    void ListAndExtract(const std::function<std::int32_t()>& list, const std::function<void()>& extract);
    // A selected entry into the header list (with its name as the record's data, when given) and its sizes into
    // the run's totals; a file, unlike a folder, is one that must be written whole.
    void AddListed(std::uint32_t offset, std::uint32_t attributes, bool is_file, std::uint32_t packed,
                   std::uint32_t size, std::uint32_t dos_time, std::string_view name = {});
    // A folder entry of the output name: nothing is written or counted, unless CreateStoredDirs asks for the
    // folder below the target.
    void FolderEntry();
    // Stored data of m_record (whose packed and unpacked sizes must agree) from the archive's position into out;
    // a short copy fails the entry.
    void CopyStoredEntry(ArcHandle archive, ArcHandle out, int crc_width);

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
    OutputTarget m_target;  // the extract folder, held while a run writes into it
};

}  // namespace archive
