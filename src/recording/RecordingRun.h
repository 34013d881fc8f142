// A recording run from Record to Stop. Stop writes the whole recording in one go; a failed
// write keeps every sample in the buffer and says so, so the user can save them into a new
// file instead of losing them.
#pragma once

#include <cstddef>

void StartRecording();
void PressStop();

// The Stop steps proper (also used when the buffer fills and when X-Plane shuts down).
// Returns 1 when the recording reached the disk.
int StopRecording();
// The same, a refusal told only to the log: an automatic retry, the pilot told at the first.
int StopRecordingQuietly();
void EndRunOnFullBuffer();

// OK in the save-file dialog, and every automatic name: `path` (the data directory and
// `fileName`) becomes the file the next Stop writes, shown in the main window and named in the
// log. false, with the reason worded as a message's second line in `why`, when it cannot.
bool OpenForTheNextRun(const char *path, const char *fileName, char *why, std::size_t whySize);
