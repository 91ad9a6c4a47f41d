// Reading a ZIP file's directory into entries, for a single file and for a spanned set of volumes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "basetool/ziplib/qb_utils.h"
#include "basetool/ziplib/volume_set.h"
#include "basetool/ziplib/zip_archive.h"
#include "platform/win/file_system.h"

namespace basetool::ziplib {

namespace pw = platform::win;

namespace {

// The end record lies within its own 22 bytes and the longest comment from the end of the file.
constexpr std::int64_t kEndSearch = TQbZipDirectoryFileFooter::kFixedSize + 65535;

std::string Leading(TStream& stream, std::size_t count)
{
    std::string bytes(count, '\0');
    stream.SetPosition(0);
    bytes.resize(stream.Read(bytes.data(), count));
    return bytes;
}

}  // namespace

std::int64_t TQbZipArchive::FindEndRecord(TStream& stream)
{
    const std::int64_t size = stream.Size();
    if (size < static_cast<std::int64_t>(TQbZipDirectoryFileFooter::kFixedSize))
        return -1;
    const std::int64_t from = std::max<std::int64_t>(0, size - kEndSearch);
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(size - from));
    stream.SetPosition(from);
    stream.ReadBuffer(tail.data(), tail.size());
    static const std::uint8_t kSignature[4] = {'P', 'K', 5, 6};
    for (std::size_t at = tail.size() - TQbZipDirectoryFileFooter::kFixedSize + 1; at-- > 0;) {
        if (std::memcmp(tail.data() + at, kSignature, 4) == 0) {
            stream.SetPosition(from + static_cast<std::int64_t>(at));
            return from + static_cast<std::int64_t>(at);
        }
    }
    return -1;
}

void TQbZipArchive::LoadArchive()
{
    try {
        TStream& stream = Stream();
        const std::int64_t size = stream.Size();
        if (size <= 0)
            return;
        if (size > kMaxZipValue)
            throw EQbZipInvalid();
        const std::string first = Leading(stream, 2);
        IsExecutable = first == "MZ";
        DriveIsRemovable = false;

        const std::int64_t end_at = FindEndRecord(stream);
        if (end_at < 0) {
            if (dynamic_cast<TFileStream*>(&stream) == nullptr)
                throw EQbZipBadSpanStream();
            if (first != "PK")
                throw EQbZipInvalid();
            LoadSpannedSet();
            return;
        }
        m_end.Read(stream);
        if (!m_end.IsValid())
            throw EQbZipInvalid();
        CurrentDisk = m_end.DiskNumber;
        // The directory of a multi-disk set lies on other disks than this one.
        if (m_end.StartDisk != m_end.DiskNumber || m_end.DirectoryOffset > end_at)
            throw EQbZipInvalid();
        stream.SetPosition(m_end.DirectoryOffset);
        ReadDirectory(stream, end_at, m_end.TotalEntries);
    } catch (...) {
        // An archive read only in part is never written back over the file.
        SetStatus(TQbArchiveStatus::asInvalid);
        throw;
    }
}

void TQbZipArchive::ReadDirectory(TStream& stream, std::int64_t end_at, std::uint16_t total)
{
    std::uint32_t smallest_offset = UINT32_MAX;
    std::int32_t read = 0;
    while (stream.Position() < end_at) {
        auto item = std::make_unique<TQbZipItem>();
        TQbZipDirectoryFileHeader& h = item->Header();
        h.Read(stream);
        if (!h.IsValid())
            throw EQbZipInvalid();
        item->SetFileName(h.FileName);
        std::string disk_name = item->GetFileName();
        std::replace(disk_name.begin(), disk_name.end(), '/', '\\');
        item->DiskFileName = disk_name;
        item->Action = TQbArchiveAction::aaNone;
        item->Tagged = false;
        smallest_offset = std::min(smallest_offset, h.RelativeOffset);
        AppendItem(std::move(item));
        ++read;
        bool abort = false;
        DoArchiveProgress(static_cast<std::uint8_t>(QbPercentOf(read, total)), abort);
        if (abort) {
            SetStatus(TQbArchiveStatus::asInvalid);
            throw EQbUserAbort();
        }
    }
    bool abort = false;
    DoArchiveProgress(100, abort);
    if (IsExecutable)
        StubSize = smallest_offset == UINT32_MAX ? 0 : static_cast<std::int32_t>(smallest_offset);
    IsDirty = false;
}

