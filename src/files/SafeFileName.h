// Typed names are file names in the data directory, never paths: this says why a name could
// reach outside it (or past a buffer), so the callers refuse it before touching the disk.
#pragma once

#include <cstddef>

// The longest file name the file systems the recorder runs on accept.
constexpr std::size_t kLongestFileName = 255;

// nullptr when the name is safe to put after DataDirectory; otherwise the reason, worded as
// the second line of a message.
const char *UnsafeFileNameReason(const char *name);
