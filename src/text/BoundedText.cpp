#include "text/BoundedText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int CopyText(char *destination, std::size_t size, const char *source) {
    if (!destination || size == 0) return 0;
    if (!source) source = "";
    std::size_t length = std::strlen(source);
    std::size_t n = length < size - 1 ? length : size - 1;
    std::memmove(destination, source, n);
    destination[n] = '\0';
    return n == length ? 1 : 0;
}

int FormatText(char *destination, std::size_t size, const char *format, ...) {
    if (!destination || size == 0) return 0;
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(destination, size, format, args);
    va_end(args);
    if (written < 0) {
        destination[0] = '\0';
        return 0;
    }
    return static_cast<std::size_t>(written) < size ? 1 : 0;
}