bool TQbZipArchive::OpenImageForRead(std::int32_t image, std::unique_ptr<TFileStream>& volume)
{
    auto open = [&](const std::string& name) {
        if (!pw::IsFile(name))
            throw EQbFileNotFound();
        volume = std::make_unique<TFileStream>(name, fmOpenRead | fmShareDenyWrite);
    };
    auto holds_end = [&] { return FindEndRecord(*volume) >= 0; };
    if (OnRequestImage) {
        for (;;) {
            std::string name = image == 0 ? ArchiveName : MakeVolumeName(ArchiveName, image < 0 ? 1 : image);
            bool abort = false;
            OnRequestImage(this, image, name, abort);
            if (abort)
                throw EQbUserAbort();
            open(name);
            if (image >= 0 || holds_end())
                return true;
        }
    }
    if (image < 0) {
        for (int n = 1; n <= 99; ++n) {
            open(MakeVolumeName(ArchiveName, n));
            if (holds_end())
                return true;
        }
        throw EQbFileNotFound();
    }
    open(image == 0 ? ArchiveName : MakeVolumeName(ArchiveName, image));
    return true;
}

void TQbZipArchive::LoadSpannedSet()
{
    std::unique_ptr<TFileStream> last;
    std::vector<std::unique_ptr<TFileStream>> volumes;
    // A file that begins "PK" but holds no end record is a volume of a set: never written over, whatever comes.
    Spanned = true;
    // The archive's own file is the set's first volume.
    std::unique_ptr<TFileStream> first(static_cast<TFileStream*>(m_stream.release()));
    // Whatever ends the load early, the archive keeps a stream on its own file.
    auto give_back = [&] {
        if (m_stream)
            return;
        if (first)
            m_stream = std::move(first);
        else if (!volumes.empty())
            m_stream = std::move(volumes.front());
    };
    try {
        (void)OpenImageForRead(-1, last);
        const std::int64_t end_at = FindEndRecord(*last);
        m_end.Read(*last);
        if (!m_end.IsValid())
            throw EQbZipInvalid();
        CurrentDisk = m_end.DiskNumber;
        if (m_end.DiskNumber == 0)
            throw EQbZipInvalid();
        volumes.push_back(std::move(first));
        for (std::int32_t n = 1; n < m_end.DiskNumber; ++n) {
            std::unique_ptr<TFileStream> volume;
            (void)OpenImageForRead(n, volume);
            volumes.push_back(std::move(volume));
        }
        volumes.push_back(std::move(last));
        auto set = std::make_unique<TQbVolumeSetStream>(std::move(volumes));
        const std::int64_t directory = set->GlobalOf(m_end.StartDisk, m_end.DirectoryOffset);
        const std::int64_t end = set->GlobalOf(m_end.DiskNumber, end_at);
        if (directory < 0 || end < 0 || directory > end)
            throw EQbZipInvalid();
        m_volume_set = set.get();
        m_stream = std::move(set);
        m_stream->SetPosition(directory);
        ReadDirectory(*m_stream, end, m_end.TotalEntries);
    } catch (const EQbUserAbort&) {
        give_back();
        // A volume the user would not give ends the load with what was read.
        if (Status() == TQbArchiveStatus::asInvalid)
            throw;
    } catch (...) {
        give_back();
        throw;
    }
}

}  // namespace basetool::ziplib
