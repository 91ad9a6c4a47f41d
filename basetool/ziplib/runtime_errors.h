#pragma once
// The run-time's exception classes that the ZIP library raises and tells apart: the root of all of them, the
// in/out error with the system's error code, and the stream errors of filing, creating and opening files.

#include <stdexcept>
#include <string>

#include "platform/win/file_error.h"

namespace basetool::ziplib {

// The root exception class: a message and nothing else.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// An operating-system failure of a file or folder operation, with the system's error code.
class EInOutError : public Exception
{
public:
    explicit EInOutError(int error_code);
    EInOutError(int error_code, const std::string& message) : Exception(message), m_error_code(error_code) {}
    int ErrorCode() const { return m_error_code; }

private:
    int m_error_code;
};

// The errno-style code of a failure of the file layer (ENOSPC for a full disk and so on).
int ErrorCodeOf(platform::win::FileError error);
// Raises EInOutError for a failure; nothing for FileError::None.
void CheckFileError(platform::win::FileError error);

class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

class EFilerError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// "Cannot create file <name>", with the system's reason.
class EFCreateError : public EStreamError
{
public:
    EFCreateError(const std::string& name, platform::win::FileError error);
};

// "Cannot open file <name>", with the system's reason.
class EFOpenError : public EStreamError
{
public:
    EFOpenError(const std::string& name, platform::win::FileError error);
};

}  // namespace basetool::ziplib
