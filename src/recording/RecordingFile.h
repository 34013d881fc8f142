// The recorder's in-memory recording: the header written at Stop and the record buffer the
// samples wait in. The structures are those of the file (files/RecordingFormat.h).
#pragma once

#include <cstdint>

#include "files/RecordingFormat.h"

extern ZPR_ZephraneConfig RecorderHeader;
extern ZPR_DataPoint *RecordBuffer;   // kRecordCapacity records; null when it could not be allocated
extern int32_t RecordCount;

// Allocates the record buffer (left uncleared); 0 when the memory is not there.
int AllocateRecordBuffer();
void ReleaseRecordBuffer();
void SetFixedHeaderFields(float recordedFps);
