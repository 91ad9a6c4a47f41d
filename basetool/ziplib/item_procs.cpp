#include "basetool/ziplib/item_procs.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "archive/engines/crc/crc_tables.h"
#include "basetool/ziplib/dos_time.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/unzip_helper.h"
#include "basetool/ziplib/volume_set.h"
#include "basetool/ziplib/window_streams.h"
#include "basetool/ziplib/zip_archive.h"
#include "basetool/ziplib/zip_helper.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool::ziplib {

namespace pw = platform::win;

namespace {

constexpr std::size_t kCrcChunk = 32768;

std::uint16_t MethodOf(TQbZipSupportedMethod method)
{
    switch (method) {
    case TQbZipSupportedMethod::smStored: return 0;
    case TQbZipSupportedMethod::smDeflated: return 8;
    default: return 11;
    }
}

// The stored name with anything but printable bytes written as "\xNN", for a message.
std::string Escaped(const std::string& name)
{
    std::string out;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> SplitName(const std::string& name)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The position of an entry's local header in the archive's stream.
std::int64_t LocalHeaderAt(TQbZipArchive& archive, const TQbZipDirectoryFileHeader& h)
{
    if (TQbVolumeSetStream* set = archive.VolumeSet()) {
        const std::int64_t at = set->GlobalOf(h.DiskNumberStart, h.RelativeOffset);
        if (at < 0)
            throw EQbZipInvalid();
        return at;
    }
    return h.RelativeOffset;
}

// A folder below the base: every part that exists is a real folder (no link), a missing one is made when
// create says so. False when a part is missing and not to be made.
bool ReachFolder(const std::string& base, const std::vector<std::string>& parts, bool create)
{
    std::string path = base;
    for (const std::string& part : parts) {
        path = pw::JoinPath(path, part);
        if (pw::IsSymbolicLink(path))
            throw EQbNoSuchDirectory();
        if (pw::IsDirectory(path))
            continue;
        if (pw::PathExists(path) || !create)
            return false;
        CheckFileError(pw::CreateDirectory(path));
    }
    return true;
}

bool Inside(const std::string& base, const std::string& folder)
{
    const std::string real_base = pw::RealSystemPath(base);
    const std::string real = pw::RealSystemPath(folder);
    if (real_base.empty() || real.empty())
        return false;
    return real == real_base || (real.compare(0, real_base.size(), real_base) == 0 &&
                                 (real_base.back() == '/' || real[real_base.size()] == '/'));
}

}  // namespace

bool EntryTargetPath(const std::string& base, const std::string& name, bool restore_path, std::string& target)
{
    if (name.empty() || name.front() == '\\' || name.front() == '/')
        return false;
    const std::vector<std::string> parts = SplitName(name);
    if (parts.front().size() >= 2 && parts.front()[1] == ':')
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // An empty last part is the mark of a folder entry; empty parts elsewhere name nothing.
        if ((part.empty() && i + 1 != parts.size()) || part == "." || part == "..")
            return false;
        for (char c : part) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7F)
                return false;
        }
    }
    if (!restore_path) {
        target = pw::JoinPath(base, parts.back());
        return true;
    }
    target = base;
    for (const std::string& part : parts)
        target = part.empty() ? target : pw::JoinPath(target, part);
    return true;
}

void ZipItemFromFile(TQbZipArchive& archive, TQbZipItem& item, TStream& output)
{
    const std::string path = item.DiskFileName;
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    const std::int64_t size = file.Size();
    if (size < 0 || size > kMaxZipValue)
        throw EQbZipStreamFull();
    item.SetExternalFileAttributes(QbFileAttributes(path));
    item.SetUncompressedSize(static_cast<std::uint32_t>(size));
    pw::FileInfo info;
    CheckFileError(pw::GetFileInfo(path, info));
    const DosDateTime stamp = DosDateTimeOf(info.modified);
    item.SetLastModFileDate(stamp.date);
    item.SetLastModFileTime(stamp.time);
    ZipItemFromStream(archive, item, output, &file);
}

