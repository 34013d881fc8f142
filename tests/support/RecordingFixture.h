// Recordings made to order for the tests and benchmarks: a header as the recorder writes it and
// the file's bytes, through the format's own encoder, so a suite writes what the recorder would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/RecordingEncoder.h"
#include "support/Files.h"

namespace zrtest {

inline constexpr char kCessnaPath[] = "Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf";

inline ZPR_ZephraneConfig recorderHeader(const std::string &aircraft = kCessnaPath, float fps = 25.0f) {
    return zrf::RecorderLikeHeader(aircraft, fps);
}

inline std::string recordingBytes(const ZPR_ZephraneConfig &header, const std::vector<ZPR_DataPoint> &records) {
    return zrf::EncodeRecording(header, records);
}

inline std::filesystem::path writeRecording(const std::filesystem::path &file, const ZPR_ZephraneConfig &header,
                                            const std::vector<ZPR_DataPoint> &records) {
    writeText(file, recordingBytes(header, records));
    return file;
}

}  // namespace zrtest
