#pragma once
// The exception the components raise after reporting an error: it carries the message number.

#include <cstdint>
#include <exception>

#include "archive/core/arc_messages.h"

namespace archive {

class E_RAISE : public std::exception
{
public:
    explicit E_RAISE(std::int32_t code) : m_code(code) {}
    explicit E_RAISE(ArcMsg code) : m_code(Code(code)) {}
    std::int32_t ECode() const { return m_code; }
    const char* what() const noexcept override { return ArcMessageText(m_code); }

private:
    std::int32_t m_code;
};

}  // namespace archive
