#include "platform/FileNames.h"

#include <cstring>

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
