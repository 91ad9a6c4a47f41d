// The exports of libvesk-cabinet.so over libmspack: libmspack reads the folders (stored, MSZIP, LZX, Quantum)
// and follows sets; its file I/O and memory go through the caller's callbacks. The cabinet headers are read
// beside it (cab_headers) for what the notifications need: which entries begin in a cabinet, which go on into
// the next one, and the set's names.
#include <mspack.h>

#include <cstdarg>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/arclibs/cab_headers.h"
#include "platform/arclibs/cabinet_api.h"

namespace {

namespace arclibs = platform::arclibs;

struct CabContext;

// libmspack's view of a file: a handle of the caller's callbacks.
struct CabFile
{
    mspack_file base;  // first, so a CabFile is the mspack_file libmspack holds
    std::intptr_t handle;
    bool output;
};

// The name that stands for "the file the caller answered the copy notification with".
const char kOutputName[] = "<output>";

struct CabContext
{
    VeskCabAlloc alloc;
    VeskCabFree free;
    VeskCabOpen open;
    VeskCabRead read;
    VeskCabWrite write;
    VeskCabClose close;
    VeskCabSeek seek;
    VeskCabErrorRecord* error;
    mspack_system system;
    mscab_decompressor* decompressor = nullptr;
    std::intptr_t output = 0;

