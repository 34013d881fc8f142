#include "TextBuffer.h"

#include "LargePages.h"

namespace zrf {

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
