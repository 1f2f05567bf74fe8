// Replaces the global allocation functions of the network test program, so that a test can make
// large allocations fail. They allocate with malloc, which the sanitizers still watch.
#include "tests/network/allocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// 0 while no test asks for failures.
std::size_t failAbove = 0;

void* allocate(std::size_t bytes) {
    if (failAbove != 0 && bytes > failAbove) {
        throw std::bad_alloc();
    }
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

void* allocateOrNull(std::size_t bytes) noexcept {
    try {
        return allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace nettest {

FailLargeAllocations::FailLargeAllocations(std::size_t bytes) { failAbove = bytes; }
FailLargeAllocations::~FailLargeAllocations() { failAbove = 0; }

} // namespace nettest

void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocateOrNull(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocateOrNull(bytes); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
