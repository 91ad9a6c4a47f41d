#include "platform/win/file_error.h"

#include <cerrno>

namespace platform::win {

FileError FileErrorFromErrno(int error_number)
{
    switch (error_number) {
    case 0: return FileError::None;
    case ENOENT: return FileError::NotFound;
    case ENOTDIR: return FileError::NotDirectory;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::AccessDenied;
    case EEXIST: return FileError::AlreadyExists;
    case EISDIR: return FileError::IsDirectory;
    case ENOTEMPTY: return FileError::DirectoryNotEmpty;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::DiskFull;
    default: return FileError::Other;
    }
}

const char* FileErrorName(FileError error)
{
    switch (error) {
    case FileError::None: return "none";
    case FileError::NotFound: return "file not found";
    case FileError::PathNotFound: return "path not found";
    case FileError::SharingViolation: return "sharing violation";
    case FileError::AccessDenied: return "access denied";
    case FileError::AlreadyExists: return "file exists";
    case FileError::IsDirectory: return "is a folder";
    case FileError::NotDirectory: return "not a folder";
    case FileError::DirectoryNotEmpty: return "folder not empty";
    case FileError::DiskFull: return "disk full";
    case FileError::Other: break;
    }
    return "file error";
}

}  // namespace platform::win
