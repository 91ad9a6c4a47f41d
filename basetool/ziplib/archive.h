#pragma once
// The format-independent archive: its entries with their pending actions, the archive file's stream, the
// options, the status, the events and the log. Whole-archive operations mark entries and leave the format's work
// to six operations a format implements (create an entry, extract one to a file or a stream, load, save, test).
// No operation changes the current folder: relative names are taken below BaseDirectory.

#include <cstdint>
#include <memory>
#include <string>

#include "basetool/ziplib/archive_list.h"
#include "basetool/ziplib/pad_lock.h"
#include "basetool/ziplib/qb_types.h"
#include "basetool/ziplib/streams.h"

namespace basetool::ziplib {

class TQbArchive : public TObject
{
public:
    // Opens the archive file as a file stream with the mode (a failure raises EFOpenError or EFCreateError);
    // BaseDirectory starts as the program's folder.
    TQbArchive(const std::string& file_name, std::uint16_t mode);
    ~TQbArchive() override;
    TQbArchive(const TQbArchive&) = delete;
    TQbArchive& operator=(const TQbArchive&) = delete;

    // The format's operations.
    virtual std::unique_ptr<TQbArchiveItem> CreateItem(const std::string& file_spec) = 0;
    virtual void ExtractItemAt(std::int32_t index, const std::string& name) = 0;
    virtual void ExtractItemToStreamAt(std::int32_t index, TStream& stream) = 0;
    virtual void LoadArchive() = 0;
    virtual void SaveArchive() = 0;
    virtual void TestItemAt(std::int32_t index) = 0;

    // Events; each sets its out value to the default first.
    virtual void DoProcessItemFailure(TQbArchiveItem* item, TQbProcessType type, TQbErrorClass error_class,
                                      std::int32_t code);
    virtual void DoArchiveProgress(std::uint8_t progress, bool& abort);
    virtual void DoArchiveItemProgress(TQbArchiveItem* item, std::uint8_t progress, bool& abort);
    virtual void DoConfirmProcessItem(TQbArchiveItem* item, TQbProcessType type, bool& confirm);
    virtual void DoConfirmSave(bool& confirm);
    virtual void DoLoad();
    // The progress of one entry's compression or extraction, for the entry being processed.
    virtual void DoInflateProgress(std::uint8_t progress, bool& abort);
    virtual void DoSave();
    // The stored form of a name.
    virtual std::string FixName(const std::string& name);
    virtual std::int32_t GetSpanningThreshold() const { return m_spanning_threshold; }
    virtual void SetSpanningThreshold(std::int32_t value) { m_spanning_threshold = value; }

    // Adds one new entry, unless its name is taken (then it freshens, replaces or reports a duplicate).
    virtual void Add(std::unique_ptr<TQbArchiveItem> item);
    void AddFiles(const std::string& mask, std::uint32_t attributes);
    void AddFilesEx(const std::string& mask, const std::string& exclude, std::uint32_t attributes);
    // Adds or replaces one entry from the stream and saves at once.
    void AddFromStream(const std::string& name, TStream& stream);
    void DeleteAt(std::int32_t index);
    void DeleteFiles(const std::string& mask);
    void DeleteFilesEx(const std::string& mask, const std::string& exclude);
    // Extracts one entry; a failure goes to OnProcessItemFailure. True when it was extracted (or not confirmed).
    bool ExtractAt(std::int32_t index, const std::string& new_name);
    // The number of matching entries that failed.
    std::int32_t ExtractFiles(const std::string& mask);
    std::int32_t ExtractFilesEx(const std::string& mask, const std::string& exclude);
    // Extracts the entry of that name into the stream; a name not stored does nothing. False when it failed.
    bool ExtractToStream(const std::string& name, TStream& stream);
    std::int32_t FindFile(const std::string& name) const { return m_items.Find(name); }
    std::int32_t FindItem(const TQbArchiveItem* item) const { return m_items.Find(item->GetFileName()); }
    void FreshenAt(std::int32_t index);
    void FreshenItem(const TQbArchiveItem* item);
    void ReplaceAt(std::int32_t index);
    void ReplaceItem(const TQbArchiveItem* item);
    virtual void Move(TQbArchiveItem* item, const std::string& new_path);
    virtual void Load();
    virtual void Save();

    // A trailing '\' is dropped; a folder that does not exist raises EQbNoSuchDirectory.
    void SetBaseDirectory(const std::string& text);
    const std::string& BaseDirectory() const { return m_base_directory; }
    void SetLogFile(const std::string& name) { m_log_file = name; }
    const std::string& LogFile() const { return m_log_file; }
    // Closes an open log; on with a log file set creates it anew with a first line for the archive.
    void SetLogging(bool on);
    bool Logging() const { return m_logging; }

