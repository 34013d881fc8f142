#include "TextBuffer.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zrf {

namespace {

// An export of tens of megabytes goes into fresh memory, where the first touch of each 4 KiB
// page is a fault: most of what writing its text costs. Where the system gives 2 MiB pages on
// asking (Linux's transparent huge pages), a big buffer asks; a refusal leaves small pages.
void AskForLargePages([[maybe_unused]] char *at, [[maybe_unused]] std::size_t bytes) {
#ifdef __linux__
    constexpr std::size_t kLarge = std::size_t{8} << 20, kPage = 4096;
    if (bytes < kLarge) return;
    auto start = (reinterpret_cast<std::uintptr_t>(at) + kPage - 1) & ~std::uintptr_t{kPage - 1};
    auto end = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~std::uintptr_t{kPage - 1};
    madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace

// new char[] leaves the bytes as they are: nothing is written twice, and a big export's pages
// are first touched when its text goes in.
void TextBuffer::grow(std::size_t capacity) {
    std::unique_ptr<char[]> bigger(new char[capacity]);
    AskForLargePages(bigger.get(), capacity);
    if (used_) std::memcpy(bigger.get(), text_.get(), used_);
    text_ = std::move(bigger);
    capacity_ = capacity;
}

}  // namespace zrf
