// Completing, at the next start, a recording that X-Plane's crash kept from its file. Every
// safety net found in the data folder is checked (a header this recorder wrote, whole records
// only) and its recording written into the file the run was making, through a copy that
// replaces it in one step. That file is written only when it is missing, empty, or already
// begins with this run's own bytes (a Stop or an earlier recovery got that far); a file holding
// anything else stays as it is and the recording goes into a new file beside it.
//
// Recovery never writes to a journal: it reads it, and removes it once its recording is on the
// disk. The steps, and what the next start finds should this one die after each:
//   1. the recording goes into a copy created new beside its file, handed to the disk (fsync):
//      a stale copy (removed at start), the file as it was, the journal whole - the next start
//      does the same again, into the same name;
//   2. the copy is renamed over the file, then the folder is synced: the file is complete and
//      begins with the journal's bytes - the next start finds it so, writes nothing, and goes on;
//   3. the journal is removed: nothing is left to recover.
// The file of step 2 is found again by its content alone: the named file when it holds this
// run, else the first name beside it that is free or holds this run - which is the one an
// earlier recovery chose, since names beside are only ever added. So a flight is recovered once
// and only once, whenever a start dies.
//
// Nothing here trusts the journal: a damaged one gives up what it can prove and no more, and a
// name it holds is used only when the save-file dialog could have given it. A header that fails
// its check is mended when one damaged byte explains it; otherwise a journal with records is
// moved aside whole (one rename) under a name the recorder never writes, and only one without
// any record is removed.
#pragma once

#include "files/OwnFiles.h"

// One journal's recording, where recovery put it.
struct RecoveredRecording {
    char file[256];        // the file that now holds it
    char leftBeside[256];  // the file it was meant for, kept as it was because it held something
                           // else or could not be written; "" when the recording went into it
    long samples;
};

// What the start's recovery did, for the first Run to tell.
struct RecoveryOutcome {
    int recoveredCount = 0;
    RecoveredRecording recovered[kSafetyNetSlots] = {};
    int waitingCount = 0;         // journals the disk refused, kept for the next start
    char firstWaiting[256] = "";  // the file the first of them is meant for
    int damagedCount = 0;         // journals with untrusted headers, moved aside with their records
    char firstDamaged[64] = "";   // where the first of them went
};

// XPluginStart, before any recording or journal is made. Logs through LogAlways, since a
// crash's outcome must reach the log whatever the log settings say; shows nothing.
RecoveryOutcome RecoverSafetyNets();
