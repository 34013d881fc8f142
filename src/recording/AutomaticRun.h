// Runs nobody named a file for: the start command and AUTORECORD open a recording with an
// automatic name (recording/AutomaticName) exactly as the save-file dialog's OK opens one, and
// a full buffer under AUTORECORD goes on in the next part of the same name.
#pragma once

// Record, when a file is open and no run is going on; with no file open, a new file with an
// automatic name first. During a run nothing. Messages and log entries as for the buttons.
void StartRunAsCommanded();

// The buffer is full: its recording is saved, and the run goes on in "<name>_2.zrf" (then
// "_3" ...), the first such name that is free, with no sample lost or repeated. Only the log
// says so. A save the disk refused ends the run as Stop does, with Stop's message.
void ContinueRunInNextPart();
