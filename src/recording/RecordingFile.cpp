#include "recording/RecordingFile.h"

#include <new>

ZPR_ZephraneConfig RecorderHeader;
ZPR_DataPoint *RecordBuffer = nullptr;
int32_t RecordCount = 0;

int AllocateRecordBuffer() {
    RecordBuffer = new (std::nothrow) ZPR_DataPoint[kRecordCapacity];
    return RecordBuffer ? 1 : 0;
}

void ReleaseRecordBuffer() {
    delete[] RecordBuffer;
    RecordBuffer = nullptr;
}

void SetFixedHeaderFields(float recordedFps) {
    RecorderHeader.RecordedFPS = recordedFps;
    RecordCount = 0;
    RecorderHeader.FileType = kFileType;
    RecorderHeader.FileVersion = kFileVersion;
    RecorderHeader.FrameOffset = 0;
}
