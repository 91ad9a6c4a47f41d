#include "archive/formats/rar/un_rar.h"

#include <memory>

#include "archive/components/outside_library.h"
#include "archive/core/arc_error.h"
#include "archive/formats/rar/rar_read.h"
#include "platform/arclibs/unrar_api.h"

namespace archive {

namespace {

namespace arclibs = platform::arclibs;

// The library's calls, or the stand-ins that answer as a missing library does.
struct RarLibrary
{
    std::unique_ptr<platform::win::SharedLibrary> module;
    RarOpenArchiveFn open = [](VeskRarOpenRecord* record) -> void* {
        record->open_result = kRarOpenError;
        return nullptr;
    };
    RarCloseArchiveFn close = [](void*) -> std::int32_t { return kRarOk; };
    RarReadHeaderFn read_header = [](void*, VeskRarHeaderRecord*) -> std::int32_t { return kRarBadData; };
    RarProcessFileFn process = [](void*, std::int32_t, const char*, const char*) -> std::int32_t {
        return kRarBadArchive;
    };
    RarSetChangeVolProcFn set_volume_proc = [](void*, VeskRarVolumeProc) {};
    RarSetProcessDataProcFn set_data_proc = [](void*, VeskRarDataProc) {};
    RarSetPasswordFn set_password = [](void*, const char*) {};
    bool loaded = false;
};

// Bound once, on the first use by the library-wide extractor; kept to the end of the process.
const RarLibrary& Library()
{
    static const RarLibrary library =
        BindOutsideLibrary<RarLibrary>(kUnrarLibraryName, [](RarLibrary& l, const ExportLookup& find) {
            return find("RAROpenArchive", l.open) && find("RARCloseArchive", l.close) &&
                   find("RARReadHeader", l.read_header) && find("RARProcessFile", l.process) &&
                   find("RARSetChangeVolProc", l.set_volume_proc) && find("RARSetProcessDataProc", l.set_data_proc) &&
                   find("RARSetPassword", l.set_password);
        });
    return library;
}

// The callbacks reach the extractor whose run is going on.
TUnRar* g_current = nullptr;

std::uint32_t Clamp32(std::uint64_t v)
{
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

}  // namespace

TUnRar::TUnRar()
{
    (void)Library();
}

TUnRar::~TUnRar()
{
    if (g_current == this)
        g_current = nullptr;
}

bool TUnRar::Loaded()
{
    return Library().loaded;
}

ArcMsg TUnRar::LibraryMessage(std::int32_t code) const
{
    switch (code) {
    case kRarEndOfArchive: return ArcMsg::EofNotFound;
    case kRarNoMemory: return ArcMsg::OutOfMemory;
    case kRarBadData: return ArcMsg::BadFileHeader;
    case kRarBadArchive:
    case kRarUnknownFormat: return ArcMsg::InvalidArchiveType;
    case kRarOpenError: return ArcMsg::ErrorOpening;
    case kRarCreateError:
    case kRarWriteError: return ArcMsg::ErrorWriting;
    case kRarCloseError: return ArcMsg::ErrorClosing;
    case kRarReadError: return ArcMsg::ErrorReading;
    case kRarBrokenChain: return ArcMsg::BrokenMultiVolume;
    case kRarPasswordFailed: return ArcMsg::InvalidPassword;
    default: return ArcMsg::None;
    }
}

std::int32_t TUnRar::LibraryOpen(const std::string& name)
{
    const RarLibrary& lib = Library();
    VeskRarOpenRecord record;
    record.archive_name = name.c_str();
    record.open_mode = kRarOpenExtract;
    m_handle = lib.open(&record);
    if (!m_handle)
        return record.open_result != kRarOk ? static_cast<std::int32_t>(record.open_result) : kRarOpenError;
    g_current = this;
    lib.set_data_proc(m_handle, DataProc);
    lib.set_volume_proc(m_handle, VolumeProc);
    return kRarOk;
}

void TUnRar::LibraryClose()
{
    if (m_handle)
        (void)Library().close(m_handle);
    m_handle = nullptr;
    if (g_current == this)
        g_current = nullptr;
}

std::int32_t TUnRar::LibraryReadHeader(LibraryEntry& entry)
{
    VeskRarHeaderRecord h;
    const std::int32_t r = Library().read_header(m_handle, &h);
    if (r != kRarOk)
        return r;
    h.file_name[sizeof h.file_name - 1] = 0;
    entry.name = h.file_name;
    entry.name_utf8 = h.name_encoding == kRarNameUtf8;
    entry.name_too_long = h.name_encoding == kRarNameTooLong;
    entry.encrypted = (h.flags & kRarHeaderEncrypted) != 0;
    // Attributes of a Unix host are a mode, never DOS bits: only its folder bit is read.
    const bool unix_host = h.host_system == kRarHostUnix;
    entry.unix_folder = unix_host && (h.file_attributes & 0x4000) != 0;
    entry.folder = (h.flags & kRarHeaderFolder) == kRarHeaderFolder || entry.unix_folder ||
                   (!unix_host && (h.file_attributes & kAttrDirectory) != 0);
    entry.packed_size = h.packed_size;
    entry.unpacked_size = h.unpacked_size;
    entry.crc = h.file_crc;
    return kRarOk;
}

bool TUnRar::LibraryEnded(std::int32_t code) const
{
    return code == kRarEndOfArchive;
}

std::int32_t TUnRar::LibraryProcess(LibraryOperation operation, const std::string& dest_name)
{
    return Library().process(m_handle, static_cast<std::int32_t>(operation), nullptr,
                             dest_name.empty() ? nullptr : dest_name.c_str());
}

void TUnRar::LibrarySetPassword(const std::string& password)
{
    Library().set_password(m_handle, password.c_str());
}

void TUnRar::PreScanVolume(ArcHandle archive, std::int64_t start)
{
    const arclibs::ReadAtFn read = ReaderAt(archive);
    arclibs::RarArchiveInfo info;
    const arclibs::RarStatus status = arclibs::ReadRarStart(read, start, info);
    if (status == arclibs::RarStatus::ShortMain)
        RaiseError(ArchiveFile(), ArcMsg::ErrorReading);
    if (status != arclibs::RarStatus::Ok)
        RaiseError(ArchiveFile(), ArcMsg::BadFileHeader);
    const std::int64_t size = GetFileSize64(archive);
    // The walk ends at the end block or at a block that does not hold together; the library says the rest.
    for (std::int64_t at = info.first_block; at < size;) {
        arclibs::RarBlock b;
        if (!arclibs::ReadRarBlock(read, info.layout, at, size, b) || b.kind == arclibs::RarBlockKind::End ||
            b.kind == arclibs::RarBlockKind::Encryption)
            break;
        if (b.kind == arclibs::RarBlockKind::File) {
            const arclibs::RarFileInfo& f = b.file;
            const std::uint32_t dos_time = info.layout == arclibs::RarLayout::V5
                                               ? (f.has_unix_time ? UnixToLocalDos(f.unix_time) : 0)
                                               : f.dos_time;
            PreScanEntry(RarEntryName(f, TranslateOemChar), f.folder, f.from_previous, Clamp32(f.packed_size),
                         Clamp32(f.link && f.name_utf8 ? 0 : f.unpacked_size), dos_time, f.crc);
        }
        at = b.next;
    }
}

std::int32_t TUnRar::DataProc(const std::uint8_t* data, std::int32_t size)
{
    return g_current ? g_current->OnData(data, size) : 0;
}

std::int32_t TUnRar::VolumeProc(char* name_buffer, std::int32_t buffer_size, std::int32_t mode)
{
    return g_current ? g_current->OnVolume(name_buffer, buffer_size, mode == kRarVolumeNotify) : 0;
}

}  // namespace archive
