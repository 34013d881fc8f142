// The one way the recorder replaces a file: the whole new content goes into a fresh copy beside
// it, and only a complete copy is moved over the original, in one step. A reader (or a crash)
// sees the old file or the new one, never a half-written one.
#pragma once

#include <cstddef>
#include <cstdio>

// The copy's name: kReplacementPrefix, kReplacementDigits random hexadecimal digits,
// kReplacementSuffix. files/OwnFiles recognises it (IsReplacementCopyName), so no listing or
// batch takes a copy left by a crash for a user's file.
constexpr char kReplacementPrefix[] = "ZephraneRecorderCopy-";
constexpr int kReplacementDigits = 16;
constexpr char kReplacementSuffix[] = ".tmp";

// Removes every file in `folder` (ending in a separator) that `isCopy` names a copy a crash left
// on its way: the file it was to replace is whole, so the copy is only clutter. Called once at
// start.
void RemoveStaleReplacements(const char *folder, bool (*isCopy)(const char *name));

// How names reach the system: UTF-16 on Windows, so any name can be written, bytes elsewhere.
#if IBM
using SystemChar = wchar_t;
#else
using SystemChar = char;
#endif

struct FileReplacement {
    std::FILE *file;        // the copy, open for writing; null when none is open
    SystemChar tempPath[512];
    SystemChar targetPath[512];
};

// Opens a new copy beside targetPath (same folder) for writing, created new and exclusive (a
// link or any file already at the name is never opened) under a name nobody can predict. false,
// with nothing created, when it cannot.
// The plug-in's names are narrow, in the encoding of X-Plane's legacy paths (Windows: the code
// page of the file API's narrow calls). A UTF-16 name reaches a file in any script, which
// zrf's outputs need (a std::filesystem::path's c_str() is the system's name on each side).
bool BeginReplacement(FileReplacement &r, const char *targetPath);
#if IBM
bool BeginReplacement(FileReplacement &r, const wchar_t *targetPath);
#endif

// Gives the copy the permissions targetPath has (POSIX: its mode bits, and its owner and group
// as far as the system lets this process give them; Windows: its hidden, system and archive
// attributes), so a rewrite changes the content only. false when they cannot be read or set.
bool KeepPermissions(FileReplacement &r);

// Where a block handed to WriteReplacementBlock starts: a page, which covers the memory
// alignment unbuffered writes ask on every disk the recorder meets.
constexpr std::size_t kBlockAlignment = 4096;

// Writes `size` bytes from `block` (starting at a kBlockAlignment boundary) as the copy's whole
// content; nothing may have been written to it before. On Linux the part that is a multiple of
// the filesystem's alignment goes straight to the disk (O_DIRECT), so a large write never waits
// for the page cache to grow; the rest, and everything where the filesystem refuses that, goes
// through the page cache as before. Windows writes through the page cache. false when a byte
// could not be written (errno says why).
bool WriteReplacementBlock(FileReplacement &r, const void *block, std::size_t size);

// Flushes the copy to the disk and closes it (every step checked), then renames it over
// targetPath in one step; a link at targetPath is replaced as a name, never written through.
// false: the copy is removed and targetPath is as it was.
bool CommitReplacement(FileReplacement &r);

// For a file that did not exist: closes the copy (every step checked) without waiting for the
// disk, then renames it to targetPath only if nothing stands there yet. A power cut soon after
// can take the new file (empty or gone), never another. false: the copy is removed, and
// targetPath is as it was (errno EEXIST, on Windows ERROR_ALREADY_EXISTS, when it was taken).
bool CommitNewFile(FileReplacement &r);

// Closes and removes the copy; targetPath is as it was.
void AbandonReplacement(FileReplacement &r);

// A file of the user's made new, the same way as the copies: opened for writing only when
// nothing at all stood at `path` (created new and exclusive, a link never followed); null
// otherwise, with `taken` set when something did.
std::FILE *CreateNewFile(const char *path, bool &taken);
