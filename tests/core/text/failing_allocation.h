#pragma once
// Out of memory on demand: this test program replaces the global allocation functions, so that the next
// allocation of at least a given size fails with std::bad_alloc, once.

#include <cstddef>

namespace testalloc {

void FailNextAllocationOf(std::size_t at_least_bytes);
// True while the armed failure has not happened yet.
bool FailurePending();

}  // namespace testalloc
