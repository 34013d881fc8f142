// Arbitrary bytes as a ".zrf" recording, through the format's reader and everything zrf does
// with what it read: check, the flight, info in both forms, every export.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Check.h"
#include "Export.h"
#include "Flight.h"
#include "Info.h"
#include "files/RecordingReader.h"

namespace {

// Every Nth input also goes through a real file, the way zrf reads one; the rest stay in memory.
constexpr unsigned kFileEvery = 16;
std::string TempFile;

void Fail(const char *what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The record test spelled out field by field, for JudgeRecord's quick path to agree with.
bool Usable(const ZPR_DataPoint &p) {
    static const ZPR_DataPoint kZero{};
    if (std::memcmp(&p, &kZero, sizeof p) == 0) return false;
    const double values[] = {p.Latitude, p.Longitude, p.Altitude, p.LocalX, p.LocalY, p.LocalZ, p.Pitch, p.Roll,
                             p.Heading, p.Flaps, p.Speedbrake, p.Elevator, p.Aileron, p.Rudder, p.ElapsedTime};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    for (float g : p.LandingGear)
        if (!std::isfinite(g)) return false;
    return std::fabs(p.Latitude) <= 90.0 && std::fabs(p.Longitude) <= 180.0 && p.Altitude >= zrf::kLowestFeet &&
           p.Altitude <= zrf::kHighestFeet && std::fabs(p.Pitch) <= 360.0f && std::fabs(p.Roll) <= 360.0f &&
           std::fabs(p.Heading) <= 360.0f && p.ElapsedTime >= 0.0f && p.ElapsedTime < 86400.0f;
}

void Exercise(const zrf::Recording &r, std::size_t size) {
    for (const ZPR_DataPoint &p : r.records)
        if ((zrf::JudgeRecord(p).fault == zrf::RecordFault::None) != Usable(p)) Fail("JudgeRecord disagrees with the spelled-out test");
    if (r.fileSize != size) Fail("file size");
    if (r.hasHeader != (size >= 280)) Fail("header presence");
    if (r.hasHeader && 280 + 144 * r.records.size() + r.trailingBytes != size) Fail("records and trailing bytes do not add up");
    if (r.trailingBytes >= 144 && r.hasHeader) Fail("a whole record left as trailing bytes");

    zrf::CheckReport report = zrf::CheckRecording(r);
    zrf::Flight flight = zrf::BuildFlight(r, "fuzz", {std::int64_t{20648}, {}, {}});
    if (flight.points.size() + flight.skipped.size() != r.records.size()) Fail("every record is a point or skipped");
    if (report.valid() && !flight.skipped.empty()) Fail("a valid file with unusable records");
    for (std::size_t i = 1; i < flight.points.size(); ++i) {
        if (flight.points[i].index <= flight.points[i - 1].index) Fail("points out of file order");
        if (!(flight.points[i].stepMetres >= 0.0) || !std::isfinite(flight.points[i].stepMetres)) Fail("a step that is no distance");
    }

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
