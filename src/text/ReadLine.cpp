#include "text/ReadLine.h"

#include <cstring>

namespace {

// Whether ReadLine's piece (its last byte set non-zero before the read) ended its line: the read
// stopped before the buffer was full, or on a line end. A NUL inside a line does not fool it.
bool PieceEndsLine(const char *piece, int size) {
    return piece[size - 1] != '\0' || piece[size - 2] == '\n' || piece[size - 2] == '\r';
}

}  // namespace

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

char *ReadWholeLine(char *buffer, int size, FILE *file, bool *whole) {
    if (whole) *whole = true;
    if (size < 2 || !buffer) return nullptr;
    buffer[size - 1] = 1;
    if (!ReadLine(buffer, size, file)) return nullptr;
    char rest[256];
    bool ended = PieceEndsLine(buffer, size);
    while (!ended) {
        rest[sizeof rest - 1] = 1;
        if (!ReadLine(rest, sizeof rest, file)) break;
        // A rest that is only the line end: the line filled the buffer exactly.
        if (whole && rest[0] != '\n' && rest[0] != '\r') *whole = false;
        ended = PieceEndsLine(rest, sizeof rest);
    }
    StripLineEnd(buffer);
    return buffer;
}
