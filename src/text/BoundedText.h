// Every fixed text buffer in the plug-in is filled through these two, so nothing from outside
// (paths, typed names, file contents) can run past a buffer. Both always terminate and return
// 1 when the whole text fitted, 0 when it was cut.
#pragma once

#include <cstddef>

int CopyText(char *destination, std::size_t size, const char *source);
int FormatText(char *destination, std::size_t size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
