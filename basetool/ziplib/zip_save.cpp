// Writing a ZIP archive anew from its entries and their pending actions. The new archive is built in a file
// beside the old one, which stays as it is until the new one is complete: then the new file is synced and
// renamed over it (a spanned result is cut into volumes, each written beside its final name and renamed when
// all are written). Any failure on the way leaves the old archive and the entries as they were.
#include <algorithm>
#include <vector>

#include "basetool/ziplib/message_tables.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/qb_utils.h"
#include "basetool/ziplib/vm_stream.h"
#include "basetool/ziplib/volume_set.h"
#include "basetool/ziplib/zip_archive.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool::ziplib {

namespace pw = platform::win;

namespace {

constexpr std::size_t kCopyChunk = 32768;

bool IsAddAction(TQbArchiveAction a)
{
    return a == TQbArchiveAction::aaAdd || a == TQbArchiveAction::aaFreshen || a == TQbArchiveAction::aaReplace ||
           a == TQbArchiveAction::aaStreamAdd;
}

std::string FolderOf(const std::string& path)
{
    const std::string folder(pw::PathFolder(path));
    return folder.empty() ? std::string(".") : folder;
}

void LocalFromEntry(const TQbZipDirectoryFileHeader& h, TQbZipLocalFileHeader& local)
{
    local.VersionNeeded = h.VersionNeeded;
    local.Flag = h.Flag;
    local.Method = h.Method;
    local.Time = h.Time;
    local.Date = h.Date;
    local.Crc32 = h.Crc32;
    local.CompressedSize = h.CompressedSize;
    local.UncompressedSize = h.UncompressedSize;
    local.FileName = h.FileName;
    local.ExtraField = h.ExtraField;
}

// Copies count bytes from the source's position; a source that ends early raises EQbReadError.
void CopyBytes(TStream& from, TStream& to, std::int64_t count)
{
    std::vector<std::uint8_t> buffer(kCopyChunk);
    while (count > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(count, kCopyChunk));
        if (from.Read(buffer.data(), n) != n)
            throw EQbReadError();
        to.WriteBuffer(buffer.data(), n);
        count -= static_cast<std::int64_t>(n);
    }
}

// Files made during a save, deleted again unless the save gets to its end.
class Scratch
{
public:
    ~Scratch()
    {
        for (const std::string& name : m_names)
            (void)pw::DeleteFile(name);
    }
    const std::string& Add(std::string name) { return m_names.emplace_back(std::move(name)); }
    void Keep() { m_names.clear(); }

private:
    std::vector<std::string> m_names;
};

void SyncToDisk(TFileStream& stream)
{
    CheckFileError(stream.Handle().Sync());
}

}  // namespace

std::string TQbZipArchive::VolumeTarget(std::int32_t n)
{
    std::string name = MakeVolumeName(ArchiveName, n);
    if (OnRequestImage) {
        bool abort = false;
        OnRequestImage(this, n, name, abort);
        if (abort)
            throw EQbUserAbort();
    }
    return name;
}

