// Arbitrary bytes as a ".zrf" recording, through the format's reader and everything zrf does
// with what it read: check, the flight, info in both forms, every export.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Check.h"
#include "Export.h"
#include "Flight.h"
#include "Info.h"
#include "recording/RecordingReader.h"

namespace {

// Every Nth input also goes through a real file, the way zrf reads one; the rest stay in memory.
constexpr unsigned kFileEvery = 16;
std::string TempFile;

void Fail(const char *what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void Exercise(const zrf::Recording &r, std::size_t size) {
    if (r.fileSize != size) Fail("file size");
    if (r.hasHeader != (size >= 280)) Fail("header presence");
    if (r.hasHeader && 280 + 144 * r.records.size() + r.trailingBytes != size) Fail("records and trailing bytes do not add up");
    if (r.trailingBytes >= 144 && r.hasHeader) Fail("a whole record left as trailing bytes");

    zrf::CheckReport report = zrf::CheckRecording(r);
    zrf::Flight flight = zrf::BuildFlight(r, "fuzz", {std::int64_t{20648}, {}});
    if (flight.points.size() + flight.skipped.size() != r.records.size()) Fail("every record is a point or skipped");
    if (report.valid() && !flight.skipped.empty()) Fail("a valid file with unusable records");
    for (std::size_t i = 1; i < flight.points.size(); ++i)
        if (flight.points[i].index <= flight.points[i - 1].index) Fail("points out of file order");

    zrf::TextBuffer out;
    zrf::AppendCheckReport(out, "fuzz.zrf", report);
    zrf::Summary summary = zrf::Summarize(r, flight);
    zrf::AppendInfoText(out, "fuzz.zrf", r, flight, summary);
    zrf::AppendInfoJson(out, "fuzz.zrf", r, flight, summary);
    for (const zrf::FormatName &f : zrf::kFormats) {
        out.clear();
        zrf::WriteFlight(f.format, flight, out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    TempFile = (std::filesystem::temp_directory_path() / ("zr_recording_fuzz_" + std::to_string(getpid()) + ".zrf")).string();
    std::atexit([] { std::remove(TempFile.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static unsigned inputs = 0;
    Exercise(zrf::DecodeRecording(data, size), size);
    if (inputs++ % kFileEvery == 0) {
        std::FILE *out = std::fopen(TempFile.c_str(), "wb");
        if (!out) Fail("cannot write the temporary recording");
        if (size && std::fwrite(data, 1, size, out) != size) Fail("cannot write the temporary recording");
        std::fclose(out);
        zrf::ReadResult read = zrf::ReadRecordingFile(TempFile);
        if ((read.status == zrf::ReadStatus::Ok) != (size >= 280)) Fail("file status");
        Exercise(read.recording, size);
    }
    return 0;
}
