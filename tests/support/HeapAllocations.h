#pragma once
// Counts the heap allocations this thread makes while one of these lives, through the
// sanitizers' malloc hooks (the suites run under AddressSanitizer or ThreadSanitizer);
// available() is false in a build without them, where a test then skips.
namespace testing_support {

class HeapAllocations {
public:
    HeapAllocations();
    ~HeapAllocations();
    HeapAllocations(const HeapAllocations&) = delete;
    HeapAllocations& operator=(const HeapAllocations&) = delete;

    static bool available();
    // Allocations since this counter was made.
    long count() const;

private:
    long m_start;
};

} // namespace testing_support
