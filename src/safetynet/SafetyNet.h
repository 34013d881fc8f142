// The safety net: a journal of the recording run, kept beside the recordings, so that a crash
// of X-Plane costs at most the last second of samples and the write in flight. Record starts it with a small header
// (the data file it belongs to and the header that file's Stop would write); the flight loop
// appends the records kept since, whole, at most once a second (written off the simulator's
// thread, so a slow disk never holds a frame); a successful Stop removes it.
// A journal still there at the next start is a run that never reached its file, and
// SafetyNetRecovery completes that file from it.
//
// While X-Plane runs normally the journal changes nothing: the data file gets exactly the
// bytes it gets without it, and a disk that refuses the journal only switches it off for the
// run (one level-1 log entry).
#pragma once

#include "files/SafetyNetFormat.h"

// Each of these is called where the run's table (recording/RunStates) asks for it; whether a
// journal is kept at all is the run's state, and only the file's own data is kept here.
// --- during a run -----------------------------------------------------------------------------
// Record of a new run: its journal begins, and the last run's retired one goes.
void BeginSafetyNet();
// Record after Quit or a refused Stop: the journal that waits goes on, written again at once
// if the disk refused it.
void GoOnWithSafetyNet();
// Every flight-loop call: once a second has passed, while the run's journal is kept and the disk
// took its last write, hands what was kept since the last write to the writer thread
// (safetynet/JournalWriter.h), and takes the outcome of the write before.
void KeepSafetyNetUpToDate(float secondsSinceLastCall);
// Stop, Quit, the plug-in disabled or stopped: the write in flight is finished first, and a
// refusal it met is logged.
void WaitForSafetyNetWrites();
// A Stop the disk refused: everything not yet in the journal goes in now, and the journal
// names `dataFilePath`, the file that should have received the recording.
void SafetyNetAfterRefusedStop(const char *dataFilePath);
// A successful Stop: the journal is removed (emptied, where it cannot be removed).
void EndSafetyNet();
// X-Plane is going: the journal a saved run left renamed is deleted.
void DropRetiredSafetyNet();
// X-Plane is going and something waits: it stays in its journal for the next start. The
// outcome goes to the log file and the debug channel whatever the log settings, since there
// is nobody left to see a message. `saveFailed`: the save at quit itself was refused.
void KeepSafetyNetAtQuit(bool saveFailed);
