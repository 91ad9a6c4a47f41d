#include "platform/win/temp_files.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace platform::win {

FileError MakePrivateFolder(std::string_view path)
{
    const std::string system_path = SystemPath(path);
    if (const std::string_view parent = PathFolder(path); !parent.empty())
        if (const FileError e = CreateDirectoryPath(parent); e != FileError::None)
            return e;
    if (::mkdir(system_path.c_str(), 0700) != 0 && errno != EEXIST)
        return FileErrorFromErrno(errno);
    struct stat st;
    if (::lstat(system_path.c_str(), &st) != 0)
        return FileErrorFromErrno(errno);
    if (S_ISLNK(st.st_mode) || st.st_uid != ::geteuid())
        return FileError::AccessDenied;
    if (!S_ISDIR(st.st_mode))
        return FileError::NotDirectory;
    if ((st.st_mode & 077) != 0 && ::chmod(system_path.c_str(), 0700) != 0)
        return FileErrorFromErrno(errno);
    return FileError::None;
}

FileError CreateUniqueFile(std::string_view folder, std::string_view prefix, std::string_view suffix,
                           std::string& out_path)
{
    out_path.clear();
    const std::string name = std::string(prefix) + "XXXXXX" + std::string(suffix);
    const std::string system_template = JoinPath(SystemPath(folder), ToSystemText(name));
    std::vector<char> buffer(system_template.begin(), system_template.end());
    buffer.push_back('\0');
    const int fd = ::mkstemps(buffer.data(), static_cast<int>(ToSystemText(suffix).size()));
    if (fd < 0)
        return FileErrorFromErrno(errno);
    ::close(fd);
    out_path = JoinPath(folder, FromSystemName(PathLeaf(buffer.data())));
    return FileError::None;
}

}  // namespace platform::win
