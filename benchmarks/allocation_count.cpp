#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
uint64_t allocationCount = 0;
}  // namespace

// Out of line, like the deletes below: GCC pairs an inlined malloc with the delete and warns.
// The standard library's nothrow and array forms call this one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace berrova::bench {

uint64_t AllocationCount() { return allocationCount; }

}  // namespace berrova::bench
