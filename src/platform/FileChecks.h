// What the C library cannot say about a file: whether a path names a plain file (not a
// folder, a device or a pipe, which would hang or fool a reader), and whether an open file is
// still the one found at its path (a folder deleted or replaced under it leaves the handle
// writing into nothing). The platform's own calls, nothing more.
#pragma once

#include <cstdio>

enum FileKind { kNoSuchFile, kRegularFile, kOtherFile };   // other: a folder, a device, a pipe
FileKind KindOfFile(const char *path);                       // links followed
// Whether nothing at all is at `path`, not even a link that leads nowhere: the one sign of a
// free name. A path that cannot be looked at is not free.
bool NothingAtPath(const char *path);
bool IsFileAtPath(std::FILE *file, const char *path);

// What a rewrite must know of a plain file it would replace by a copy: whether the user made it
// read-only (no write permission at all, or none for this process; Windows: the read-only
// attribute), and how many names (hard links) it has, each of which a replace would leave
// with the old content. false when the file cannot be looked at.
struct FileAccess {
    bool readOnly;
    unsigned long names;
};
bool ReadFileAccess(const char *path, FileAccess &access);

// Deletes `path` when it is itself a plain file: never a folder (which std::remove takes when it
// is empty), a device, a pipe or a link (nor the link's target). false, with nothing removed,
// when it is none or the system refuses.
bool RemovePlainFile(const char *path);

// Leaves `path` holding no bytes, as Create File left it: a file that could not be removed or
// fully written is then never read as a recording or a journal.
void EmptyFile(const char *path);

// Whether `name` (relative to `folder`, which ends in a separator) is a symbolic link or lies
// in a folder below `folder` that is one (Windows: any reparse point). The recorder never
// writes through a link, so every writer refuses such a name; `folder` itself is the user's
// choice of where X-Plane lives and is not looked at.
bool IsLinkOrThroughLink(const char *folder, const char *name);
