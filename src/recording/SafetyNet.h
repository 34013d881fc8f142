// The safety net: a journal of the recording run, kept beside the recordings, so that a crash
// of X-Plane costs at most the last second of samples. Record starts it with a small header
// (the data file it belongs to and the header that file's Stop would write); the flight loop
// appends the records kept since, whole, at most once a second; a successful Stop removes it.
// A journal still there at the next start is a run that never reached its file, and
// SafetyNetRecovery completes that file from it.
//
// While X-Plane runs normally the journal changes nothing: the data file gets exactly the
// bytes it gets without it, and a disk that refuses the journal only switches it off for the
// run (one level-1 log entry).
#pragma once

#include <cstddef>
#include <cstdint>

#include "recording/RecordingFile.h"

// The journal's header, then one ZPR_DataPoint per kept sample; a cut record at the end (the
// process died while writing it) is never read.
struct ZPR_SafetyNetHeader {
    char Magic[8];                   // kSafetyNetMagic
    int32_t Version;                 // kSafetyNetVersion
    int32_t RecordSize;              // 144
    char TargetName[256];            // the data file, relative to the data directory, NUL-terminated
    ZPR_ZephraneConfig Recording;    // the header the run's Stop would write
    uint32_t Check;                  // FNV-1a of every byte above: a torn or foreign header is refused
};
static_assert(sizeof(ZPR_SafetyNetHeader) == 556, "journal header is 556 bytes");
static_assert(offsetof(ZPR_SafetyNetHeader, TargetName) == 16, "");
static_assert(offsetof(ZPR_SafetyNetHeader, Recording) == 272, "");
static_assert(offsetof(ZPR_SafetyNetHeader, Check) == 552, "");

inline constexpr char kSafetyNetMagic[8] = {'Z', 'R', 'N', 'E', 'T', '\r', '\n', '\x1a'};
constexpr int32_t kSafetyNetVersion = 1;

uint32_t SafetyNetCheck(const ZPR_SafetyNetHeader &header);
// Magic, version, record size and check as this recorder writes them.
bool IsTrustedSafetyNetHeader(const ZPR_SafetyNetHeader &header);

// --- during a run -----------------------------------------------------------------------------
// Record: the journal of this run begins (or, after Quit, goes on).
void BeginSafetyNet();
// Every flight-loop call: appends what was kept since the last write once a second has passed.
void KeepSafetyNetUpToDate(float secondsSinceLastCall);
// A Stop the disk refused: everything not yet in the journal goes in now, and the journal
// names `dataFilePath`, the file that should have received the recording.
void SafetyNetAfterRefusedStop(const char *dataFilePath);
// A successful Stop: the journal is removed (emptied, where it cannot be removed).
void EndSafetyNet();
// X-Plane is going: a run that reached no file stays in its journal for the next start. The
// outcome goes to the log file and the debug channel whatever the log settings, since there
// is nobody left to see a message. `saveFailed`: the save at quit itself was refused.
void KeepSafetyNetAtQuit(bool saveFailed);
