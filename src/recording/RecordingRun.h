// A recording run from Record to Stop. Stop writes the whole recording in one go; a failed
// write keeps every sample in the buffer and says so, so the user can save them into a new
// file instead of losing them.
#pragma once

void StartRecording();
void PressStop();

// The Stop steps proper (also used when the buffer fills and when X-Plane shuts down).
// Returns 1 when the recording reached the disk.
int StopRecording();
void EndRunOnFullBuffer();
