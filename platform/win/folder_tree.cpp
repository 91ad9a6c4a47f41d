#include "platform/win/folder_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/win/file.h"
#include "platform/win/path_names.h"

namespace platform::win {

namespace fs = std::filesystem;

namespace {

void CollectPlainFiles(const fs::path& system_folder, const std::string& folder, int depth, int max_depth,
                       std::vector<std::string>& out)
{
    std::error_code ec;
    for (fs::directory_iterator it(system_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec)
            break;
        const std::string path = JoinPath(folder, FromSystemName(it->path().filename().string()));
        if (fs::is_regular_file(st))
            out.push_back(path);
        else if (fs::is_directory(st) && depth < max_depth)
            CollectPlainFiles(it->path(), path, depth + 1, max_depth, out);
    }
}

}  // namespace

FileError RemoveFolderTree(std::string_view path)
{
    std::error_code ec;
    fs::remove_all(fs::path(SystemPath(path)), ec);
    return ec ? FileErrorFromErrno(ec.value()) : FileError::None;
}

std::vector<std::string> ListPlainFiles(std::string_view folder, int max_depth)
{
    std::vector<std::string> out;
    CollectPlainFiles(fs::path(SystemPath(folder)), std::string(folder), 0, max_depth, out);
    return out;
}

FileError SyncFolder(std::string_view path)
{
    const std::string system_path = SystemPath(path);
    int fd;
    do {
        fd = ::open(system_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FileErrorFromErrno(errno);
    FileError result = SyncDescriptor(fd, system_path);
    ::close(fd);
    return result;
}

}  // namespace platform::win