void ZipItemFromStream(TQbZipArchive& archive, TQbZipItem& item, TStream& output, TStream* input)
{
    if (input == nullptr)
        throw EQbZipNoInsertion();
    TQbZipDirectoryFileHeader& h = item.Header();
    h.Flag = 0;
    h.CompressedSize = 0;
    if (dynamic_cast<TFileStream*>(input) == nullptr) {
        const DosDateTime now = DosNow();
        h.Date = now.date;
        h.Time = now.time;
        h.ExternalAttributes = 0;
        const std::int64_t size = input->Size();
        if (size > kMaxZipValue)
            throw EQbZipStreamFull();
        item.SetUncompressedSize(static_cast<std::uint32_t>(size));
    }
    h.VersionMadeBy = 20;

    std::unique_ptr<TQbZDecoder> encoder;
    if (!archive.Password.empty()) {
        // The check bytes of the encryption header come from the CRC, so it is taken before anything is written.
        std::uint32_t crc = 0xFFFFFFFFu;
        std::vector<std::uint8_t> chunk(kCrcChunk);
        input->SetPosition(0);
        for (;;) {
            const std::size_t got = input->Read(chunk.data(), chunk.size());
            if (got == 0)
                break;
            archive::Crc32Update(chunk.data(), got, crc);
        }
        input->SetPosition(0);
        h.Crc32 = ~crc;
        encoder = std::make_unique<TQbZDecoder>(archive.Password, true, h.Crc32, output);
        encoder->WriteHeader();
    }

    TQbZipHelper helper(*input, encoder.get(), output);
    helper.SourceSize = h.UncompressedSize;
    helper.Method = MethodOf(archive.CompressionMethodToUse);
    helper.LevelOption = archive.DeflationOption;
    helper.OnProgress = [&archive](std::uint8_t percent, bool& abort) { archive.DoInflateProgress(percent, abort); };
    helper.Compress();

    h.Crc32 = helper.Crc32();
    item.SetUncompressedSize(static_cast<std::uint32_t>(helper.BytesTaken()));
    h.InternalAttributes = helper.IsText() ? 1 : 0;
    h.SetMethod(helper.MethodUsed());
    h.VersionNeeded = helper.MethodUsed() == 8 ? 20 : 10;
    std::int64_t compressed = helper.OutputSize();
    if (encoder) {
        compressed += static_cast<std::int64_t>(TQbZDecoder::kHeaderSize);
        h.Flag = static_cast<std::uint16_t>(h.Flag | 1);
    }
    if (compressed > kMaxZipValue)
        throw EQbZipStreamFull();
    h.CompressedSize = static_cast<std::uint32_t>(compressed);
}

void UnzipItemToStream(TQbZipArchive& archive, TQbZipItem& item, TStream* stream)
{
    if (stream == nullptr)
        throw EQbBadStream();
    const TQbZipDirectoryFileHeader& h = item.Header();
    if (h.VersionNeeded > 20)
        throw EQbZipVersion();
    TStream& in = archive.Stream();
    in.SetPosition(LocalHeaderAt(archive, h));
    TQbZipLocalFileHeader local;
    local.Read(in);
    if (!local.IsValid())
        throw EQbZipInvalid();

    if (h.Encrypted()) {
        // An entry written with a data descriptor may have had no CRC when it was encrypted: its check byte is
        // the high byte of its time.
        const std::uint32_t check = (h.Flag & 8) != 0 ? static_cast<std::uint32_t>(h.Time) << 16 : h.Crc32;
        item.Decoder = std::make_unique<TQbZDecoder>(archive.Password, true, check, in);
        item.Decoder->Retries = archive.PasswordRetries;
        item.Decoder->OnPassword = [&archive](std::string& password) { archive.DoNeedPassword(password); };
    } else {
        item.Decoder.reset();
    }
    TQbUnzipHelper helper(in, item.Decoder.get(), *stream);
    helper.CompressedSize = h.CompressedSize;
    helper.UncompressedSize = h.UncompressedSize;
    helper.Method = h.Method;
    helper.DictionarySize = h.ImplodeDictionary() == 2 ? 8192 : 4096;
    helper.TreeCount = h.ImplodeTrees() == 3 ? 3 : 2;
    helper.OnProgress = [&archive](std::uint8_t percent, bool& abort) { archive.DoInflateProgress(percent, abort); };
    std::uint32_t crc = 0;
    try {
        crc = helper.Execute();
    } catch (...) {
        if (archive.VolumeSet())
            archive.CurrentDisk = archive.VolumeSet()->CurrentDisk();
        item.Decoder.reset();
        throw;
    }
    if (archive.VolumeSet())
        archive.CurrentDisk = archive.VolumeSet()->CurrentDisk();
    item.Decoder.reset();
    if (crc != h.Crc32 || helper.BytesWritten() != static_cast<std::int64_t>(h.UncompressedSize))
        throw EQbZipBadCRC();
}

