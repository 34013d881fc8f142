// A recording run from Record to Stop. Stop writes the whole recording in one go; a failed
// write keeps every sample in the buffer and says so, so the user can save them into a new
// file instead of losing them.
#pragma once

#include <cstddef>
#include <cstdint>

void StartRecording();

// Whether the window's Stop is on now (a run, or samples a refused Stop left waiting for the
// file chosen since), and so whether Stop acts: the button is pressed only then, and the stop
// and toggle commands, which work with or without the window, ask the same question.
bool StopWouldAct();
// Stop, from the button or a command: StopRecording where StopWouldAct, nothing elsewhere
// (with no file, a file chosen and no run, after Quit).
void PressStop();

// The Stop steps proper (also used when the buffer fills and when X-Plane shuts down): the
// recording written, the run moved by the outcome and the journal changed as the run's table
// says. `actions`: what the outcome asks beyond that, for the caller (a full buffer's next part,
// its message, the flight held back). `quiet`: a refusal told only to the log (an automatic
// retry, the pilot told at the first).
struct RunSave {
    bool saved;
    std::uint32_t actions;   // RunAction flags
};
RunSave SaveRecording(bool quiet);
// The same, 1 when the recording reached the disk.
int StopRecording();
int StopRecordingQuietly();

// OK in the save-file dialog, and every automatic name: `path` (the data directory and
// `fileName`) becomes the file the next Stop writes, shown in the main window and named in the
// log. false, with the reason worded as a message's second line in `why`, when it cannot.
bool OpenForTheNextRun(const char *path, const char *fileName, char *why, std::size_t whySize);
