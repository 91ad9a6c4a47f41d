#pragma once
// What the file layer does not tell of a path by itself: whether a name is a symbolic link, where a folder
// really lies, the caller's write permission, the permissions of one open file given to another, the space and
// identity of the volume that holds a path, the folder for temporary files and a private one, and random bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/file_error.h"

namespace platform::win {

class File;

// The name itself is a symbolic link (what it points at is not looked at).
bool IsSymbolicLink(std::string_view path);
// The absolute name of an existing path with every link resolved, as the operating system spells it ('/'
// between components); "" when it cannot be resolved. Two such names compare equal exactly when they name the
// same place.
std::string RealSystemPath(std::string_view path);
// The caller may write the file.
bool IsWritable(std::string_view path);
// Clears or gives back the owner's write permission of a regular file; a link at the name is not followed.
[[nodiscard]] FileError SetWritable(std::string_view path, bool writable);
// Gives the second file the permission bits of the first.
[[nodiscard]] FileError CopyPermissions(const File& from, const File& to);

struct VolumeSpace
{
    std::uint32_t serial = 0;  // the low 32 bits of the file system's id
    std::uint32_t max_name_length = 255;
    std::uint64_t free_bytes = 0;  // what an unprivileged writer may still use
    std::uint64_t total_bytes = 0;
    std::uint32_t block_size = 0;
};
// The volume that holds an existing path (the current folder for an empty one).
[[nodiscard]] bool GetVolumeSpace(std::string_view path, VolumeSpace& out);

// TMPDIR when it is set, else /tmp; ANSI text, no separator at the end.
std::string TempDirectory();
// A new folder in the parent that only its owner may enter (mode 0700), named the prefix and six random
// characters; "" when it cannot be made.
std::string MakePrivateDirectory(std::string_view parent, std::string_view prefix);
// Bytes from the system's random source (not a seeded generator); false when it cannot give them.
[[nodiscard]] bool SystemRandomBytes(void* buffer, std::size_t count);

}  // namespace platform::win
