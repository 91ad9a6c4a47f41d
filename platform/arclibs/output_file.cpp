#include "platform/arclibs/output_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::arclibs {

namespace {

constexpr int kNameTries = 1000;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool OutputFile::Create(const std::string& target)
{
    Abandon();
    if (target.empty() || target.back() == '/')
        return false;
    const std::string base = FolderOf(target) + "/.vesk-part-" + std::to_string(::getpid()) + "-";
    static unsigned serial = 0;
    for (int i = 0; i < kNameTries; ++i) {
        const std::string temp = base + std::to_string(serial++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = temp;
            m_target = target;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool OutputFile::Write(const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::Commit(std::time_t mtime)
{
    if (m_fd < 0)
        return false;
    if (mtime != 0) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {mtime, 0}};
        (void)::futimens(m_fd, times);  // a date that cannot be set leaves the file as it is
    }
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    // rename replaces a link at the target, never what it points to.
    if (!closed || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Abandon();
        return false;
    }
    m_temp.clear();
    return true;
}

void OutputFile::Abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        (void)::unlink(m_temp.c_str());
    m_temp.clear();
}

}  // namespace platform::arclibs
