// Text from outside (a header's bytes, a file name) as proper UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zrf {

// Valid UTF-8 stays; any other byte is read as Latin-1, so nothing is dropped and the result
// is always valid (no overlong forms, no surrogates, nothing past U+10FFFF).
std::string ToUtf8(std::string_view bytes);

}  // namespace zrf