void UnzipItemToFile(TQbZipArchive& archive, TQbZipItem& item, const std::string& name)
{
    const std::string base = archive.BaseDirectory();
    if (base.empty() || !pw::IsDirectory(base))
        throw EQbNoSuchDirectory();
    const bool restore_path = archive.ExtractOptions.Has(TQbExtractOption::eoRestorePath);
    const bool create_dirs = archive.ExtractOptions.Has(TQbExtractOption::eoCreateDirs);
    std::string target;
    if (!EntryTargetPath(base, name, restore_path, target))
        throw Exception("Entry name refused: " + Escaped(name));
    std::vector<std::string> parts = SplitName(name);
    const bool folder_entry = parts.back().empty();
    parts.pop_back();
    if (!restore_path)
        parts.clear();
    if (!ReachFolder(base, parts, create_dirs))
        throw EQbNoSuchDirectory();
    if (folder_entry)
        return;
    const std::string folder(pw::PathFolder(target));
    if (!Inside(base, folder))
        throw EQbNoSuchDirectory();
    if (pw::PathExists(target) && archive.OnConfirmOverwrite) {
        bool confirm = true;
        archive.DoConfirmOverwrite(target, confirm);
        if (!confirm)
            return;
        if (!Inside(base, std::string(pw::PathFolder(target))))
            throw Exception("Entry name refused: " + Escaped(target));
    }

    const std::string temp = QbGetTempFileName(std::string(pw::PathFolder(target)), true, false);
    try {
        {
            TFileStream out(temp, fmOpenReadWrite | fmShareExclusive);
            UnzipItemToStream(archive, item, &out);
            CheckFileError(out.Handle().Sync());
        }
        std::time_t when = 0;
        if (SecondsOfDos({item.GetLastModFileDate(), item.GetLastModFileTime()}, when))
            (void)pw::SetFileTimes(temp, when, when);
        if ((item.GetExternalFileAttributes() & faReadOnly) != 0)
            (void)pw::SetWritable(temp, false);
        CheckFileError(pw::RenameFile(temp, target, pw::RenameMode::ReplaceExisting));
    } catch (const EQbUserAbort&) {
        (void)pw::DeleteFile(temp);
        archive.SetStatus(TQbArchiveStatus::asInvalid);
        throw;
    } catch (...) {
        (void)pw::DeleteFile(temp);
        throw;
    }
}

void TestItem(TQbZipArchive& archive, TQbZipItem& item)
{
    const TQbZipDirectoryFileHeader& h = item.Header();
    TStream& in = archive.Stream();
    in.SetPosition(LocalHeaderAt(archive, h));
    TQbZipLocalFileHeader local;
    local.Read(in);
    // Sizes and CRC of an entry with a data descriptor follow its data, not its local header.
    const bool descriptor = (h.Flag & 8) != 0;
    if (!local.IsValid() || local.VersionNeeded != h.VersionNeeded || local.Flag != h.Flag || local.Time != h.Time ||
        local.Date != h.Date ||
        (!descriptor && (local.Crc32 != h.Crc32 || local.CompressedSize != h.CompressedSize ||
                         local.UncompressedSize != h.UncompressedSize)) ||
        local.FileName != h.FileName || local.ExtraField != h.ExtraField)
        throw EQbZipInvalidLFH();
    TQbBitBucketStream bucket(0);
    UnzipItemToStream(archive, item, &bucket);
}

}  // namespace basetool::ziplib
