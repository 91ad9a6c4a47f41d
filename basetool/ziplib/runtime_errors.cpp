#include "basetool/ziplib/runtime_errors.h"

#include <cerrno>

namespace basetool::ziplib {

using platform::win::FileError;

EInOutError::EInOutError(int error_code)
    : Exception("I/O error " + std::to_string(error_code)), m_error_code(error_code)
{
}

int ErrorCodeOf(FileError error)
{
    switch (error) {
    case FileError::None: return 0;
    case FileError::NotFound: return ENOENT;
    case FileError::PathNotFound: return ENOENT;
    case FileError::SharingViolation: return EBUSY;
    case FileError::AccessDenied: return EACCES;
    case FileError::AlreadyExists: return EEXIST;
    case FileError::IsDirectory: return EISDIR;
    case FileError::NotDirectory: return ENOTDIR;
    case FileError::DirectoryNotEmpty: return ENOTEMPTY;
    case FileError::DiskFull: return ENOSPC;
    case FileError::Other: return EIO;
    }
    return EIO;
}

void CheckFileError(FileError error)
{
    if (error != FileError::None)
        throw EInOutError(ErrorCodeOf(error));
}

EFCreateError::EFCreateError(const std::string& name, FileError error)
    : EStreamError("Cannot create file " + name + ": " + platform::win::FileErrorName(error))
{
}

EFOpenError::EFOpenError(const std::string& name, FileError error)
    : EStreamError("Cannot open file " + name + ": " + platform::win::FileErrorName(error))
{
}

}  // namespace basetool::ziplib
