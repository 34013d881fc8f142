#include "files/SafeFileName.h"

#include <cstring>

int CompleteDataFileName(char *name, std::size_t size) {
    const char *suffix = !std::strchr(name, '.') ? ".zrf" : !std::strstr(name, ".zrf") ? "zrf" : "";
    const std::size_t length = std::strlen(name), added = std::strlen(suffix);
    if (length + added + 1 > size) return 0;
    std::memcpy(name + length, suffix, added + 1);
    return 1;
}

const char *UnsafeFileNameReason(const char *name) {
    // ':' counts everywhere: on Windows it names a drive or a stream, and a recording made on
    // one platform is named the same on the other.
    if (std::strpbrk(name, "/\\:")) return "A File Name may not hold / \\ or :";
    for (const char *c = name; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) return "A File Name may not hold control characters";
    }
    // Without separators the only ".." component is the whole name (and "." the folder itself).
    if (std::strcmp(name, "..") == 0 || std::strcmp(name, ".") == 0) return "A File Name may not be . or ..";
    if (std::strlen(name) > kLongestFileName) return kFileNameTooLong;
    return nullptr;
}
