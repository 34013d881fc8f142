// Memory for the arrays as long as a recording (a flight's points, an export's text). In a
// fresh process those are megabytes never touched before, and the system hands such memory
// out a 4 KiB page at a time, each first touch a fault that costs more than the work done
// with the page. Where the system gives 2 MiB pages on asking (Linux's transparent huge
// pages), these arrays ask: one fault per 2 MiB. A refusal, or another system, leaves the
// usual pages; nothing else changes.
#pragma once

#include <cstddef>
#include <new>

namespace zrf {

// Asks for [at, at + bytes) in large pages when it is big enough to gain; only the large pages
// wholly inside it can be given.
void AskForLargePages(void *at, std::size_t bytes);

// Memory aligned to a large page when it spans several, so every large page of it can be given.
void *AllocateLarge(std::size_t bytes);
void FreeLarge(void *at, std::size_t bytes);

template <class T> struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U> LargePageAllocator(const LargePageAllocator<U> &) {}
    T *allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T *>(AllocateLarge(n * sizeof(T)));
    }
    void deallocate(T *at, std::size_t n) { FreeLarge(at, n * sizeof(T)); }
    template <class U> bool operator==(const LargePageAllocator<U> &) const { return true; }
    template <class U> bool operator!=(const LargePageAllocator<U> &) const { return false; }
};

}  // namespace zrf
