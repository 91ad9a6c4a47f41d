#include "tests/core/text/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_fail_at{0};  // 0: nothing armed

void* Allocate(std::size_t bytes)
{
    std::size_t armed = g_fail_at.load(std::memory_order_relaxed);
    if (armed != 0 && bytes >= armed && g_fail_at.compare_exchange_strong(armed, 0))
        return nullptr;
    return std::malloc(bytes != 0 ? bytes : 1);
}

void* AllocateOrThrow(std::size_t bytes)
{
    void* p = Allocate(bytes);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

}  // namespace

namespace testalloc {

void FailNextAllocationOf(std::size_t at_least_bytes)
{
    g_fail_at.store(at_least_bytes);
}
bool FailurePending()
{
    return g_fail_at.load() != 0;
}

}  // namespace testalloc

void* operator new(std::size_t bytes)
{
    return AllocateOrThrow(bytes);
}
void* operator new[](std::size_t bytes)
{
    return AllocateOrThrow(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Allocate(bytes);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
