#pragma once
// The body of one of our libraries' exports: no exception leaves it through the C call; running out of memory
// and any other fault become the library's own result codes.

#include <cstdint>
#include <new>

namespace platform::arclibs {

template <class Body> std::int32_t GuardedCall(std::int32_t no_memory, std::int32_t failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return no_memory;
    } catch (...) {
        return failure;
    }
}

}  // namespace platform::arclibs
