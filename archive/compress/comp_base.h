#pragma once
// The base of the archive writers: one compression run gathers the files named by FileSpec, filters and
// merges them with the entries of an existing archive (new, replaced, kept, renamed, deleted), writes the
// new archive into a temporary file beside the old one through the hooks a format overrides, renames it over
// the archive, and deletes moved sources.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/components/zip_common.h"
#include "archive/compress/comp_files.h"

namespace archive {

// What became of an entry in this run.
enum class EntryState : std::uint8_t {
    New = 0,       // gathered in this run, to be added
    Replaced = 1,  // an existing entry whose file changed: added again
    Kept = 2,      // an existing entry copied as it is
    Skip = 3,      // not written: deleted, refused, or failed
    Renamed = 4,   // written under a new name
};

// One entry of the compressor's list.
struct TCompEntry
{
    std::vector<std::uint8_t> record;  // the format's directory record (a ZIP central record: 46 bytes)
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
    std::uint32_t date = 0;  // DOS date and time
    std::uint32_t attributes = 0;
    EntryState state = EntryState::New;
    std::uint32_t local_offset = 0;    // where the entry's local header is: old archive, then new
    std::uint32_t written_length = 0;  // bytes of the entry in the new archive, local header to end of data
    std::string comment;
    std::string stored_name;  // an existing entry's name as the archive stores it
    bool crc_known = false;   // the format keeps the entry's CRC-32 of its data, below
    std::uint32_t crc32 = 0;
    bool gathered = false;  // a file found in this run is this entry
};

struct TCompListItem
{
    std::string name;  // full source path, or the stored name
    std::unique_ptr<TCompEntry> entry;
    std::int32_t spec_index = 0;  // FileSpec entry that found it, plus 1 (0 for existing entries)
};

class TCompBase : public TZipCommon
{
public:
    using TOnNonWriteableArchive =
        std::function<void(TZipCommon* Sender, const std::string& FileName, bool& WriteToFile)>;
    using TOnRecurseDir = std::function<void(TZipCommon* Sender, const std::string& Dir)>;
    using TOnRenameFile =
        std::function<void(TZipCommon* Sender, const std::string& OldFilename, std::string& NewFilename)>;
    using TOnReplaceFile = std::function<void(
        TZipCommon* Sender, const std::string& OldFN, const std::string& FN, TDateTime OldDate, TDateTime NewDate,
        std::uint32_t OldSize, std::uint32_t NewSize, std::uint32_t OldAttr, std::uint32_t NewAttr, bool& Replace)>;
    using TOnClearDisk = std::function<void(TZipCommon* Sender, const std::string& Drive, std::int64_t RequiredSpace,
                                            std::int64_t FreeSpace, std::int64_t TotalSpace, bool& Cancel)>;
    using TAddFileHook = std::function<void(std::int32_t index, const std::string& folder, const ArcSearchRec& rec)>;

    TCompBase();
    ~TCompBase() override;

    // Runs one compression; the number of files added (files deleted for swDelete).
    std::int32_t Compress();

    void SetArchiveFile(const std::string& name) override;
    void BuildOutputName(const std::string& entry_name) override;

    TCompressMethod CompressMethod() const { return m_compress_method; }
    void SetCompressMethod(TCompressMethod value);
    TDeflateType DeflateType() const { return m_deflate_type; }
    void SetDeflateType(TDeflateType value);
    std::string DefaultDir();
    void SetDefaultDir(const std::string& value);
    const std::string& DefaultExt() const { return m_default_ext; }
    void SetDefaultExt(const std::string& value);
    void ApplyDefaultExt();

    bool StoreAlreadyCompressedFiles = true;
    bool StoreEmptySubDirs = false;
    TSwitch Switch = TSwitch::swAdd;
    bool VerifyBeforeDelete = true;
    // An existing entry whose date, size and attributes match a found file counts as that file only when its
    // CRC-32 matches the file's too; otherwise the file is a changed one. For callers that delete what the run
    // reports as in the archive: a file rewritten within the 2 seconds of a DOS time at the same size would
    // otherwise be taken for the old one and lost.
    bool CompareCrcOfUnchanged = false;
    // The run writes the archive only when every file it gathered goes into it: one that cannot be added
    // leaves the archive as it was before the run (or no archive, when there was none). For callers that
    // delete what the run reports as packed.
    bool AllOrNothing = false;

    TOnClearDisk OnClearDisk;
    TOnNonWriteableArchive OnNonWriteableArchive;
    TOnRecurseDir OnRecurseDir;
    TOnRenameFile OnRenameFile;
    TOnRenameFile OnRenameDupFile;
    TOnReplaceFile OnReplaceFile;
    TOnReadFile OnReadFile;    // the read-file hook: found files whose extension is in NameList
    TAddFileHook AddFileHook;  // every gathered file; AddFoundFile unless replaced

