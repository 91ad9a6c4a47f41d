#include "archive/formats/ace/un_ace.h"

#include <memory>

#include "archive/components/outside_library.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "platform/arclibs/ace_blocks.h"
#include "platform/arclibs/unace_api.h"
#include "platform/win/process.h"

namespace archive {

namespace {

namespace arclibs = platform::arclibs;

// The library's calls, or the stand-ins that answer as a missing library does.
struct AceLibrary
{
    std::unique_ptr<platform::win::SharedLibrary> module;
    AceOpenArchiveFn open = [](VeskAceOpenRecord* record) -> void* {
        record->open_result = kAceOpenError;
        return nullptr;
    };
    AceCloseArchiveFn close = [](void*) -> std::int32_t { return kAceOk; };
    AceReadHeaderFn read_header = [](void*, VeskAceHeaderRecord*) -> std::int32_t { return kAceCrcError; };
    AceProcessFileFn process = [](void*, std::int32_t, const char*) -> std::int32_t { return kAceUnsupported; };
    AceSetPasswordFn set_password = [](void*, const char*) {};
    bool loaded = false;
};

// Bound once, on the first use by the library-wide extractor; kept to the end of the process.
const AceLibrary& Library()
{
    static const AceLibrary library =
        BindOutsideLibrary<AceLibrary>(kUnaceLibraryName, [](AceLibrary& l, const ExportLookup& find) {
            return find("ACEOpenArchive", l.open) && find("ACECloseArchive", l.close) &&
                   find("ACEReadHeader", l.read_header) && find("ACEProcessFile", l.process) &&
                   find("ACESetPassword", l.set_password);
        });
    return library;
}

TUnAce* g_current = nullptr;

}  // namespace

TUnAce::TUnAce()
{
    (void)Library();
}

TUnAce::~TUnAce()
{
    if (g_current == this)
        g_current = nullptr;
}

bool TUnAce::Loaded()
{
    return Library().loaded && !platform::win::FindProgram(kUnaceProgram).empty();
}

ArcMsg TUnAce::LibraryMessage(std::int32_t code) const
{
    switch (code) {
    case kAceNoMemory: return ArcMsg::OutOfMemory;
    case kAceFileNotFound: return ArcMsg::FileNotFound;
    case kAceDiskFull: return ArcMsg::DiskFull;
    case kAceOpenError: return ArcMsg::ErrorOpening;
    case kAceReadError: return ArcMsg::ErrorReading;
    case kAceWriteError: return ArcMsg::ErrorWriting;
    case kAceBadHeader: return ArcMsg::BadFileHeader;
    case kAceCrcError: return ArcMsg::FailsCrc;
    case kAceUnsupported:
    case 132: return ArcMsg::InvalidArchiveType;
    case kAcePasswordFailed: return ArcMsg::InvalidPassword;
    case kAceStopped: return ArcMsg::UserCanceled;
    default: return ArcMsg::None;
    }
}

std::int32_t TUnAce::LibraryOpen(const std::string& name)
{
    VeskAceOpenRecord record;
    record.archive_name = name.c_str();
    record.open_mode = kAceOpenExtract;
    record.volume_proc = VolumeProc;
    record.data_proc = DataProc;
    m_handle = Library().open(&record);
    if (!m_handle)
        return record.open_result != kAceOk ? static_cast<std::int32_t>(record.open_result) : kAceOpenError;
    g_current = this;
    return kAceOk;
}

void TUnAce::LibraryClose()
{
    if (m_handle)
        (void)Library().close(m_handle);
    m_handle = nullptr;
    if (g_current == this)
        g_current = nullptr;
}

std::int32_t TUnAce::LibraryReadHeader(LibraryEntry& entry)
{
    VeskAceHeaderRecord h;
    const std::int32_t r = Library().read_header(m_handle, &h);
    if (r != kAceOk)
        return r;
    h.file_name[sizeof h.file_name - 1] = 0;
    entry.name = h.file_name;
    entry.name_too_long = h.name_too_long != 0;
    entry.encrypted = (h.flags & kAceHeaderEncrypted) != 0;
    entry.folder = (h.file_attributes & kAttrDirectory) != 0;
    entry.packed_size = h.packed_size;
    entry.unpacked_size = h.unpacked_size;
    entry.crc = h.file_crc;
    return kAceOk;
}

bool TUnAce::LibraryEnded(std::int32_t code) const
{
    return code == kAceEndOfArchive;
}

std::int32_t TUnAce::LibraryProcess(LibraryOperation operation, const std::string& dest_name)
{
    return Library().process(m_handle, static_cast<std::int32_t>(operation),
                             dest_name.empty() ? nullptr : dest_name.c_str());
}

void TUnAce::LibrarySetPassword(const std::string& password)
{
    Library().set_password(m_handle, password.c_str());
}

bool TUnAce::EndsPasswordAttempts(std::int32_t code) const
{
    return code == kAceStopped;
}

void TUnAce::PreScanVolume(ArcHandle archive, std::int64_t start)
{
    const arclibs::ReadAtFn read = ReaderAt(archive);
    arclibs::AceArchiveInfo info;
    if (!arclibs::ReadAceStart(read, start, info))
        RaiseError(ArchiveFile(), ArcMsg::BadFileHeader);
    const std::int64_t size = GetFileSize64(archive);
    // The walk ends at a block that does not hold together; the library says the rest.
    for (std::int64_t at = info.first_block; at < size;) {
        arclibs::AceBlock b;
        if (!arclibs::ReadAceBlock(read, at, size, b))
            break;
        if (b.kind == arclibs::AceBlockKind::File) {
            const arclibs::AceFileInfo& f = b.file;
            PreScanEntry(OemToAnsiIf(f.name, TranslateOemChar), f.folder, f.from_previous, f.packed_size, f.size,
                         f.dos_time, f.crc);
        }
        at = b.next;
    }
}

std::int32_t TUnAce::DataProc(const std::uint8_t* data, std::int32_t size)
{
    return g_current ? g_current->OnData(data, size) : 0;
}

std::int32_t TUnAce::VolumeProc(char* name_buffer, std::int32_t buffer_size, std::int32_t mode)
{
    return g_current ? g_current->OnVolume(name_buffer, buffer_size, mode == 1) : 0;
}

}  // namespace archive
