#pragma once

#include <cstddef>

namespace nettest {

// While one of these lives, every allocation larger than `bytes` fails with std::bad_alloc, as it
// does in a process under a memory cap. Smaller allocations go on as usual.
class FailLargeAllocations {
public:
    explicit FailLargeAllocations(std::size_t bytes);
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator=(const FailLargeAllocations&) = delete;
};

} // namespace nettest
