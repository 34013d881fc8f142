// Completing, at the next start, a recording that X-Plane's crash kept from its file. Every
// safety net found in the data folder is checked (a header this recorder wrote, whole records
// only) and its recording written into the file the run was making, through a temporary file
// that replaces it in one step; where that file cannot be written, into a new file beside it.
// A journal is removed only once its file is complete, so a crash during recovery just means
// the next start recovers again - into the same file, with the same bytes.
//
// Nothing here trusts the journal: a damaged one gives up what it can prove and no more, and a
// name it holds is used only when it is a plain file name inside the data folder.
#pragma once

// XPluginStart, before any recording or journal is made. Reports through LogAlways, since a
// crash's outcome must reach the log whatever the log settings say.
void RecoverSafetyNets();

// The first Run: an information message naming the recovered file and its samples (or an
// error message when a journal could not be recovered); nothing when there was nothing.
void ShowRecoveryReport();
