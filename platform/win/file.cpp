#include "platform/win/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/win/output_folder.h"
#include "platform/win/path_names.h"
#include "platform/win/share_lock.h"

namespace platform::win {

namespace {

std::mutex g_hook_mutex;
std::function<int(const std::string&)> g_write_hook;
std::function<int(const std::string&)> g_sync_hook;

bool HasAccess(FileAccess access, FileAccess what)
{
    return (static_cast<unsigned>(access) & static_cast<unsigned>(what)) != 0;
}

// A missing folder on the way is told apart from a missing file, as the callers report them differently. Below a
// folder, a link on the way or a name that leads outside is refused access.
FileError OpenFailure(int error_number, const std::string& system_path, bool beneath)
{
    if (beneath && (error_number == ELOOP || error_number == EXDEV))
        return FileError::AccessDenied;
    if (error_number == ENOENT) {
        const auto slash = system_path.find_last_of('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat st;
            if (stat(system_path.substr(0, slash).c_str(), &st) != 0)
                return FileError::PathNotFound;
        }
    }
    return FileErrorFromErrno(error_number);
}

}  // namespace

void SetFileWriteHook(std::function<int(const std::string& system_path)> hook)
{
    std::lock_guard lock(g_hook_mutex);
    g_write_hook = std::move(hook);
}

int CheckWriteHook(const std::string& system_path)
{
    std::lock_guard lock(g_hook_mutex);
    return g_write_hook ? g_write_hook(system_path) : 0;
}

void SetFileSyncHook(std::function<int(const std::string& system_path)> hook)
{
    std::lock_guard lock(g_hook_mutex);
    g_sync_hook = std::move(hook);
}

int CheckSyncHook(const std::string& system_path)
{
    std::lock_guard lock(g_hook_mutex);
    return g_sync_hook ? g_sync_hook(system_path) : 0;
}

FileError SyncDescriptor(int fd, const std::string& system_path)
{
    if (fd < 0)
        return FileError::Other;
    if (const int hooked = CheckSyncHook(system_path))
        return hooked == kSkipSync ? FileError::None : FileErrorFromErrno(hooked);
    return ::fsync(fd) != 0 ? FileErrorFromErrno(errno) : FileError::None;
}

File::~File()
{
    Close();
}

File::File(File&& other) noexcept
    : m_fd(other.m_fd), m_share_fd(other.m_share_fd), m_system_path(std::move(other.m_system_path))
{
    other.m_fd = -1;
    other.m_share_fd = -1;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_share_fd = other.m_share_fd;
        m_system_path = std::move(other.m_system_path);
        other.m_fd = -1;
        other.m_share_fd = -1;
    }
    return *this;
}

void File::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_share_fd >= 0)
        ::close(m_share_fd);
    m_fd = -1;
    m_share_fd = -1;
}

FileError File::Open(std::string_view path, const OpenMode& mode)
{
    return OpenAt(-1, {}, SystemPath(path), mode);
}

