#include "recording/RecordingFile.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/ReplaceFile.h"

ZPR_ZephraneConfig RecorderHeader;
ZPR_DataPoint *RecordBuffer = nullptr;
int32_t RecordCount = 0;

namespace {

// The header's place, then the records: Stop writes the file from here in one piece.
unsigned char *RecordingBlock = nullptr;
constexpr std::size_t kBlockBytes = kHeaderSize + sizeof(ZPR_DataPoint) * kRecordCapacity;
static_assert(kHeaderSize % alignof(ZPR_DataPoint) == 0, "the records follow the header in one block");

}  // namespace

int AllocateRecordBuffer() {
    void *block = ::operator new(kBlockBytes, std::align_val_t{kBlockAlignment}, std::nothrow);
    if (!block) return 0;
    RecordingBlock = static_cast<unsigned char *>(block);
    RecordBuffer = reinterpret_cast<ZPR_DataPoint *>(RecordingBlock + kHeaderSize);
    std::uninitialized_default_construct_n(RecordBuffer, kRecordCapacity);
    return 1;
}

void ReleaseRecordBuffer() {
    if (RecordingBlock) ::operator delete(RecordingBlock, std::align_val_t{kBlockAlignment});
    RecordingBlock = nullptr;
    RecordBuffer = nullptr;
}

const unsigned char *HeaderAndRecords() {
    if (!RecordingBlock) return nullptr;
    std::memcpy(RecordingBlock, &RecorderHeader, sizeof RecorderHeader);
    return RecordingBlock;
}

std::size_t RecordingBytes() { return kHeaderSize + kRecordSize * static_cast<std::size_t>(RecordCount); }

void SetFixedHeaderFields(float recordedFps) {
    RecorderHeader.RecordedFPS = recordedFps;
    RecordCount = 0;
    RecorderHeader.FileType = kFileType;
    RecorderHeader.FileVersion = kFileVersion;
    RecorderHeader.FrameOffset = 0;
}
