// Completing, at the next start, a recording that X-Plane's crash kept from its file. Every
// safety net found in the data folder is checked (a header this recorder wrote, whole records
// only) and its recording written into the file the run was making, through a copy that
// replaces it in one step. That file is written only when it is missing, empty, or already
// begins with this run's own bytes (a Stop or an earlier recovery got that far); a file holding
// anything else stays as it is and the recording goes into a new file beside it. A journal is
// removed only once its file is complete, so a crash during recovery just means the next start
// recovers again - into the same file, with the same bytes.
//
// Nothing here trusts the journal: a damaged one gives up what it can prove and no more, and a
// name it holds is used only when the save-file dialog could have given it.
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
};

// XPluginStart, before any recording or journal is made. Logs through LogAlways, since a
// crash's outcome must reach the log whatever the log settings say; shows nothing.
RecoveryOutcome RecoverSafetyNets();
