// What the start's recovery did, told at the first Run: recovery itself runs in XPluginStart,
// before any window exists, and only reports.
#pragma once

#include "recording/SafetyNetRecovery.h"

// XPluginStart: the outcome, kept until the first Run.
void KeepRecoveryNotice(const RecoveryOutcome &outcome);

// The first Run: an information message naming the recovered files and their samples (or an
// error message when a journal could not be recovered, or was damaged and moved aside - where to);
// nothing when there was nothing. Once.
void ShowRecoveryNotice();
