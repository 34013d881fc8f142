// The recorder's in-memory recording: the header written at Stop and the record buffer the
// samples wait in. The structures are those of the file (files/RecordingFormat.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/RecordingFormat.h"

extern ZPR_ZephraneConfig RecorderHeader;
extern ZPR_DataPoint *RecordBuffer;   // kRecordCapacity records; null when it could not be allocated
extern int32_t RecordCount;

// Allocates the record buffer (left uncleared) behind a place for the header, in one block at
// the alignment an unbuffered write needs; 0 when the memory is not there.
int AllocateRecordBuffer();
void ReleaseRecordBuffer();
// The file's whole content in one piece: RecorderHeader copied in front of the records,
// RecordingBytes() long. Null when there is no buffer.
const unsigned char *HeaderAndRecords();
std::size_t RecordingBytes();
void SetFixedHeaderFields(float recordedFps);
