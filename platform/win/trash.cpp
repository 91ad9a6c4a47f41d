#include "platform/win/trash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"

namespace platform::win {

namespace {

std::string TrashRoot()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/Trash";
}

// Path= of a .trashinfo: an absolute path with every byte outside the unreserved set as %XX.
std::string EncodeTrashPath(const std::string& absolute)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : absolute) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AbsoluteOf(const std::string& system_path)
{
    std::error_code ec;
    const auto abs = std::filesystem::absolute(system_path, ec);
    return ec ? system_path : abs.lexically_normal().string();
}

// Moves one file or folder (system path) into the trash under a name not yet used there.
FileError TrashOne(const std::string& system_path)
{
    const std::string root = TrashRoot();
    std::error_code ec;
    std::filesystem::create_directories(root + "/files", ec);
    std::filesystem::create_directories(root + "/info", ec);
    const std::string absolute = AbsoluteOf(system_path);
    const std::string base = std::filesystem::path(absolute).filename().string();

    // The info file is created first and exclusively: it reserves the name against other deleters.
    std::string name;
    std::string info_path;
    FILE* info = nullptr;
    for (int n = 1; n < 10000 && !info; ++n) {
        name = n == 1 ? base : base + "." + std::to_string(n);
        info_path = root + "/info/" + name + ".trashinfo";
        struct stat st;
        if (::lstat((root + "/files/" + name).c_str(), &st) == 0)
            continue;
        info = std::fopen(info_path.c_str(), "wx");
        if (!info && errno != EEXIST)
            return FileErrorFromErrno(errno);
    }
    if (!info)
        return FileError::AlreadyExists;
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    std::fprintf(info, "[Trash Info]\nPath=%s\nDeletionDate=%s\n", EncodeTrashPath(absolute).c_str(), when);
    if (std::fclose(info) != 0) {
        ::unlink(info_path.c_str());
        return FileError::DiskFull;
    }

    const std::string target = root + "/files/" + name;
    if (::rename(system_path.c_str(), target.c_str()) == 0)
        return FileError::None;
    const int rename_error = errno;
    FileError result = FileErrorFromErrno(rename_error);
    if (rename_error == EXDEV) {
        // Another file system: copy into the trash, then remove the original.
        std::filesystem::copy(system_path, target,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                              ec);
        if (!ec) {
            std::filesystem::remove_all(system_path, ec);
            result = ec ? FileErrorFromErrno(ec.value()) : FileError::None;
        } else {
            std::filesystem::remove_all(target, ec);
            result = FileError::Other;
        }
    }
    if (result != FileError::None)
        ::unlink(info_path.c_str());
    return result;
}

}  // namespace

FileError MoveToTrash(std::string_view path_or_mask, bool files_only)
{
    if (!HasWildcards(PathLeaf(path_or_mask))) {
        const std::string system_path = SystemPath(path_or_mask);
        struct stat st;
        if (::lstat(system_path.c_str(), &st) != 0)
            return FileErrorFromErrno(errno);
        if (files_only && S_ISDIR(st.st_mode))
            return FileError::IsDirectory;
        return TrashOne(system_path);
    }
    FileError first = FileError::None;
    FileFinder finder;
    if (!finder.First(path_or_mask))
        return FileError::NotFound;
    do {
        const FoundFile& f = finder.Current();
        if (files_only && f.is_directory)
            continue;
        const FileError e = TrashOne(SystemPath(JoinPath(finder.Folder(), f.name)));
        if (first == FileError::None)
            first = e;
    } while (finder.Next());
    return first;
}

}  // namespace platform::win
