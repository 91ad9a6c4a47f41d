#pragma once
// The library's exceptions: each carries a numeric error code and the message of that id in the library's
// table, formatted with its arguments; and the classification of any exception for the failure events.

#include <cstdint>
#include <exception>
#include <string>

#include "basetool/ziplib/runtime_errors.h"

namespace basetool::ziplib {

class EQbException : public Exception
{
public:
    EQbException(std::int32_t code, const std::string& message) : Exception(message), ErrorCode(code) {}
    std::int32_t ErrorCode;

    // The message of the id in the library's table, with its arguments.
    static std::string Message(std::int32_t id);
    static std::string Message(std::int32_t id, const std::string& arg);
    static std::string Message(std::int32_t id, const std::string& arg1, const std::string& arg2);
};

class EQbZipException : public EQbException
{
public:
    using EQbException::EQbException;
};

// A class whose message is the text of its own code, without arguments: one type per code.
template <class Base, std::int32_t CodeValue> class EQbCoded : public Base
{
public:
    static constexpr std::int32_t kCode = CodeValue;
    EQbCoded() : Base(CodeValue, EQbException::Message(CodeValue)) {}
};

using EQbBadStream = EQbCoded<EQbException, 21>;
using EQbNoSuchDirectory = EQbCoded<EQbException, 19>;
using EQbFileNotFound = EQbCoded<EQbException, 25>;
using EQbNoArchive = EQbCoded<EQbException, 27>;
using EQbUserAbort = EQbCoded<EQbException, 9>;
using EQbZipBadSpanStream = EQbCoded<EQbZipException, 13>;
using EQbZipBadCRC = EQbCoded<EQbZipException, 23>;
using EQbZipInflateBlock = EQbCoded<EQbZipException, 20>;
using EQbZipInvalid = EQbCoded<EQbZipException, 28>;
using EQbZipInvalidFactor = EQbCoded<EQbZipException, 6>;
using EQbZipInvalidLFH = EQbCoded<EQbZipException, 26>;
using EQbZipInvalidMethod = EQbCoded<EQbZipException, 2>;
using EQbZipInvalidPassword = EQbCoded<EQbZipException, 4>;
using EQbZipNoExtraction = EQbCoded<EQbZipException, 3>;
using EQbZipNoInsertion = EQbCoded<EQbZipException, 5>;
using EQbZipSpanOverwrite = EQbCoded<EQbZipException, 15>;
using EQbZipStreamFull = EQbCoded<EQbZipException, 18>;
using EQbZipUnsupported = EQbCoded<EQbZipException, 8>;
using EQbZipVersion = EQbCoded<EQbZipException, 1>;
using EQbReadError = EQbCoded<EQbZipException, 29>;
using EQbBBSSeekOutsideBuffer = EQbCoded<EQbZipException, 41>;
using EQbBBSInvalidOrigin = EQbCoded<EQbZipException, 42>;

class EQbVMSInvalidOrigin : public EQbZipException
{
public:
    explicit EQbVMSInvalidOrigin(int origin) : EQbZipException(201, Message(201, std::to_string(origin))) {}
};

class EQbVMSErrorOpenSwap : public EQbZipException
{
public:
    explicit EQbVMSErrorOpenSwap(const std::string& swap_file) : EQbZipException(202, Message(202, swap_file)) {}
};

class EQbVMSSeekFail : public EQbZipException
{
public:
    explicit EQbVMSSeekFail(const std::string& swap_file) : EQbZipException(203, Message(203, swap_file)) {}
};

class EQbVMSReadFail : public EQbZipException
{
public:
    EQbVMSReadFail(std::int32_t count, const std::string& swap_file)
        : EQbZipException(204, Message(204, std::to_string(count), swap_file))
    {
    }
};

class EQbVMSWriteFail : public EQbZipException
{
public:
    EQbVMSWriteFail(std::int32_t count, const std::string& swap_file)
        : EQbZipException(205, Message(205, std::to_string(count), swap_file))
    {
    }
};

class EQbBBSReadTooManyBytes : public EQbZipException
{
public:
    explicit EQbBBSReadTooManyBytes(std::int32_t count) : EQbZipException(40, Message(40, std::to_string(count))) {}
};

class EQbBBSWriteTooManyBytes : public EQbZipException
{
public:
    explicit EQbBBSWriteTooManyBytes(std::int32_t count) : EQbZipException(43, Message(43, std::to_string(count))) {}
};

// How a failure is classified for OnProcessItemFailure; 5 is never produced.
enum class TQbErrorClass : std::uint8_t {
    ecLibrary = 0,
    ecInOutError = 1,
    ecFilerError = 2,
    ecFileCreateError = 3,
    ecFileOpenError = 4,
    ecOther = 6,
};

struct ErrorKind
{
    TQbErrorClass error_class = TQbErrorClass::ecOther;
    std::int32_t code = 0;  // the library's code, or the system's for an in/out error; 0 for the others
};

ErrorKind DetermineError(const std::exception& error);

}  // namespace basetool::ziplib
