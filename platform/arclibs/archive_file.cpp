#include "platform/arclibs/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::arclibs {

namespace {

constexpr std::int64_t kMarkerSearch = 1 << 20;  // how far behind a self-extractor a marker is looked for

}  // namespace

ArchiveFile::ArchiveFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    struct stat st;
    if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) {
        m_size = st.st_size;
    } else if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ArchiveFile::~ArchiveFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ReadAtFn ArchiveFile::Reader() const
{
    const int fd = m_fd;
    return [fd](std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    };
}

std::int64_t ArchiveFile::Find(std::string_view marker) const
{
    const std::int64_t n = m_size < kMarkerSearch ? m_size : kMarkerSearch;
    if (n < static_cast<std::int64_t>(marker.size()))
        return -1;
    std::string head(static_cast<std::size_t>(n), '\0');
    if (!Reader()(0, reinterpret_cast<std::uint8_t*>(head.data()), head.size()))
        return -1;
    const auto at = head.find(marker);
    return at == std::string::npos ? -1 : static_cast<std::int64_t>(at);
}

}  // namespace platform::arclibs
