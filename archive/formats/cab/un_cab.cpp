#include "archive/formats/cab/un_cab.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "archive/components/outside_library.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// The library's calls, or the stand-ins that answer as a missing library does.
struct CabinetLibrary
{
    std::unique_ptr<platform::win::SharedLibrary> module;
    FdiCreateFn create = [](VeskCabAlloc, VeskCabFree, VeskCabOpen, VeskCabRead, VeskCabWrite, VeskCabClose,
                            VeskCabSeek, std::int32_t, VeskCabErrorRecord*) -> void* { return nullptr; };
    FdiIsCabinetFn is_cabinet = [](void*, std::intptr_t, VeskCabCabinetInfo*) -> std::int32_t { return 1; };
    FdiCopyFn copy = [](void*, const char*, const char*, std::int32_t, VeskCabNotify, void*, void*) -> std::int32_t {
        return 1;
    };
    FdiDestroyFn destroy = [](void*) -> std::int32_t { return 1; };
    bool loaded = false;
};

// Bound once, on the first use by the library-wide extractor; kept to the end of the process.
const CabinetLibrary& Library()
{
    static const CabinetLibrary library =
        BindOutsideLibrary<CabinetLibrary>(kCabinetLibraryName, [](CabinetLibrary& l, const ExportLookup& find) {
            return find("FDICreate", l.create) && find("FDIIsCabinet", l.is_cabinet) && find("FDICopy", l.copy) &&
                   find("FDIDestroy", l.destroy);
        });
    return library;
}

// The callbacks reach the extractor whose run is going on.
TUnCab* g_current = nullptr;

void* AllocProc(std::uint32_t size)
{
    return std::malloc(size == 0 ? 1 : size);
}

void FreeProc(void* block)
{
    std::free(block);
}

// A system path as the folder (with its "/") and the file name the library takes.
void SplitSystemPath(const std::string& path, std::string& folder, std::string& name)
{
    const auto slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TUnCABInterface::~TUnCABInterface()
{
    if (m_context)
        (void)Library().destroy(m_context);
}

bool TUnCABInterface::Loaded()
{
    return Library().loaded;
}

void* TUnCABInterface::Context()
{
    if (!m_context) {
        m_error = VeskCabErrorRecord{};
        m_context =
            Library().create(AllocProc, FreeProc, TUnCab::OpenProc, TUnCab::ReadProc, TUnCab::WriteProc,
                             TUnCab::CloseProc, TUnCab::SeekProc, static_cast<std::int32_t>(CpuType) - 1, &m_error);
        if (!m_context)
            RaiseError(ArchiveFile(), RecordMessage());
    }
    return m_context;
}

ArcMsg TUnCABInterface::RecordMessage() const
{
    switch (m_error.operation) {
    case kCabErrorNotFound: return ArcMsg::FileNotFound;
    case kCabErrorNotCabinet:
    case kCabErrorUnknownVersion:
    case kCabErrorWrongCabinet:
    case kCabErrorContinuedFolder: return ArcMsg::InvalidArchiveType;
    case kCabErrorNoMemory: return ArcMsg::OutOfMemory;
    case kCabErrorMethod: return ArcMsg::UnsupportedMethod;
    case kCabErrorTarget: return ArcMsg::ErrorWriting;
    case kCabErrorAbort: return ArcMsg::UserCanceled;
    default: return ArcMsg::BadBlock;
    }
}

TUnCab::TUnCab()
{
    (void)Library();
}

TUnCab::~TUnCab()
{
    if (g_current == this)
        g_current = nullptr;
}

void TUnCab::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)archive;
    (void)stream;
    TUnCab* const saved = g_current;
    g_current = this;
    try {
        if (!Loaded())
            RaiseError(ArchiveFile(), ArcMsg::CabinetNotFound);
        RunningCrc32() = 0;
        const std::string first = ArchiveFile();
        // A file that is not a cabinet extracts nothing and reports nothing.
        if (FileExists(first) && IsCabinet(first)) {
            std::string current = first;
            CopyPass(current, true);
            for (;;) {
                m_next = NextCabinetData{};
                CopyPass(current, false);
                if (GetCancel() || m_next.next_name.empty())
                    break;
                std::string next = ArcAddBackslash(ExtractFilePath(SlashToBackslash(current))) + m_next.next_name;
                if (!GetNextVolume(next, VolumeNumber()))
                    break;
                m_total_packed = 0;
                m_total_unpacked = 0;
                current = next;
                m_current_volume_name = current;
                CopyPass(current, true);
            }
        }
    } catch (const E_RAISE&) {
        // Reported through OnError already: the run ends here.
    }
    AbandonOutput();
    g_current = saved;
}

