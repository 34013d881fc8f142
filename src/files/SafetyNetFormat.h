// The safety net's journal file: its header, then one ZPR_DataPoint per kept sample; a cut
// record at the end (the process died while writing it) is never read. The run writes it
// (recording/SafetyNet.h), the next start's recovery reads it; both take the layout from here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/RecordingFormat.h"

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
// Where the first record starts, as a file offset.
constexpr long kNetHeaderSize = static_cast<long>(sizeof(ZPR_SafetyNetHeader));

uint32_t SafetyNetCheck(const ZPR_SafetyNetHeader &header);
// Magic, version, record size and check as this recorder writes them.
bool IsTrustedSafetyNetHeader(const ZPR_SafetyNetHeader &header);

// A header that fails its check because of one damaged byte (the check's own bytes included):
// true, with `header` mended, when exactly one change of one byte makes it trusted; false, with
// `header` as it was, otherwise (two damaged bytes, a torn or foreign header).
bool MendOneDamagedByte(ZPR_SafetyNetHeader &header);
