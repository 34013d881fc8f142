// Typed names are file names in the data directory, never paths. This completes a typed name
// to a recording's extension and says why a name could reach outside the directory (or past a
// buffer), or is one the recorder keeps off, so the dialog refuses it before touching the disk.
#pragma once

#include <cstddef>

// The longest file name the file systems the recorder runs on accept.
constexpr std::size_t kLongestFileName = 255;
constexpr char kFileNameTooLong[] = "The File Name is too long";

// The ".zrf" completion: no '.' gets ".zrf"; a '.' but no ".zrf" anywhere gets "zrf" (the
// text after the dot stays); anything else is left as it is. 0, with the name unchanged, when
// the completed name would not fit in size bytes.
int CompleteDataFileName(char *name, std::size_t size);

// nullptr when the typed name is a plain file name, safe to complete and put after
// DataDirectory; otherwise the reason, worded as the second line of a message.
const char *UnsafeFileNameReason(const char *name);

// nullptr when a completed name may be a new recording's; otherwise the reason, worded as the
// second line of a message: longer than kLongestFileName, or a name Windows does not keep as
// it was given (a device such as NUL, COM1 or COM with a superscript 1, with any extension,
// or a name ending in a blank or a dot, which Windows cuts off, so "keep.zrf " would reach
// "keep.zrf"). Those are refused on every platform: recordings move between Linux and Windows,
// and such a file could not.
const char *ReservedFileNameReason(const char *name);

// The same for a file already there that is to be deleted: a name refused above only because
// Windows would not keep it is one a recording made elsewhere may have, and is deleted where the
// system keeps it as written and opens no device by it (Linux); on Windows it would reach
// another file or a device, and stays refused. Too long is refused everywhere.
const char *UndeletableFileNameReason(const char *name);
