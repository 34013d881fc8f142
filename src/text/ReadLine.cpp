#include "text/ReadLine.h"

#include <cstring>

char *ReadLine(char *buffer, int size, FILE *file) {
    if (size < 1 || !buffer || !file) return nullptr;
    int stored = 0;
    while (stored < size - 1) {
        int c = std::fgetc(file);
        if (c == EOF) {
            if (std::ferror(file) || stored == 0) return nullptr;
            break;
        }
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n' || c == '\r') {
            // The look-ahead also sets end-of-file after a last line, so callers stop there.
            int partner = c == '\n' ? '\r' : '\n';
            int next = std::fgetc(file);
            if (next != partner && next != EOF) std::ungetc(next, file);
            break;
        }
    }
    buffer[stored] = '\0';
    return buffer;
}

void StripLineEnd(char *line) {
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
}
