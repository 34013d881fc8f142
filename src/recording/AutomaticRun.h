// Runs nobody named a file for: the start command and AUTORECORD open a recording with an
// automatic name (recording/AutomaticName) exactly as the save-file dialog's OK opens one, and
// a run under AUTORECORD goes on in the next part of the same name: after a full buffer, and
// for the taxi-in of a flight the rules saved at a hold.
#pragma once

// Record, when a file is open and no run is going on; with no file open, a new file with an
// automatic name first. During a run nothing. Messages and log entries as for the buttons.
void StartRunAsCommanded();

// The buffer is full: its recording is saved, and the run goes on in "<name>_2.zrf" (then
// "_3" ...), the first such name that is free, with no sample lost or repeated. Only the log
// says so. false when the disk refused the save: the run ends with Stop's message, and its
// samples wait in the buffer (FullBufferWaits) for SaveWaitingSamples.
bool ContinueRunInNextPart();

// The rules' stop: the run is saved as Stop saves it, and its name kept for a run that goes on
// as the same flight's next part.
void StopAutomaticRun();

// A run in the next part of the file the last automatic save went into, with no file open
// (a new automatic name when there was none); into the open file as Record, when there is one.
void StartRunInNextPart();

// A full buffer whose save the disk refused: its samples wait, and no run can record.
bool FullBufferWaits();

// The waiting samples' save tried again, a refusal only logged: into the open file, else under
// the name whose save was refused (that empty file is gone). true when they reached the disk;
// StartRunInNextPart then goes on after them.
bool SaveWaitingSamples();
