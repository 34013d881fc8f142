// The batch aircraft rename: rewrites the aircraft named in existing recordings from the list
// file BatchAircraftNameChangeList.txt, pairs of lines (a recording's file name in the data
// directory, its new aircraft path). Every outcome goes to the log at level 2. A recording is
// replaced only by a complete new copy, so a failed rewrite leaves it as it was.
// What it rewrites: only a plain file whose header holds the recording's version and type, and
// never one of the recorder's own files. What it leaves alone, with a log line: a name that is
// a symbolic link or lies in a linked folder (the recorder never writes through a link), a
// read-only recording (the user said it must not change; making it writable for the rewrite
// would override that), and a recording with more than one hard link (the replace would give
// only this name the new content and leave the other names with the old, splitting what the
// user made one file). The rewritten file keeps the original's permission bits.
// The batch sits below the dialogs, so telling the user is the caller's.
#pragma once

#include <cstdint>
#include <cstdio>

// 1 when the list was read to its end (whatever became of each recording), 0 when it could not
// be opened.
int BatchChangeAircraftNames();

// Rewrites one recording with a new aircraft path; 1 when the file was replaced. The path's
// separators are normalised in the caller's string.
int RenameAircraftInFile(const char *fileName, char *newPath);

// The whole 144-byte records after the 280-byte header of an open regular file; 0 for null or
// for a stream that cannot tell its size. The file position is left at its end.
int32_t CountRecords(std::FILE *file);

// Every "/", ":" and "\" becomes the host's directory separator.
void NormaliseSeparators(char *path);
