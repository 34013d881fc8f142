// What a file name means to the platform's file system, where that differs from its text.
#pragma once

#include <cstddef>

// 0 when the platform would open a different file than the name says: Windows drops blanks and
// dots at the end of each part of a path, so there "a.zrf " opens a.zrf. Elsewhere always 1.
int NameKeptAsWritten(const char *name);

// Whether names such as NUL or COM1 open a device in any folder here, whatever their extension:
// on Windows, not elsewhere.
constexpr bool kDeviceNamesOpenDevices = IBM != 0;

// Whether the `length` bytes at `text` are one of the superscript digits 1, 2 and 3 (which
// Windows reads as digits in device names) in the encoding file names have here: UTF-8, or on
// Windows the code page of the narrow file calls (1252 writes them as 0xB9, 0xB2 and 0xB3).
bool IsSuperscriptOneToThree(const char *text, std::size_t length);