    void Fail(std::int32_t code, std::int32_t type = 0)
    {
        if (error) {
            error->operation = code;
            error->type = type;
            error->error_flag = 1;
        }
    }
};

// libmspack calls through copies of the mspack_system it is given, so its calls reach the one context of the
// call in progress through this.
CabContext* g_context = nullptr;

// ---- the mspack_system over the caller's callbacks

mspack_file* SysOpen(mspack_system*, const char* name, int mode)
{
    CabContext* c = g_context;
    if (!c)
        return nullptr;
    std::intptr_t handle = -1;
    bool output = false;
    if (name == kOutputName) {
        handle = c->output;
        output = true;
    } else if (mode == MSPACK_SYS_OPEN_READ) {
        handle = c->open(name, kCabOpenBinary, 0);
    }
    if (handle == -1)
        return nullptr;
    auto* f = static_cast<CabFile*>(c->alloc(sizeof(CabFile)));
    if (!f) {
        if (!output)
            (void)c->close(handle);
        return nullptr;
    }
    f->handle = handle;
    f->output = output;
    return &f->base;
}

void SysClose(mspack_file* file)
{
    auto* f = reinterpret_cast<CabFile*>(file);
    if (!f || !g_context)
        return;
    if (!f->output)
        (void)g_context->close(f->handle);  // the caller closes what it answered with itself
    g_context->free(f);
}

int SysRead(mspack_file* file, void* buffer, int bytes)
{
    auto* f = reinterpret_cast<CabFile*>(file);
    if (!f || !g_context || bytes < 0 || f->output)
        return -1;
    const std::uint32_t n = g_context->read(f->handle, buffer, static_cast<std::uint32_t>(bytes));
    return n > static_cast<std::uint32_t>(bytes) ? -1 : static_cast<int>(n);
}

int SysWrite(mspack_file* file, void* buffer, int bytes)
{
    auto* f = reinterpret_cast<CabFile*>(file);
    if (!f || !g_context || bytes < 0 || !f->output)
        return -1;
    const std::uint32_t n = g_context->write(f->handle, buffer, static_cast<std::uint32_t>(bytes));
    return n == static_cast<std::uint32_t>(bytes) ? bytes : -1;
}

int SysSeek(mspack_file* file, off_t offset, int mode)
{
    auto* f = reinterpret_cast<CabFile*>(file);
    if (!f || !g_context || f->output)
        return -1;
    const std::int32_t origin = mode == MSPACK_SYS_SEEK_START ? kCabSeekSet
                                : mode == MSPACK_SYS_SEEK_CUR ? kCabSeekCurrent
                                                              : kCabSeekEnd;
    return g_context->seek(f->handle, offset, origin) < 0 ? -1 : 0;
}

off_t SysTell(mspack_file* file)
{
    auto* f = reinterpret_cast<CabFile*>(file);
    if (!f || !g_context || f->output)
        return -1;
    return static_cast<off_t>(g_context->seek(f->handle, 0, kCabSeekCurrent));
}

void SysMessage(mspack_file*, const char*, ...) {}

void* SysAlloc(mspack_system*, size_t bytes)
{
    if (!g_context || bytes > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    return g_context->alloc(static_cast<std::uint32_t>(bytes));
}

void SysFree(void* block)
{
    if (block && g_context)
        g_context->free(block);
}

void SysCopy(void* src, void* dest, size_t bytes)
{
    std::memmove(dest, src, bytes);
}

std::int32_t ErrorOf(int mspack_error)
{
    switch (mspack_error) {
    case MSPACK_ERR_OPEN: return kCabErrorNotFound;
    case MSPACK_ERR_NOMEMORY: return kCabErrorNoMemory;
    case MSPACK_ERR_SIGNATURE: return kCabErrorNotCabinet;
    case MSPACK_ERR_WRITE: return kCabErrorTarget;
    default: return kCabErrorCorrupt;
    }
}

// The callbacks as a reader at offsets, for the cabinet headers.
arclibs::ReadAtFn ReaderOf(CabContext& c, std::intptr_t handle)
{
    return [&c, handle](std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
        return c.seek(handle, offset, kCabSeekSet) == offset &&
               c.read(handle, buffer, static_cast<std::uint32_t>(count)) == count;
    };
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One cabinet of the set being read: its own headers and libmspack's view of it.
struct LoadedCabinet
{
    std::string path;  // libmspack keeps a pointer to it: the object does not move (held by unique_ptr)
    arclibs::CabHeader header;
    mscabd_cabinet* cab = nullptr;
};

// One FDICopy: the cabinets loaded, in set order, and the one whose files are offered.
class CopyRun
{
public:
    CopyRun(CabContext& c, VeskCabNotify notify, void* user) : m_c(c), m_notify(notify), m_user(user) {}
    ~CopyRun()
    {
        // Closing one cabinet of a set closes all of them.
        if (!m_chain.empty() && m_chain.front()->cab)
            m_c.decompressor->close(m_c.decompressor, m_chain.front()->cab);
    }
    bool Run(const std::string& name, const std::string& path);

private:
    bool Load(const std::string& path, LoadedCabinet& out);
    bool LoadNext();
    mscabd_file* FileAt(std::size_t entry);
    std::intptr_t Notify(std::int32_t type, VeskCabNotification& n)
    {
        n.user = m_user;
        return m_notify(type, &n);
    }

    CabContext& m_c;
    VeskCabNotify m_notify;
    void* m_user;
    std::vector<std::unique_ptr<LoadedCabinet>> m_chain;  // the cabinet copied first, then those appended
};

bool CopyRun::Load(const std::string& path, LoadedCabinet& out)
{
    out.path = path;
    const std::intptr_t h = m_c.open(path.c_str(), kCabOpenBinary, 0);
    if (h == -1) {
        m_c.Fail(kCabErrorNotFound);
        return false;
    }
    const arclibs::CabStatus status = arclibs::ReadCabHeader(ReaderOf(m_c, h), out.header);
    (void)m_c.close(h);
    switch (status) {
    case arclibs::CabStatus::Ok: break;
    case arclibs::CabStatus::NotCabinet: m_c.Fail(kCabErrorNotCabinet); return false;
    case arclibs::CabStatus::UnknownVersion: m_c.Fail(kCabErrorUnknownVersion); return false;
    case arclibs::CabStatus::Corrupt: m_c.Fail(kCabErrorCorrupt); return false;
    }
    out.cab = m_c.decompressor->open(m_c.decompressor, out.path.c_str());
    if (!out.cab) {
        m_c.Fail(ErrorOf(m_c.decompressor->last_error(m_c.decompressor)));
        return false;
    }
    // Both readers must see the same entries.
    std::size_t n = 0;
    for (mscabd_file* f = out.cab->files; f; f = f->next)
        ++n;
    if (n != out.header.entries.size()) {
        m_c.decompressor->close(m_c.decompressor, out.cab);
        out.cab = nullptr;
        m_c.Fail(kCabErrorCorrupt);
        return false;
    }
    return true;
}

// The cabinet after the last one loaded, where the caller says it is.
bool CopyRun::LoadNext()
{
    const LoadedCabinet& last = *m_chain.back();
    std::vector<char> name(kCabNameBuffer, 0), disk(kCabNameBuffer, 0), path(kCabNameBuffer, 0);
    const std::string folder = FolderOf(last.path);
    if (last.header.next_name.size() >= name.size() || folder.size() >= path.size()) {
        m_c.Fail(kCabErrorNotFound);
        return false;
    }
    std::memcpy(name.data(), last.header.next_name.c_str(), last.header.next_name.size() + 1);
    std::memcpy(disk.data(), last.header.next_disk.c_str(), std::min(last.header.next_disk.size() + 1, disk.size()));
    std::memcpy(path.data(), folder.c_str(), folder.size() + 1);
    VeskCabNotification n;
    n.name = name.data();
    n.disk = disk.data();
    n.path = path.data();
    n.set_id = last.header.set_id;
    n.cabinet_number = static_cast<std::uint16_t>(last.header.number + 1);
    n.name_buffer_size = static_cast<std::int32_t>(name.size());
    n.path_buffer_size = static_cast<std::int32_t>(path.size());
    if (Notify(kCabNextCabinet, n) == -1) {
        m_c.Fail(kCabErrorAbort);
        return false;
    }
    name.back() = 0;
    path.back() = 0;
    auto next = std::make_unique<LoadedCabinet>();
    if (!Load(JoinPath(path.data(), name.data()), *next))
        return false;
    if (next->header.set_id != last.header.set_id || next->header.number != last.header.number + 1 ||
        m_c.decompressor->append(m_c.decompressor, m_chain.back()->cab, next->cab) != MSPACK_ERR_OK) {
        m_c.decompressor->close(m_c.decompressor, next->cab);
        m_c.Fail(kCabErrorWrongCabinet);
        return false;
    }
    m_chain.push_back(std::move(next));
    return true;
}

// libmspack's entry for one of the first cabinet's header entries: a set's one file list begins with them.
mscabd_file* CopyRun::FileAt(std::size_t entry)
{
    mscabd_file* f = m_chain.front()->cab->files;
    for (std::size_t i = 0; f && i < entry; ++i)
        f = f->next;
    if (!f || m_chain.front()->header.entries[entry].name != f->filename)
        return nullptr;
    return f;
}

bool CopyRun::Run(const std::string& name, const std::string& path)
{
    auto self = std::make_unique<LoadedCabinet>();
    if (!Load(JoinPath(path, name), *self))
        return false;
    m_chain.push_back(std::move(self));
    const arclibs::CabHeader header = m_chain.front()->header;
    {
        std::string next = header.next_name, disk = header.next_disk, folder = path;
        VeskCabNotification n;
        n.name = next.data();
        n.disk = disk.data();
        n.path = folder.data();
        n.set_id = header.set_id;
        n.cabinet_number = header.number;
        if (Notify(kCabCabinetInfo, n) == -1) {
            m_c.Fail(kCabErrorAbort);
            return false;
        }
    }
    for (std::size_t i = 0; i < header.entries.size(); ++i) {
        const arclibs::CabEntry& e = header.entries[i];
        // An entry continued from the previous cabinet was offered with that one.
        if (e.FromPrevious())
            continue;
        std::string entry_name = e.name;
        VeskCabNotification n;
        n.size = static_cast<std::int32_t>(e.size);
        n.name = entry_name.data();
        n.date = e.date;
        n.time = e.time;
        n.attributes = e.attributes;
        n.folder = e.folder;
        const std::intptr_t handle = Notify(kCabCopyFile, n);
        if (handle == 0)
            continue;
        if (handle == -1) {
            m_c.Fail(kCabErrorAbort);
            return false;
        }
        // libmspack reads a continued folder only from where it began: a file that begins inside it here
        // cannot be read from this cabinet.
        const std::uint16_t resolved =
            e.folder == arclibs::kCabFolderToNext ? static_cast<std::uint16_t>(header.folders - 1) : e.folder;
        if (resolved == 0 && header.FirstFolderContinued()) {
            m_c.Fail(kCabErrorContinuedFolder);
            return false;
        }
        // A file that goes on needs each cabinet it goes on in.
        bool goes_on = e.ToNext();
        for (std::size_t k = 0; goes_on; ++k) {
            if (k + 1 >= m_chain.size() && !LoadNext())
                return false;
            const auto& next_entries = m_chain[k + 1]->header.entries;
            goes_on = !next_entries.empty() && next_entries.front().folder == arclibs::kCabFolderBoth;
        }
        mscabd_file* file = FileAt(i);
        if (!file) {
            m_c.Fail(kCabErrorCorrupt);
            return false;
        }
        const int method = MSCABD_COMP_METHOD(file->folder->comp_type);
        if (method != MSCAB_COMP_NONE && method != MSCAB_COMP_MSZIP && method != MSCAB_COMP_QUANTUM &&
            method != MSCAB_COMP_LZX) {
            m_c.Fail(kCabErrorMethod);
            return false;
        }
        m_c.output = handle;
        const int r = m_c.decompressor->extract(m_c.decompressor, file, kOutputName);
        if (r != MSPACK_ERR_OK) {
            m_c.Fail(ErrorOf(r));
            return false;
        }
        VeskCabNotification closed;
        closed.name = entry_name.data();
        closed.handle = handle;
        closed.date = e.date;
        closed.time = e.time;
        closed.attributes = e.attributes;
        if (Notify(kCabCloseFileInfo, closed) == -1) {
            m_c.Fail(kCabErrorAbort);
            return false;
        }
    }
    return true;
}

// The context of the call in progress, for libmspack's calls that carry no pointer of their own.
class CurrentContext
{
public:
    explicit CurrentContext(CabContext* c) : m_saved(g_context) { g_context = c; }
    ~CurrentContext() { g_context = m_saved; }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    CabContext* m_saved;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* FDICreate(VeskCabAlloc alloc, VeskCabFree free, VeskCabOpen open,
                                                       VeskCabRead read, VeskCabWrite write, VeskCabClose close,
                                                       VeskCabSeek seek, std::int32_t cpu_type,
                                                       VeskCabErrorRecord* error)
{
    (void)cpu_type;
    if (error)
        *error = VeskCabErrorRecord{};
    if (!alloc || !free || !open || !read || !write || !close || !seek) {
        if (error)
            *error = VeskCabErrorRecord{kCabErrorCorrupt, 0, 1};
        return nullptr;
    }
    auto* c = new (std::nothrow) CabContext{alloc, free, open, read, write, close, seek, error, {}, nullptr, 0};
    if (!c) {
        if (error)
            *error = VeskCabErrorRecord{kCabErrorNoMemory, 0, 1};
        return nullptr;
    }
    c->system = mspack_system{SysOpen,    SysClose, SysRead, SysWrite, SysSeek, SysTell,
                              SysMessage, SysAlloc, SysFree, SysCopy,  nullptr};
    const CurrentContext current(c);
    c->decompressor = mspack_create_cab_decompressor(&c->system);
    if (!c->decompressor) {
        c->Fail(kCabErrorNoMemory);
        delete c;
        return nullptr;
    }
    return c;
}

__attribute__((visibility("default"))) std::int32_t FDIIsCabinet(void* context, std::intptr_t handle,
                                                                 VeskCabCabinetInfo* info)
{
    auto* c = static_cast<CabContext*>(context);
    if (!c)
        return 0;
    const std::int64_t start = c->seek(handle, 0, kCabSeekCurrent);
    std::uint8_t b[arclibs::kCabHeaderSize];
    if (start < 0 || c->read(handle, b, sizeof b) != sizeof b) {
        // Shorter than a cabinet header, or not readable at all.
        if (start < 0)
            c->Fail(kCabErrorCorrupt);
        return 0;
    }
    (void)c->seek(handle, start, kCabSeekSet);
    arclibs::CabHeader h;
    const arclibs::CabStatus status = arclibs::ReadCabFixedHeader(
        [&b](std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
            if (offset < 0 || offset + static_cast<std::int64_t>(count) > static_cast<std::int64_t>(sizeof b))
                return false;
            std::memcpy(buffer, b + offset, count);
            return true;
        },
        h);
    if (status != arclibs::CabStatus::Ok)
        return 0;
    if (info) {
        info->cabinet_size = h.cabinet_size;
        info->folders = h.folders;
        info->files = h.files;
        info->set_id = h.set_id;
        info->cabinet_number = h.number;
        info->has_reserve = (h.flags & arclibs::kCabFlagReserve) != 0;
        info->has_previous = (h.flags & arclibs::kCabFlagPrevious) != 0;
        info->has_next = (h.flags & arclibs::kCabFlagNext) != 0;
    }
    return 1;
}

__attribute__((visibility("default"))) std::int32_t FDICopy(void* context, const char* cabinet_name,
                                                            const char* cabinet_path, std::int32_t flags,
                                                            VeskCabNotify notify, void* decrypt, void* user)
{
    (void)flags;
    (void)decrypt;
    auto* c = static_cast<CabContext*>(context);
    if (!c || !cabinet_name || !notify)
        return 0;
    if (c->error)
        *c->error = VeskCabErrorRecord{};
    const CurrentContext current(c);
    try {
        CopyRun run(*c, notify, user);
        return run.Run(cabinet_name, cabinet_path ? cabinet_path : "") ? 1 : 0;
    } catch (const std::bad_alloc&) {
        c->Fail(kCabErrorNoMemory);
        return 0;
    } catch (...) {
        c->Fail(kCabErrorCorrupt);
        return 0;
    }
}

__attribute__((visibility("default"))) std::int32_t FDIDestroy(void* context)
{
    auto* c = static_cast<CabContext*>(context);
    if (!c)
        return 0;
    const CurrentContext current(c);
    mspack_destroy_cab_decompressor(c->decompressor);
    delete c;
    return 1;
}

}  // extern "C"
