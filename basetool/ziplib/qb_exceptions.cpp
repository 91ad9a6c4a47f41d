#include "basetool/ziplib/qb_exceptions.h"

#include "basetool/ziplib/message_tables.h"

namespace basetool::ziplib {

std::string EQbException::Message(std::int32_t id)
{
    return QbText(id);
}

std::string EQbException::Message(std::int32_t id, const std::string& arg)
{
    return QbFormat(QbText(id), {arg});
}

std::string EQbException::Message(std::int32_t id, const std::string& arg1, const std::string& arg2)
{
    return QbFormat(QbText(id), {arg1, arg2});
}

ErrorKind DetermineError(const std::exception& error)
{
    if (const auto* qb = dynamic_cast<const EQbException*>(&error))
        return {TQbErrorClass::ecLibrary, qb->ErrorCode};
    if (const auto* io = dynamic_cast<const EInOutError*>(&error))
        return {TQbErrorClass::ecInOutError, io->ErrorCode()};
    if (dynamic_cast<const EFilerError*>(&error))
        return {TQbErrorClass::ecFilerError, 0};
    if (dynamic_cast<const EFCreateError*>(&error))
        return {TQbErrorClass::ecFileCreateError, 0};
    if (dynamic_cast<const EFOpenError*>(&error))
        return {TQbErrorClass::ecFileOpenError, 0};
    return {TQbErrorClass::ecOther, 0};
}

}  // namespace basetool::ziplib
