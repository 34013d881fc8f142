// Runs nobody named a file for: the start command and AUTORECORD open a recording with an
// automatic name (autorecord/AutomaticName) exactly as the save-file dialog's OK opens one, and
// a run under AUTORECORD goes on in the next part of the same name: after a full buffer, and
// for the taxi-in of a flight the rules saved at a hold.
#pragma once

#include <cstdint>

// Record, when a file is open and no run is going on; with no file open, a new file with an
// automatic name first. During a run nothing. Messages and log entries as for the buttons.
void StartRunAsCommanded();

// How often a full buffer's save the disk refused is tried again: a refused save can take a
// while, so not every frame.
constexpr float kRetrySeconds = 10.0f;

// The sample just kept filled the buffer: its recording is saved there and then, as the run's
// table says. Without AUTORECORD the run ends ("Recording Buffer Full." "The recording was saved
// and stopped."). Under AUTORECORD the run goes on in "<name>_2.zrf" (then "_3" ...), the first
// such name that is free, with no sample lost or repeated, only the log saying so; when the
// disk refused the save the run ends with Stop's message, the flight is held and its samples
// wait in the buffer (WaitingSamplesRetried) for SaveWaitingSamples.
void SaveFullBuffer();

// The rules' stop: the run is saved as Stop saves it, and its name kept for a run that goes on
// as the same flight's next part.
void StopAutomaticRun();

// A run in the next part of the file the last automatic save went into, with no file open
// (a new automatic name when there was none); into the open file as Record, when there is one.
void StartRunInNextPart();

// The waiting samples' save tried again, a refusal only logged: into the open file, else under
// the name whose save was refused (that empty file is gone). What the run's table asks once
// they reached the disk (the held flight's start, RunAction flags); kNoRunAction when they did not.
std::uint32_t SaveWaitingSamples();