bool TUnCab::IsCabinet(const std::string& name)
{
    void* context = Context();
    std::int32_t error = 0;
    const std::intptr_t h = m_handler.Open(name, kCabOpenBinary, 0, error);
    if (h == -1)
        RaiseError(name, ArcMsg::ErrorOpening);
    m_error = VeskCabErrorRecord{};
    VeskCabCabinetInfo info;
    const bool cabinet = Library().is_cabinet(context, h, &info) != 0;
    (void)m_handler.Close(h, error);
    if (error != 0)
        RaiseError(name, ArcMsg::ErrorClosing);
    if (!cabinet && m_error.error_flag)
        RaiseError(name, RecordMessage());
    return cabinet;
}

void TUnCab::CopyPass(const std::string& name, bool counting)
{
    void* context = Context();
    m_counting = counting;
    m_next.recorded = false;
    m_refused_next = false;
    m_callback_error = nullptr;
    std::string folder, file;
    SplitSystemPath(SystemFileName(name), folder, file);
    m_error = VeskCabErrorRecord{};
    const bool ok = Library().copy(context, file.c_str(), folder.c_str(), 0, NotifyProc, nullptr, this) != 0;
    if (m_callback_error) {
        AbandonOutput();
        std::rethrow_exception(m_callback_error);
    }
    if (!ok) {
        AbandonOutput();
        RaiseError(name, m_refused_next ? ArcMsg::BrokenMultiVolume : RecordMessage());
    }
}

// An output the library did not finish: closed and removed, its entry counted as not extracted.
void TUnCab::AbandonOutput()
{
    if (!m_output_open)
        return;
    m_output_open = false;
    (void)CloseOutput(m_output, nullptr);
    m_output = kNoHandle;
    --m_files_extracted;
    // Not whole: nothing of it stays.
    if (m_output_kind == 0)
        (void)DeleteFile(m_output_name);
    const std::string& name = IsFileOutput() ? m_output_name : m_entry_name;
    if (OnEnd)
        OnEnd(this, name, false);
    else
        ReportError(name, ArcMsg::FailsCrc);
}

std::string TUnCab::EntryNameOf(const VeskCabNotification& n) const
{
    const std::string stored = n.name ? n.name : "";
    if (n.attributes & 0x80)
        return SlashToBackslash(platform::win::FromUtf8(stored, platform::win::CurrentCodePages().ansi));
    return OemToAnsiIf(stored, TranslateOemChar);
}

std::intptr_t TUnCab::Notify(std::int32_t type, VeskCabNotification& n)
{
    switch (type) {
    case kCabCabinetInfo:
        if (!m_next.recorded) {
            m_next.recorded = true;
            m_next.next_name = n.name ? n.name : "";
            m_next.next_disk = n.disk ? n.disk : "";
            m_next.path = n.path ? n.path : "";
            m_next.set_id = n.set_id;
            m_next.number = n.cabinet_number;
        }
        return 0;
    case kCabCopyFile:
        if (m_counting) {
            const std::string name = EntryNameOf(n);
            if (MatchesFileSpec(name) && !GetCancel()) {
                ++m_selected_files;
                m_total_packed += n.size;
                m_total_unpacked += n.size;
                m_bytes_left_in_archive += n.size;
                const std::uint32_t dos = (static_cast<std::uint32_t>(n.date) << 16) | n.time;
                if (dos > m_max_date)
                    m_max_date = dos;
            }
            return 0;
        }
        return CopyFile(n);
    case kCabCloseFileInfo: return CloseFileInfo();
    case kCabNextCabinet: return NextCabinet(n);
    default: return 0;
    }
}

