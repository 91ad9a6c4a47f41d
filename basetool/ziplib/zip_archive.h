#pragma once
// The ZIP form of the archive model: reads a ZIP file's directory into entries, writes the whole file anew from
// the entries and their pending actions (beside the archive, renamed over it when complete), splits what it
// writes into volumes by SpanningThreshold, keeps a self-extracting stub, and hands the work on one entry to the
// helpers that the zipper and the zip kit install.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basetool/ziplib/archive.h"
#include "basetool/ziplib/zip_headers.h"
#include "basetool/ziplib/zip_item.h"

namespace basetool::ziplib {

class TQbVolumeSetStream;

class TQbZipArchive : public TQbArchive
{
public:
    using ExtractToFileHelper = std::function<void(TQbZipArchive* Sender, TQbZipItem* Item, const std::string& Name)>;
    using ExtractToStreamHelper = std::function<void(TQbZipArchive* Sender, TQbZipItem* Item, TStream& Stream)>;
    using TestHelper = std::function<void(TQbZipArchive* Sender, TQbZipItem* Item)>;
    using InsertHelper = std::function<void(TQbZipArchive* Sender, TQbZipItem* Item, TStream& Output)>;
    using InsertFromStreamHelper =
        std::function<void(TQbZipArchive* Sender, TQbZipItem* Item, TStream& Output, TStream& Input)>;

    TQbZipArchive(const std::string& file_name, std::uint16_t mode);
    ~TQbZipArchive() override;

    std::unique_ptr<TQbArchiveItem> CreateItem(const std::string& file_spec) override;
    void ExtractItemAt(std::int32_t index, const std::string& name) override;
    void ExtractItemToStreamAt(std::int32_t index, TStream& stream) override;
    void LoadArchive() override;
    void SaveArchive() override;
    void TestItemAt(std::int32_t index) override;
    std::string FixName(const std::string& name) override;

    // Stores the archive comment; a comment that is not empty marks the archive changed.
    void SetZipfileComment(const std::string& text);
    const std::string& ZipfileComment() const { return m_end.Comment; }

    // The disk requests of a set on removable disks: the event when set, otherwise the answer is abort (this
    // program shows no window for them).
    virtual void RequestLastDisk(bool& abort);
    virtual void RequestNthDisk(std::uint8_t disk_number, bool& abort);
    virtual void RequestBlankDisk(bool& abort);

    // Events of the zip kit, called by its item procedures.
    void DoConfirmOverwrite(std::string& name, bool& confirm);
    void DoNeedPassword(std::string& new_password);

    // The volume name n of an archive: the extension's first two characters and n mod 100 as two digits.
    static std::string MakeVolumeName(const std::string& name, int n);
    // The set's volumes when the archive is spanned (null otherwise).
    TQbVolumeSetStream* VolumeSet() const { return m_volume_set; }
    const TQbZipDirectoryFileFooter& EndRecord() const { return m_end; }

    TQbZipSupportedMethod CompressionMethodToUse = TQbZipSupportedMethod::smBestMethod;
    std::uint16_t CurrentDisk = 0;
    TQbZipDeflationOption DeflationOption = TQbZipDeflationOption::doNormal;
    bool DriveIsRemovable = false;  // no drive of this system counts as removable
    bool IsExecutable = false;
    std::string Password;
    std::uint8_t PasswordRetries = 3;
    std::int32_t StubSize = 0;
    // When an entry fails to compress during a save: false (the tool's choice) fails the whole save after the
    // failure event and keeps the old archive; true leaves the entry out and writes the rest.
    bool DropFailedEntries = false;

    ExtractToFileHelper OnExtractToFile;
    ExtractToStreamHelper OnExtractToStream;
    TestHelper OnTest;
    InsertHelper OnInsert;
    InsertFromStreamHelper OnInsertFromStream;
    TQbRequestDiskEvent OnRequestLastDisk;
    TQbRequestNthDiskEvent OnRequestNthDisk;
    TQbRequestDiskEvent OnRequestBlankDisk;
    TQbConfirmOverwriteEvent OnConfirmOverwrite;
    TQbNeedPasswordEvent OnNeedPassword;

protected:
    std::string StoredName(const std::string& name) override;

private:
    TQbZipItem& ZipItem(std::int32_t index) { return static_cast<TQbZipItem&>(*Item(index)); }
    // Loading.
    std::int64_t FindEndRecord(TStream& stream);
    void LoadSpannedSet();
    bool OpenImageForRead(std::int32_t image, std::unique_ptr<TFileStream>& volume);
    void ReadDirectory(TStream& stream, std::int64_t end_at, std::uint16_t total);
    // Saving.
    void WriteVolumes(const std::string& built, const std::vector<std::int64_t>& cuts);
    std::string VolumeTarget(std::int32_t n);

    TQbZipDirectoryFileFooter m_end;
    TQbVolumeSetStream* m_volume_set = nullptr;  // the archive's stream while it is a spanned set
};

}  // namespace basetool::ziplib
