#include "files/SafeFileName.h"

#include <cstring>

const char *UnsafeFileNameReason(const char *name) {
    // ':' counts everywhere: on Windows it names a drive or a stream, and a recording must open
    // on either platform.
    if (std::strpbrk(name, "/\\:")) return "A File Name may not hold / \\ or :";
    for (const char *c = name; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) return "A File Name may not hold control characters";
    }
    // Without separators the only ".." component is the whole name (and "." the folder itself).
    if (std::strcmp(name, "..") == 0 || std::strcmp(name, ".") == 0) return "A File Name may not be . or ..";
    if (std::strlen(name) > kLongestFileName) return "The File Name is too long";
    return nullptr;
}