std::intptr_t TUnCab::CopyFile(VeskCabNotification& n)
{
    const std::string name = EntryNameOf(n);
    if (!MatchesFileSpec(name) || GetCancel())
        return 0;
    m_entry_name = name;
    m_entry_size = n.size;
    m_entry_left = n.size;
    BuildOutputName(m_entry_name);
    if (m_output_name.empty())  // a name that leaves the target: reported as it was built
        return 0;
    const std::string& target = ExtractDir();
    if (IsFileOutput() && (target.empty() || (!IsDirectory(target) && !ForceDirs(target)) ||
                           !ForceDirsInside(target, ExtractFilePath(m_output_name)))) {
        ReportError(m_output_name, ArcMsg::UnableToCreateDir);
        return 0;
    }
    const bool is_dir = (n.attributes & (kAttrDirectory | kAttrVolumeId)) != 0;
    if (!PrepareOutputFile(is_dir)) {
        EntryDecodingRecord skipped;
        skipped.unpacked_size = static_cast<std::uint32_t>(n.size);
        SkipProgress(skipped);
        return 0;
    }
    if (is_dir)
        return 0;
    RunningCrc32() = 0xFFFFFFFFu;
    ArcHandle h = kNoHandle;
    TArcStream* stream = nullptr;
    if (!OpenOutput(h, stream, m_entry_name, m_output_name)) {
        --m_files_extracted;
        ReportError(m_output_name, ArcMsg::ErrorOpening);
        return 0;
    }
    m_output = h;
    m_output_open = true;
    m_entry_attributes = n.attributes;
    m_entry_dos_time = (static_cast<std::uint32_t>(n.date) << 16) | n.time;
    // The library hands the answer back to the write callback, which writes to the current output itself.
    return IsFileOutput() ? 2 : 1;
}

std::intptr_t TUnCab::CloseFileInfo()
{
    if (!m_output_open)
        return 1;
    m_output_open = false;
    // The library reaches the end of a file only when it came out whole.
    if (OnEnd)
        OnEnd(this, IsFileOutput() ? m_output_name : m_entry_name, true);
    FinishOutputFile(m_output, nullptr, m_entry_attributes & 0x3F, m_entry_dos_time, m_output_name);
    m_output = kNoHandle;
    return 1;
}

std::intptr_t TUnCab::NextCabinet(VeskCabNotification& n)
{
    const std::string folder = n.path ? SlashToBackslash(n.path) : std::string();
    std::string next = (folder.empty() ? std::string() : ArcAddBackslash(folder)) + (n.name ? n.name : "");
    std::string path, name;
    if (GetNextVolume(next, VolumeNumber()))
        SplitSystemPath(SystemFileName(next), path, name);
    // Given back within the library's buffers; a name that does not fit is a refusal.
    if (name.empty() || name.size() >= static_cast<std::size_t>(n.name_buffer_size) ||
        path.size() >= static_cast<std::size_t>(n.path_buffer_size)) {
        m_refused_next = true;
        return -1;
    }
    std::memcpy(n.name, name.c_str(), name.size() + 1);
    std::memcpy(n.path, path.c_str(), path.size() + 1);
    m_current_volume_name = next;
    return 0;
}

std::uint32_t TUnCab::OnWrite(const void* buffer, std::uint32_t count)
{
    if (m_counting)
        return count;
    if (!m_output_open)
        return 0;
    m_entry_left -= count;
    m_bytes_left_in_archive -= count;
    Progress(m_entry_size - m_entry_left, m_entry_size, m_total_unpacked);
    return static_cast<std::uint32_t>(
        WriteBlock(m_output, nullptr, 1, count, 32, static_cast<const std::uint8_t*>(buffer)));
}

std::intptr_t TUnCab::NotifyProc(std::int32_t type, VeskCabNotification* n)
{
    TUnCab* x = g_current;
    if (!x || !n)
        return -1;
    try {
        return x->Notify(type, *n);
    } catch (...) {
        x->m_callback_error = std::current_exception();
        return -1;
    }
}

std::intptr_t TUnCab::OpenProc(const char* name, std::int32_t flags, std::int32_t mode)
{
    std::int32_t error = 0;
    return g_current && name ? g_current->m_handler.Open(name, flags, mode, error) : -1;
}

std::uint32_t TUnCab::ReadProc(std::intptr_t handle, void* buffer, std::uint32_t count)
{
    std::int32_t error = 0;
    return g_current ? g_current->m_handler.Read(handle, buffer, count, error) : 0;
}

std::uint32_t TUnCab::WriteProc(std::intptr_t handle, const void* buffer, std::uint32_t count)
{
    (void)handle;
    TUnCab* x = g_current;
    if (!x)
        return 0;
    try {
        return x->OnWrite(buffer, count);
    } catch (...) {
        x->m_callback_error = std::current_exception();
        return 0;
    }
}

std::int32_t TUnCab::CloseProc(std::intptr_t handle)
{
    std::int32_t error = 0;
    if (!g_current)
        return -1;
    (void)g_current->m_handler.Close(handle, error);
    return error == 0 ? 0 : -1;
}

std::int64_t TUnCab::SeekProc(std::intptr_t handle, std::int64_t distance, std::int32_t origin)
{
    std::int32_t error = 0;
    if (!g_current)
        return -1;
    const std::int64_t at = g_current->m_handler.Seek(handle, distance, origin, error);
    return error == 0 ? at : -1;
}

}  // namespace archive
