#pragma once
// Results of the file layer: the few failures callers tell apart, mapped once from errno.

namespace platform::win {

enum class FileError {
    None,
    NotFound,          // the file does not exist
    PathNotFound,      // a folder on the way does not exist
    SharingViolation,  // another opener holds the file in a mode that excludes ours
    AccessDenied,
    AlreadyExists,
    IsDirectory,
    NotDirectory,
    DirectoryNotEmpty,
    DiskFull,
    Other,
};

FileError FileErrorFromErrno(int error_number);
const char* FileErrorName(FileError error);

}  // namespace platform::win
