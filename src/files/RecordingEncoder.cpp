#include "files/RecordingEncoder.h"

namespace zrf {

ZPR_ZephraneConfig RecorderLikeHeader(const std::string &aircraftPath, float recordedFps) {
    ZPR_ZephraneConfig h{};
    h.HeaderSize = kHeaderSize;
    h.RecordSize = kRecordSize;
    h.FileVersion = kFileVersion;
    h.FileType = kFileType;
    h.RecordedFPS = recordedFps;
    aircraftPath.copy(h.UserAircraftPath, sizeof h.UserAircraftPath - 1);
    return h;
}

std::string EncodeRecording(const ZPR_ZephraneConfig &header, const ZPR_DataPoint *records, std::size_t count) {
    std::string bytes;
    bytes.reserve(sizeof header + count * sizeof(ZPR_DataPoint));
    bytes.append(reinterpret_cast<const char *>(&header), sizeof header);
    if (count) bytes.append(reinterpret_cast<const char *>(records), count * sizeof(ZPR_DataPoint));
    return bytes;
}

}  // namespace zrf