    std::int32_t Count() const { return m_items.Count(); }
    TQbArchiveItem* Item(std::int32_t index) const { return m_items.Get(index); }
    // The archive's stream; EQbNoArchive when it has none left (a set that could not be opened again).
    TStream& Stream();
    TQbArchiveStatus Status() const { return m_status; }
    void SetStatus(TQbArchiveStatus status) { m_status = status; }
    std::uint16_t Mode() const { return m_mode; }

    const std::string ArchiveName;
    bool AutoSave = false;
    TQbArchiveItem* CurrentItem = nullptr;
    bool DOSMode = false;
    TQbExtractOptions ExtractOptions;
    TStream* InStream = nullptr;  // the source of a pending AddFromStream, during its save
    bool IsDirty = false;
    bool Spanned = false;
    TQbStoreOptions StoreOptions;
    std::string TempDirectory;

    TQbArchiveItemFailureEvent OnProcessItemFailure;
    TQbArchiveProgressEvent OnArchiveProgress;
    TQbArchiveItemProgressEvent OnArchiveItemProgress;
    TQbArchiveItemConfirmEvent OnConfirmProcessItem;
    TQbArchiveConfirmEvent OnConfirmSave;
    TQbArchiveEvent OnLoad;
    TQbArchiveProgressEvent OnInflateProgress;  // bound to DoInflateProgress at creation
    TQbRequestImageEvent OnRequestImage;
    TQbArchiveEvent OnSave;

protected:
    void CheckValid() const;
    void Lock();
    void Unlock();
    // Lock for the life of the object; Unlock on every way out.
    class Locked
    {
    public:
        explicit Locked(TQbArchive& archive) : m_archive(archive) { m_archive.Lock(); }
        ~Locked() { m_archive.Unlock(); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        TQbArchive& m_archive;
    };
    // Saves first when the item has a pending action.
    void SaveIfNeeded(const TQbArchiveItem* item);
    // The path of a disk name: names that do not begin at the root are taken below BaseDirectory.
    std::string DiskPath(const std::string& name) const;
    // Sets DiskFileName of an entry from BaseDirectory and its name (searched below it with soRecurse).
    void ResolveDiskFileName(TQbArchiveItem& item);
    // The entry's name matches the mask ('/' read as '\', the mask's drive left out); an empty mask matches
    // nothing.
    bool Matches(const TQbArchiveItem& item, const std::string& mask) const;
    // The stored form of a name for a renamed entry (the format's own spelling of FixName).
    virtual std::string StoredName(const std::string& name) { return FixName(name); }
    // The index of the item in the list, -1 when it is no longer there.
    std::int32_t IndexOfItem(const TQbArchiveItem* item) const;
    // The entry at the index once its pending changes reached the file; null when that save took it away.
    TQbArchiveItem* EntryForOperation(std::int32_t index);
    // Asks to process the item; when confirmed, makes the change, marks the item and saves with AutoSave.
    void MarkIfConfirmed(TQbArchiveItem* item, TQbProcessType type, TQbArchiveAction action,
                         const std::function<void()>& change = {});
    void ReportFailure(TQbArchiveItem* item, TQbProcessType type, const std::exception& error);
    // Asks to extract the item and runs the extraction; its failure goes to OnProcessItemFailure (false), a
    // user abort stops the operation.
    bool ExtractGuarded(TQbArchiveItem* item, const std::function<void()>& extract);
    // With DOSMode: the name below BaseDirectory in its short form; '\' between its parts either way.
    std::string DosModeName(const std::string& name) const;
    void WriteLog(const std::string& name, int kind);
    // Removes the item at the index from the list and frees it.
    void RemoveAt(std::int32_t index) { m_items.DeleteAt(index); }
    std::int32_t AppendItem(std::unique_ptr<TQbArchiveItem> item) { return m_items.Add(std::move(item)); }
    void RenameItem(std::int32_t index, const std::function<void(TQbArchiveItem&)>& change)
    {
        m_items.ChangeName(index, change);
    }
    // A new stream on the archive file with the same mode (after the file was replaced by a save).
    void ReopenStream();

    std::string m_base_directory;
    std::int32_t m_spanning_threshold = 0;
    std::string m_log_file;
    bool m_logging = false;
    std::unique_ptr<TFileStream> m_log;
    std::uint16_t m_mode;
    bool m_owns_stream = true;
    TQbPadLock m_lock;
    TQbArchiveStatus m_status = TQbArchiveStatus::asInvalid;
    std::unique_ptr<TStream> m_stream;
    TQbArchiveList m_items;
};

}  // namespace basetool::ziplib
