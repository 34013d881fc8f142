#include "platform/FileNames.h"

#include <cstring>

#if IBM
#include <windows.h>
#endif

int NameKeptAsWritten(const char *name) {
#if IBM
    for (const char *part = name;; ++part) {
        std::size_t length = std::strcspn(part, "/\\");
        bool currentFolder = length == 1 && part[0] == '.';
        if (length > 0 && !currentFolder && (part[length - 1] == ' ' || part[length - 1] == '.')) return 0;
        part += length;
        if (*part == '\0') return 1;
    }
#else
    (void)name;
    return 1;
#endif
}

bool IsSuperscriptOneToThree(const char *text, std::size_t length) {
#if IBM
    if (length == 0 || length > 4) return false;
    wchar_t wide[2];
    const UINT page = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    const int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text, static_cast<int>(length), wide, 2);
    return n == 1 && (wide[0] == 0x00B9 || wide[0] == 0x00B2 || wide[0] == 0x00B3);
#else
    return length == 2 && text[0] == '\xC2' && (text[1] == '\xB9' || text[1] == '\xB2' || text[1] == '\xB3');
#endif
}