void TQbZipArchive::SaveArchive()
{
    if (Spanned) {
        for (std::int32_t i = 0; i < Count(); ++i)
            Item(i)->Action = TQbArchiveAction::aaNone;
        IsDirty = false;
        throw EQbZipSpanOverwrite();
    }
    DriveIsRemovable = false;
    // Only a threshold splits; without one there is no limit but the 2 GiB of the format.
    const bool may_span = GetSpanningThreshold() > 0;
    const std::int64_t limit = may_span ? GetSpanningThreshold() : INT64_MAX;
    const std::string swap_dir = QbDirectoryExists(TempDirectory) ? TempDirectory : QbSystemTempDirectory();

    // The entries' headers as they are, to go back to when the save does not get through.
    std::vector<std::pair<TQbZipDirectoryFileHeader, TQbArchiveAction>> before;
    before.reserve(static_cast<std::size_t>(Count()));
    for (std::int32_t i = 0; i < Count(); ++i)
        before.emplace_back(ZipItem(i).Header(), Item(i)->Action);
    const TQbZipDirectoryFileFooter end_before = m_end;
    Scratch scratch;
    try {
        TStream& old = Stream();
        const std::string built = scratch.Add(QbGetTempFileName(FolderOf(ArchiveName), true));
        auto out_file = std::make_unique<TFileStream>(built, fmOpenReadWrite | fmShareExclusive);
        TFileStream& out = *out_file;
        if (auto* old_file = dynamic_cast<TFileStream*>(&old))
            (void)pw::CopyPermissions(old_file->Handle(), out.Handle());
        if (IsExecutable) {
            old.SetPosition(0);
            CopyBytes(old, out, StubSize);
        } else if (may_span) {
            out.WriteBuffer("PK00", 4);
        }

        TMemoryStream central;
        std::uint16_t entries = 0;
        std::int64_t v = 0;
        std::int64_t offset = out.Position();
        const std::int32_t count = Count();
        for (std::int32_t i = 0; i < count; ++i) {
            TQbZipItem& item = ZipItem(i);
            CurrentItem = &item;
            TQbZipDirectoryFileHeader& h = item.Header();
            bool written = false;
            if (item.Action == TQbArchiveAction::aaNone || item.Action == TQbArchiveAction::aaMove) {
                const std::uint32_t old_offset = h.RelativeOffset;
                h.DiskNumberStart = static_cast<std::uint16_t>(v);
                h.RelativeOffset = static_cast<std::uint32_t>(offset);
                old.SetPosition(old_offset);
                TQbZipLocalFileHeader old_local;
                old_local.Read(old);
                if (!old_local.IsValid())
                    throw EQbZipInvalid();
                TQbZipLocalFileHeader local;
                LocalFromEntry(h, local);
                local.Write(out);
                CopyBytes(old, out, h.CompressedSize);
                written = true;
            } else if (IsAddAction(item.Action)) {
                h.DiskNumberStart = static_cast<std::uint16_t>(v);
                h.RelativeOffset = static_cast<std::uint32_t>(offset);
                TQbVirtualMemoryStream data;
                data.SwapFileDir = swap_dir;
                try {
                    if (item.Action == TQbArchiveAction::aaStreamAdd) {
                        if (!OnInsertFromStream || InStream == nullptr)
                            throw EQbZipNoInsertion();
                        OnInsertFromStream(this, &item, data, *InStream);
                    } else {
                        if (!OnInsert)
                            throw EQbZipNoInsertion();
                        OnInsert(this, &item, data);
                    }
                } catch (const EQbUserAbort&) {
                    throw;
                } catch (const std::exception&) {
                    DoProcessItemFailure(&item, TQbProcessType::ptAdd, TQbErrorClass::ecFileOpenError, 0);
                    if (!DropFailedEntries)
                        throw;
                    item.Action = TQbArchiveAction::aaDelete;
                }
                if (item.Action != TQbArchiveAction::aaDelete) {
                    TQbZipLocalFileHeader local;
                    LocalFromEntry(h, local);
                    local.Write(out);
                    (void)out.CopyFrom(data, 0);
                    written = true;
                }
            }
            if (written) {
                ++entries;
                h.Write(central);
                if (h.Method == 8 && (h.Flag & 8) != 0)
                    TQbZipDataDescriptor{h.Crc32, h.CompressedSize, h.UncompressedSize}.Write(out);
            }
            bool abort = false;
            DoArchiveProgress(static_cast<std::uint8_t>(QbPercentOf(static_cast<std::int64_t>(i) * 9 + 9,
                                                                    static_cast<std::int64_t>(count) * 10)),
                              abort);
            if (abort)
                throw EQbUserAbort();
            const std::int64_t position = out.Position();
            if (position > kMaxZipValue)
                throw EQbZipStreamFull();
            v = position / limit;
            offset = position - v * limit;
        }

        // The directory, then the end record, which no volume boundary may cut: when it would, the volume before
        // it ends where the record begins.
        const std::int64_t directory_at = out.Position();
        const std::int64_t end_at = directory_at + central.Size();
        const std::int64_t end_size = static_cast<std::int64_t>(TQbZipDirectoryFileFooter::kFixedSize +
                                                                std::min<std::size_t>(m_end.Comment.size(), 0xFFFF));
        std::vector<std::int64_t> cuts;  // where each volume after the first begins
        if (may_span) {
            for (std::int64_t at = limit; at < end_at + end_size; at += limit) {
                if (at > end_at) {
                    if (cuts.empty() || cuts.back() != end_at)
                        cuts.push_back(end_at);
                    break;
                }
                cuts.push_back(at);
            }
            // Volume names take two digits: a set of more than 100 volumes would name two of them alike.
            if (cuts.size() > 99)
                throw EQbZipException(31, QbText(31));
        }
        auto disk_of = [&](std::int64_t position, std::int64_t& in_volume) {
            std::int64_t disk = 0;
            std::int64_t start = 0;
            for (std::int64_t cut : cuts) {
                if (position < cut)
                    break;
                ++disk;
                start = cut;
            }
            in_volume = position - start;
            return static_cast<std::uint16_t>(disk);
        };
        std::int64_t in_volume = 0;
        m_end.StartDisk = disk_of(directory_at, in_volume);
        m_end.DirectoryOffset = static_cast<std::uint32_t>(in_volume);
        m_end.DiskNumber = disk_of(end_at, in_volume);
        m_end.EntriesOnDisk = entries;
        m_end.TotalEntries = entries;
        m_end.DirectorySize = static_cast<std::int32_t>(central.Size());
        (void)out.CopyFrom(central, 0);
        m_end.Write(out);
        if (out.Position() > kMaxZipValue)
            throw EQbZipStreamFull();

        const bool spanned = !cuts.empty();
        if (spanned) {
            if (IsExecutable)
                throw EQbZipException(16, QbText(16));
            out.SetPosition(0);
            out.WriteBuffer("PK\x07\x08", 4);
        }
        SyncToDisk(out);
        out_file.reset();
        if (spanned) {
            WriteVolumes(built, cuts);
        } else {
            CheckFileError(pw::RenameFile(built, ArchiveName, pw::RenameMode::ReplaceExisting));
        }
        scratch.Keep();
        (void)pw::DeleteFile(built);
        Spanned = spanned;
    } catch (...) {
        for (std::int32_t i = 0; i < Count() && i < static_cast<std::int32_t>(before.size()); ++i) {
            ZipItem(i).Header() = before[static_cast<std::size_t>(i)].first;
            Item(i)->Action = before[static_cast<std::size_t>(i)].second;
        }
        m_end = end_before;
        throw;
    }

    for (std::int32_t i = Count() - 1; i >= 0; --i) {
        if (Item(i)->Action == TQbArchiveAction::aaDelete)
            RemoveAt(i);
        else
            Item(i)->Action = TQbArchiveAction::aaNone;
    }
    CurrentItem = nullptr;
    if (Spanned) {
        m_volume_set = nullptr;
        m_stream.reset();
        std::vector<std::unique_ptr<TFileStream>> volumes;
        try {
            for (std::uint16_t n = 0; n <= m_end.DiskNumber; ++n) {
                std::unique_ptr<TFileStream> volume;
                (void)OpenImageForRead(n, volume);
                volumes.push_back(std::move(volume));
            }
        } catch (...) {
            SetStatus(TQbArchiveStatus::asInvalid);
            throw;
        }
        auto set = std::make_unique<TQbVolumeSetStream>(std::move(volumes));
        m_volume_set = set.get();
        m_stream = std::move(set);
        CurrentDisk = m_end.DiskNumber;
    } else {
        ReopenStream();
    }
    bool abort = false;
    DoArchiveProgress(100, abort);
}

void TQbZipArchive::WriteVolumes(const std::string& built, const std::vector<std::int64_t>& cuts)
{
    TFileStream source(built, fmOpenRead | fmShareDenyWrite);
    Scratch scratch;
    std::vector<std::pair<std::string, std::string>> renames;  // (written, final name)
    std::int64_t start = 0;
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
        const std::int64_t stop = k < cuts.size() ? cuts[k] : source.Size();
        const std::string target = k == 0 ? ArchiveName : VolumeTarget(static_cast<std::int32_t>(k));
        const std::string temp = scratch.Add(QbGetTempFileName(FolderOf(target), true));
        TFileStream out(temp, fmOpenReadWrite | fmShareExclusive);
        (void)pw::CopyPermissions(source.Handle(), out.Handle());
        source.SetPosition(start);
        CopyBytes(source, out, stop - start);
        SyncToDisk(out);
        renames.emplace_back(temp, target);
        start = stop;
    }
    // The archive itself is replaced last, so that it names the old set until the new one is whole.
    for (auto it = renames.rbegin(); it != renames.rend(); ++it)
        CheckFileError(pw::RenameFile(it->first, it->second, pw::RenameMode::ReplaceExisting));
    scratch.Keep();
}

}  // namespace basetool::ziplib
