// The recording file being made: opened (truncated) when the user creates it, written in one
// go at Stop. Its full path doubles as the sign that a recording is under way.
#pragma once

#include <cstddef>
#include <cstdio>

extern std::FILE *DataFile;
extern char DataFileName[512];

// Opens the path for binary writing, truncating it, after closing any file still open
// unwritten. 1 on success; 0 leaves no file open and DataFileName empty.
int OpenDataFile(const char *path);
bool DataFileIsOpen();
void CloseDataFileUnwritten();

// Writes RecorderHeader and the first RecordCount records, then closes the file. Every write
// and the close are checked, and the open file must still be the one at `path`: on failure 0
// is returned with the cause in `cause`, and the file at `path` holds no partial recording.
int WriteRecordingAndClose(const char *path, char *cause, std::size_t causeSize);
