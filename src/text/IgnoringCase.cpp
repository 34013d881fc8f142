#include "text/IgnoringCase.h"

#include <cctype>

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool StartsWithIgnoringCase(const char *text, const char *prefix) {
    if (!text || !prefix) return false;
    for (; *prefix; ++text, ++prefix)
        if (*text == '\0' || !SameLetter(*text, *prefix)) return false;
    return true;
}

bool EqualsIgnoringCase(const char *a, const char *b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (!SameLetter(*a, *b)) return false;
    return *a == *b;
}
