#pragma once
// Operations on whole files and folders, by path text (see path_names.h for how paths are spelt and resolved).

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/win/file_error.h"

namespace platform::win {

struct FileInfo
{
    bool is_directory = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;  // last write, seconds since 1970 (UTC)
    std::time_t accessed = 0;
    // The file's identity on the system: two names with the same pair name one file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

bool PathExists(std::string_view path);  // a file or a folder
bool IsFile(std::string_view path);
bool IsDirectory(std::string_view path);
[[nodiscard]] FileError GetFileInfo(std::string_view path, FileInfo& out);

// Copies the bytes, the permissions and the last-write time. The copy is written beside the target and renamed
// over it, so a failure leaves the old target. With fail_if_exists an existing target gives AlreadyExists.
[[nodiscard]] FileError CopyFile(std::string_view from, std::string_view to, bool fail_if_exists);

enum class RenameMode { ReplaceExisting, FailIfExists };
// Renames, replacing an existing target in one step unless told otherwise; across file systems the file is
// copied and the original deleted.
[[nodiscard]] FileError RenameFile(std::string_view from, std::string_view to, RenameMode mode);
// A second name of an existing file (a hard link); AlreadyExists when the new name is taken. Never copies: a
// file system without links gives the error.
[[nodiscard]] FileError LinkFile(std::string_view existing, std::string_view new_name);
// Test hook: called before every rename and every link with both system names; a non-zero errno it returns makes the
// rename fail with that error. Empty function: renames go through.
void SetFileRenameHook(std::function<int(const std::string& from, const std::string& to)> hook);

[[nodiscard]] FileError DeleteFile(std::string_view path);  // files only; a folder gives IsDirectory
// Test hook: called before every DeleteFile with the file's system name; a non-zero errno it returns makes the
// deletion fail with that error (a file another program holds). Empty function: deletions go through.
void SetFileDeleteHook(std::function<int(const std::string& system_path)> hook);
[[nodiscard]] FileError CreateDirectory(std::string_view path);      // AlreadyExists when present
[[nodiscard]] FileError CreateDirectoryPath(std::string_view path);  // every missing level; None when present
[[nodiscard]] FileError RemoveDirectory(std::string_view path);      // only an empty folder

// Last access and last write; the creation time a file system does not let us set is left alone.
[[nodiscard]] FileError SetFileTimes(std::string_view path, std::time_t accessed, std::time_t modified);

// Writes the bytes to a new file beside the target and renames it over the target, so readers see the old or
// the new file whole. The target keeps its permissions; a new one gets 0600 with owner_only, else 0666 less umask.
[[nodiscard]] FileError WriteFileAtomically(std::string_view path, std::string_view bytes, bool owner_only);
// The whole file, at most max_bytes of it.
[[nodiscard]] FileError ReadWholeFile(std::string_view path, std::string& out, std::size_t max_bytes = SIZE_MAX);

std::string GetCurrentDirectory();  // ANSI text
[[nodiscard]] bool SetCurrentDirectory(std::string_view path);

// The program file itself and its folder (no separator at the end).
std::string ProgramPath();
std::string ProgramDirectory();
// The program's folder and the current folder as the system names them (UTF-8), for start-up before the code
// pages are settled.
std::string ProgramSystemDirectory();
std::string CurrentSystemDirectory();

}  // namespace platform::win
