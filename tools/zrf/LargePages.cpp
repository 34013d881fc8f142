#include "LargePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zrf {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// From half a large page on, one large page (one fault, one clearing) costs less than the
// small pages' faults.
constexpr std::size_t kWorthAsking = kLargePage / 2;
}  // namespace

void AskForLargePages([[maybe_unused]] void *at, [[maybe_unused]] std::size_t bytes) {
#ifdef __linux__
    constexpr std::size_t kPage = 4096;
    if (bytes < kWorthAsking) return;
    auto start = (reinterpret_cast<std::uintptr_t>(at) + kPage - 1) & ~std::uintptr_t{kPage - 1};
    auto end = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~std::uintptr_t{kPage - 1};
    madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#endif
}

void *AllocateLarge(std::size_t bytes) {
    if (bytes < kWorthAsking) return ::operator new(bytes);
    // Whole large pages: the last one too can be given (a part of one never is).
    std::size_t whole = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void *at = ::operator new(whole, std::align_val_t{kLargePage});
    AskForLargePages(at, whole);
    return at;
}

void FreeLarge(void *at, std::size_t bytes) {
    if (bytes < kWorthAsking) ::operator delete(at);
    else ::operator delete(at, std::align_val_t{kLargePage});
}

}  // namespace zrf