    // What the last run did with the files it gathered: how many it found (after the attribute filter
    // and ExcludeSpec), and how many of them the archive holds now (added, replaced, or already there
    // unchanged). Equal counts mean that every gathered file is in the archive.
    std::int32_t FilesGathered() const { return m_files_gathered; }
    std::int32_t FilesInArchive() const { return m_files_in_archive; }
    bool ArchiveWritten() const { return m_archive_written; }

protected:
    // Hooks of the format, in the order of their slots.
    virtual bool ReadFirstHeader(std::string& name, ArcHandle archive, bool central);
    virtual std::uint32_t GetLocalHeaderSize(bool flag);
    virtual bool ReadNextHeader(std::string& name, ArcHandle archive, bool central);
    virtual bool CompressFile(ArcHandle archive, std::size_t index);
    virtual bool ReadHeader(ArcHandle archive, std::string& name, bool central);
    virtual void DoCompress();
    virtual void EntryFound(const std::string& name);
    virtual void CopyEntry(ArcHandle old_archive, ArcHandle new_archive, bool flag, std::size_t index);
    virtual void ScanExistingEntries(ArcHandle old_archive, bool flag);
    virtual void SaveComments();
    virtual void WriteCentralDirectory(ArcHandle new_archive, bool flag);
    virtual void ReportEntries();
    virtual void AfterReplace();
    virtual void GetEntryInfo(std::size_t index, std::string& name, std::size_t& length, std::string& data);
    virtual void SetFileComment(std::size_t index, const std::string& text);
    virtual void SetArchiveComment(const std::string& text);
    virtual std::int32_t ReadComments();
    virtual bool ReplaceArchive(const std::string& temp_name, const std::string& archive_name);
    virtual std::int32_t GetArchiveComment(std::string& text);
    virtual std::int32_t EntryQuery(const std::string& name);
    // The offset of the first entry of an existing archive (bytes in front of it are a stub kept as it is).
    virtual std::uint32_t EntriesStart(ArcHandle archive);
    // The existing archive could not be read as one of this format.
    virtual bool ExistingArchiveUnreadable() const { return false; }

    // The run and its parts.
    std::int32_t RunCompress();
    void ListArchive();
    bool CheckWriteable(const std::string& name);
    void ProcessEntries(ArcHandle old_archive, ArcHandle new_archive);
    void GatherFileSpec(std::size_t index);
    void GatherFiles(std::int32_t index, const std::string& mask, const std::string& folder);
    void AddFoundFile(std::int32_t index, const std::string& folder, const ArcSearchRec& rec);
    bool AttributeAllowed(std::uint32_t attributes) const;
    std::int32_t AddEntry(std::int32_t index, const std::string& path, bool adding, std::uint32_t attributes,
                          std::uint32_t date, std::uint32_t size);
    // Copies count bytes in blocks of 32 KB; crc_width 32 keeps the entry's CRC, encrypt ciphers on the way.
    std::int64_t CopyBytes(ArcHandle source, std::int64_t count, ArcHandle target, int crc_width = 0,
                           bool encrypt = false);
    std::uint32_t EntryDate(std::uint32_t date) const;
    void FreeEntries();
    bool DeleteFileOrRecycle(const std::string& name);

    // Services for the format.
    bool OpenSourceFile(ArcHandle& handle, const std::string& name, std::uint32_t size);
    bool BeginEntry(std::string& name, std::int32_t count);
    void RenameByEvent(std::string& name);
    // Index of a list name, without regard to case; -1 when absent.
    std::int32_t FindInList(const std::string& name) const;
    TCompEntry& Entry(std::size_t index) { return *m_entries[index].entry; }
    // The directory record size of the archive type (0: entries cannot be added).
    std::size_t RecordSize() const;

    std::vector<TCompListItem> m_entries;
    std::vector<std::string> m_move_list;
    std::vector<std::size_t> m_move_entries;  // list index of each moved source
    bool m_new_archive = false;
    std::uint16_t m_allowed_methods = 0;
    std::string m_format_ext;
    std::string m_temp_name;      // the archive being built
    std::int32_t m_current = -1;  // the entry being handled
    std::uint32_t m_next_pos = 0;
    std::uint32_t m_cur_pos = 0;

    // Run state.
    bool m_archive_written = false;
    bool m_archive_unchanged = false;
    bool m_run_failed = false;  // the format gave up on the whole run (a disk set that failed)
    std::int64_t m_run_total = 0;
    std::int32_t m_files_added = 0;
    std::int32_t m_files_deleted = 0;
    std::int32_t m_files_gathered = 0;
    std::int32_t m_files_in_archive = 0;

private:
    void CountFilesInArchive();
    void DeleteMovedSources();
    // A list name changed while files are gathered.
    void NoteRenamed(std::size_t index);
    // Whether a found file is the archive of the run or the copy being built beside it.
    bool IsRunArchive(const std::string& path, const ArcSearchRec& rec);

    // While files are gathered, the list's names folded to upper case -> their indexes, so that finding each
    // gathered file in a list of thousands takes no pass over it. Entries come in as the list grows; a renamed
    // entry is filed again under its new name and found under its old one no more, as every hit is checked
    // against the name the entry has now.
    bool m_gathering = false;
    mutable std::unordered_map<std::string, std::vector<std::size_t>> m_name_index;
    mutable std::size_t m_indexed = 0;
    // The identities of the archive and its copy, taken once while files are gathered.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_run_archives;
    bool m_run_archives_known = false;

    TCompressMethod m_compress_method = TCompressMethod::cmStore;
    TDeflateType m_deflate_type = TDeflateType::dtDeflateN;
    std::string m_default_dir;
    std::string m_default_ext;
};

}  // namespace archive
