// The flight finder over flights of any shape: each 6 bytes of the input are one sample's step
// (time, height, speed, turn, attitude) near one field, so the fuzzer reaches the ground, slow
// rolls, bounces and climbs that random records would almost never hold. What it finds must
// hang together, and the exports that mark it must take it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Export.h"
#include "Flight.h"
#include "files/RecordingEncoder.h"
#include "files/RecordingReader.h"
#include "flights/FlightFinder.h"

namespace {

constexpr std::size_t kBytesPerSample = 6;

void Fail(const char *what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::vector<ZPR_DataPoint> Samples(const std::uint8_t *data, std::size_t size) {
    std::vector<ZPR_DataPoint> records;
    double t = 36000.0, north = 0, east = 0, track = 0;
    for (std::size_t at = 0; at + kBytesPerSample <= size; at += kBytesPerSample) {
        const std::uint8_t *b = data + at;
        t += b[0] / 600.0;                                       // 0 .. 0.425 s; 0 repeats a time
        double feet = static_cast<std::int8_t>(b[1]) * 0.25 * (1 + (b[5] >> 6));  // about ground level
        double metresPerSecond = b[2] * 0.25;                    // 0 .. 124 kt
        track += static_cast<std::int8_t>(b[3]) * 0.1;
        double seconds = b[0] / 600.0;
        north += metresPerSecond * seconds * std::cos(track * 0.0174532925);
        east += metresPerSecond * seconds * std::sin(track * 0.0174532925);
        ZPR_DataPoint r{};
        r.Latitude = 47.26 + north / 111195.0;
        r.Longitude = 11.34 + east / 75500.0;
        r.Altitude = 1906.0 + std::fabs(feet) * (b[4] & 1 ? 40.0 : 1.0);
        r.Heading = static_cast<float>(std::fmod(std::fabs(track + static_cast<std::int8_t>(b[4]) * 0.2), 360.0));
        r.Pitch = static_cast<float>(static_cast<std::int8_t>(b[5]) * 0.1);
        r.Roll = static_cast<float>(static_cast<std::int8_t>(b[4]) * 0.3);
        r.ElapsedTime = static_cast<float>(std::fmod(t, 86400.0));
        records.push_back(r);
    }
    return records;
}

void Check(const std::vector<zrf::FoundFlight> &flights, double first, double last) {
    double previous = -1e300;
    for (const zrf::FoundFlight &f : flights) {
        if (!f.takeoff && f.landings.empty()) Fail("a flight with neither take-off nor touchdown");
        if (!(f.airTimeSeconds >= 0) || !(f.distanceNm >= 0) || !std::isfinite(f.distanceNm)) Fail("air time or distance");
        if (f.goArounds < 0) Fail("go-arounds");
        if (f.takeoff) {
            if (*f.takeoff < previous || *f.takeoff < first || *f.takeoff > last) Fail("take-off out of order");
            previous = *f.takeoff;
        }
        for (const zrf::Touchdown &t : f.landings) {
            if (t.time < previous || t.time < first || t.time > last) Fail("touchdown out of order");
            previous = t.time;
            const double values[] = {t.verticalSpeedFpm, t.groundSpeedKt, t.pitchDeg, t.rollDeg, t.crabDeg, t.latitude, t.longitude};
            for (double v : values)
                if (!std::isfinite(v)) Fail("a touchdown value that is no number");
            if (t.bounces < 0 || t.crabDeg < -180 || t.crabDeg > 180) Fail("bounces or crab");
        }
        if (f.landing && (f.landings.empty() || *f.landing != f.landings.back().time)) Fail("landing is not the last touchdown");
        for (std::size_t k = 0; k + 1 < f.landings.size(); ++k)
            if (!f.landings[k].touchAndGo) Fail("a full stop inside a flight");
        if (f.onBlock) previous = std::max(previous, *f.onBlock);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string bytes = zrf::EncodeRecording(zrf::RecorderLikeHeader("Aircraft/A/A.acf", 60), Samples(data, size));
    zrf::Recording recording = zrf::DecodeRecording(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    zrf::Flight flight = zrf::BuildFlight(recording, "fuzz", {std::int64_t{20648}, {}, {}});
    std::vector<zrf::FoundFlight> flights = zrf::FindFlights(flight);
    if (!flight.points.empty()) Check(flights, flight.points.front().time, flight.points.back().time);
    else if (!flights.empty()) Fail("flights without points");
    zrf::TextBuffer out;
    for (zrf::Format format : {zrf::Format::Acmi, zrf::Format::Kml, zrf::Format::Gpx}) {
        out.clear();
        zrf::WriteFlight(format, flight, out);
    }
    return 0;
}
