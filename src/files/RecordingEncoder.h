// Writes a ".zrf" recording's bytes from a header and records: the reader's counterpart, for
// the zrf tool's repair and trim, the tests' recordings and the benchmarks. The plug-in writes
// its records straight from its buffer and never links this.
//
//   std::string bytes = zrf::EncodeRecording(zrf::RecorderLikeHeader("Aircraft/A/A.acf", 25), records);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/RecordingFormat.h"

namespace zrf {

// The header the recorder writes: the format's sizes, version and type, the rate and the
// aircraft path (cut to its 255 characters, NUL-terminated).
ZPR_ZephraneConfig RecorderLikeHeader(const std::string &aircraftPath, float recordedFps);

// The header's 280 bytes, then the records' 144 bytes each, as they stand.
std::string EncodeRecording(const ZPR_ZephraneConfig &header, const ZPR_DataPoint *records, std::size_t count);
inline std::string EncodeRecording(const ZPR_ZephraneConfig &header, const std::vector<ZPR_DataPoint> &records) {
    return EncodeRecording(header, records.data(), records.size());
}

}  // namespace zrf
