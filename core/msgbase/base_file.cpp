#include "core/msgbase/base_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace core {

BaseFile::~BaseFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<BaseFile> BaseFile::Open(const std::string& path, Mode mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::SharedRead:
        flags |= O_RDWR | O_CREAT;
        break;
    case Mode::CreateExclusive:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    case Mode::ReadOnly:
        flags |= O_RDONLY;
        break;
    }
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<BaseFile>(new BaseFile(fd));
}

std::int64_t BaseFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> out) const
{
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool BaseFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::int64_t BaseFile::Size() const
{
    struct stat st{};
    if (::fstat(m_fd, &st) != 0)
        return -1;
    return st.st_size;
}

bool BaseFile::Flush()
{
    return true;
}

bool BaseFile::Sync()
{
    return ::fdatasync(m_fd) == 0;
}

bool BaseFile::Resize(std::int64_t size)
{
    return ::ftruncate(m_fd, size) == 0;
}

namespace basefs {

namespace fs = std::filesystem;

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

std::int64_t FileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool IsDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateDirectoryPath(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool RenameOver(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + "/" + name;
}

void SyncDirectory(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    auto file = BaseFile::Open(path, BaseFile::Mode::ReadOnly);
    if (!file)
        return false;
    const std::int64_t size = file->Size();
    if (size < 0)
        return false;
    out.resize(static_cast<std::size_t>(size));
    return file->ReadAt(0, out) == size;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::string temp = path + ".$$$";
    {
        auto file = BaseFile::Open(temp, BaseFile::Mode::CreateExclusive);
        if (!file)
            return false;
        if (!file->WriteAt(0, bytes) || !file->Sync()) {
            file.reset();
            (void)DeleteFile(temp);
            return false;
        }
    }
    if (!RenameOver(temp, path)) {
        (void)DeleteFile(temp);
        return false;
    }
    SyncDirectory(fs::path(path).parent_path().string());
    return true;
}

bool CopyFileOver(const std::string& from, const std::string& to)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(from, bytes))
        return false;
    return WriteFileAtomic(to, bytes);
}

std::vector<std::string> ListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.push_back(it->path().filename().string());
    return names;
}

}  // namespace basefs

}  // namespace core