FileError File::OpenAt(int folder_fd, const std::string& relative, std::string system_path, const OpenMode& mode)
{
    Close();
    m_system_path = std::move(system_path);
    const bool reads = HasAccess(mode.access, FileAccess::Read);
    const bool writes = HasAccess(mode.access, FileAccess::Write);
    int flags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
    if (mode.append)
        flags |= O_APPEND;
    if (mode.no_follow)
        flags |= O_NOFOLLOW;
    // Emptying waits until the share check has passed: a refused opener must not destroy the holder's data.
    bool truncate = false;
    switch (mode.disposition) {
    case FileDisposition::OpenExisting: break;
    case FileDisposition::OpenAlways: flags |= O_CREAT; break;
    case FileDisposition::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileDisposition::CreateAlways:
        flags |= O_CREAT;
        truncate = true;
        break;
    case FileDisposition::TruncateExisting: truncate = true; break;
    }
    if (truncate && !writes)
        return FileError::AccessDenied;
    const mode_t create_mode = mode.owner_only ? 0600 : 0666;
    // Marks need a readable descriptor: a file opened for writing only is opened for reading too when its
    // permissions allow, else it gets a read-only twin of the same open file below.
    const auto open_with = [&](int open_flags) {
        int fd;
        do {
            fd = folder_fd < 0 ? ::open(m_system_path.c_str(), open_flags, create_mode)
                               : OpenBeneath(folder_fd, relative, open_flags, create_mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    bool readable = true;
    int fd = -1;
    if (!reads) {
        fd = open_with((flags & ~O_WRONLY) | O_RDWR);
        readable = fd >= 0;
    }
    if (reads || (fd < 0 && errno == EACCES))
        fd = open_with(flags);
    if (fd < 0)
        return OpenFailure(errno, m_system_path, folder_fd >= 0);
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return FileError::IsDirectory;
    }
    // An empty file needs no emptying (a file just created is empty); emptying it anyway would make the file
    // system write it out at close.
    if (truncate && known && st.st_size == 0)
        truncate = false;
    // When the file is not readable to us at all the marks are left out (nobody else of ours can read it).
    int share_fd = -1;
    int marked_fd = fd;
    if (!readable) {
        share_fd = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
        marked_fd = share_fd;
    }
    if (marked_fd >= 0 && !TakeShareMarks(marked_fd, reads, writes, mode.share)) {
        if (share_fd >= 0)
            ::close(share_fd);
        ::close(fd);
        return FileError::SharingViolation;
    }
    m_fd = fd;
    m_share_fd = share_fd;
    if (truncate && ftruncate(fd, 0) != 0) {
        const int e = errno;
        Close();
        return FileErrorFromErrno(e);
    }
    return FileError::None;
}

namespace {

// The read and write loops of the layer: plain at the position, or positioned when offset is given.
FileError ReadLoop(int fd, void* buffer, std::size_t size, const std::uint64_t* offset, std::size_t& done)
{
    done = 0;
    if (fd < 0)
        return FileError::Other;
    while (done < size) {
        char* at = static_cast<char*>(buffer) + done;
        const ssize_t n =
            offset ? ::pread(fd, at, size - done, static_cast<off_t>(*offset + done)) : ::read(fd, at, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return FileError::None;
}

FileError WriteLoop(int fd, const std::string& system_path, const void* data, std::size_t size,
                    const std::uint64_t* offset)
{
    if (fd < 0)
        return FileError::Other;
    if (const int injected = CheckWriteHook(system_path))
        return FileErrorFromErrno(injected);
    std::size_t done = 0;
    while (done < size) {
        const char* at = static_cast<const char*>(data) + done;
        const ssize_t n =
            offset ? ::pwrite(fd, at, size - done, static_cast<off_t>(*offset + done)) : ::write(fd, at, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return FileError::None;
}

}  // namespace

FileError WriteDescriptor(int fd, const std::string& system_path, const void* data, std::size_t size)
{
    return WriteLoop(fd, system_path, data, size, nullptr);
}

FileError File::Read(void* buffer, std::size_t size, std::size_t& done)
{
    return ReadLoop(m_fd, buffer, size, nullptr, done);
}

FileError File::ReadExact(void* buffer, std::size_t size)
{
    std::size_t done = 0;
    const FileError e = Read(buffer, size, done);
    if (e != FileError::None)
        return e;
    return done == size ? FileError::None : FileError::Other;
}

FileError File::Write(const void* data, std::size_t size)
{
    return WriteLoop(m_fd, m_system_path, data, size, nullptr);
}

FileError File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t& done)
{
    return ReadLoop(m_fd, buffer, size, &offset, done);
}

FileError File::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    return WriteLoop(m_fd, m_system_path, data, size, &offset);
}

FileError File::WriteAtGathered(std::uint64_t offset, std::span<const std::span<const std::uint8_t>> pieces)
{
    if (m_fd < 0)
        return FileError::Other;
    if (const int injected = CheckWriteHook(m_system_path))
        return FileErrorFromErrno(injected);
    std::size_t piece = 0, into = 0;  // the first byte not written yet
    while (piece < pieces.size()) {
        iovec vectors[64];
        int count = 0;
        for (std::size_t p = piece; p < pieces.size() && count < 64; ++p) {
            const std::size_t skip = p == piece ? into : 0;
            vectors[count].iov_base = const_cast<std::uint8_t*>(pieces[p].data() + skip);
            vectors[count].iov_len = pieces[p].size() - skip;
            ++count;
        }
        const ssize_t n = ::pwritev(m_fd, vectors, count, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno);
        }
        offset += static_cast<std::uint64_t>(n);
        // Past what was written (empty pieces are passed over); a write that takes nothing is a failure.
        const std::size_t first = piece;
        std::size_t left = static_cast<std::size_t>(n);
        while (piece < pieces.size()) {
            const std::size_t rest = pieces[piece].size() - into;
            if (left < rest) {
                into += left;
                break;
            }
            left -= rest;
            ++piece;
            into = 0;
        }
        if (n == 0 && piece == first)
            return FileError::Other;
    }
    return FileError::None;
}

FileError File::Seek(std::int64_t offset, SeekFrom from)
{
    if (m_fd < 0)
        return FileError::Other;
    const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    return ::lseek(m_fd, static_cast<off_t>(offset), whence) < 0 ? FileErrorFromErrno(errno) : FileError::None;
}

std::int64_t File::Position() const
{
    if (m_fd < 0)
        return -1;
    return static_cast<std::int64_t>(::lseek(m_fd, 0, SEEK_CUR));
}

std::int64_t File::Size() const
{
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

FileError File::Truncate(std::uint64_t size)
{
    if (m_fd < 0)
        return FileError::Other;
    return ftruncate(m_fd, static_cast<off_t>(size)) != 0 ? FileErrorFromErrno(errno) : FileError::None;
}

FileError File::Sync()
{
    return SyncDescriptor(m_fd, m_system_path);
}

FileError File::SetTimes(std::time_t accessed, std::time_t modified)
{
    if (m_fd < 0)
        return FileError::Other;
    struct timespec times[2] = {};
    times[0].tv_sec = accessed;
    times[1].tv_sec = modified;
    return ::futimens(m_fd, times) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

bool File::IsAt(std::string_view path) const
{
    struct stat open_st;
    struct stat named_st;
    return m_fd >= 0 && ::fstat(m_fd, &open_st) == 0 && ::stat(SystemPath(path).c_str(), &named_st) == 0 &&
           open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino;
}

void File::StartSync()
{
    {
        // With a sync hook set, the hook decides what Sync does (a benchmark that skips syncs writes nothing out).
        std::lock_guard lock(g_hook_mutex);
        if (g_sync_hook)
            return;
    }
    if (m_fd >= 0)
        (void)::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

}  // namespace platform::win
