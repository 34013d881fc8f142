// The recording file being made. OK chooses it: a new name is created empty there and then, an
// existing recording is left exactly as it is. Stop writes the whole recording into a fresh copy
// beside it, with the old file's mode (its owner where the system allows; on Windows its
// hidden, system and archive attributes), and moves the copy over the name in one step: the
// file's other names (hard links) keep the old recording. Until a Stop succeeds the old
// recording stays whole, whatever else happens (another OK, Quit, X-Plane quitting before
// a sample was kept, a crash, a disk that refuses the new one); X-Plane quitting with
// samples waiting saves them as Stop would. The name's full path doubles as the sign that a
// recording is under way.
#pragma once

#include <cstddef>
#include <cstdio>

// Held open from OK to Stop without being written: only to tell at Stop that the name still
// holds the file chosen at OK (a folder deleted and made again, or another program's file put
// there since, is not the recorder's to replace).
extern std::FILE *DataFile;
extern char DataFileName[512];

// OK: `path`, a name in the data directory, becomes the file the next Stop writes. A name that
// is a link, a folder or anything but a plain file is refused, and so is a recording the
// recorder may not replace. 1 on success; 0 changes nothing (the file chosen before stays
// chosen) and says why in `why`, worded as a message's second line.
int OpenDataFile(const char *path, char *why, std::size_t whySize);
bool DataFileIsOpen();
void CloseDataFileUnwritten();

// The open file was made for an automatic name. Until a save puts something into it, it is
// the recorder's own empty file: LetGoOfUnsavedAutomaticFile removes it once the run has
// moved to another file (OK, the next automatic name) or its save was refused, so no empty
// automatic file stays in the list.
void MarkDataFileAutomatic();
void LetGoOfUnsavedAutomaticFile();
// The open file is the one marked automatic, not yet saved into.
bool DataFileIsAutomatic();

// Writes RecorderHeader and the first RecordCount records as the new content of `path`, then
// lets the chosen file go. On failure 0 is returned with the cause in `cause`, and the file at
// `path` is exactly as it was before.
int WriteRecordingAndClose(const char *path, char *cause, std::size_t causeSize);
