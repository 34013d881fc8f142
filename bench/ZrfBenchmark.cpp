// zrf on a full recording (250,000 records, 36 MB) against the limits it cannot beat, each
// pair's two sides alternating within the run: info and check against reading the file as cat
// does (one small buffer used again and again: no fresh memory to fault in or fill), and the
// CSV and GPX exports, from reading the recording to writing a new file, against the same with
// a bare std::to_chars loop over the same fields. Then the share of the motion derived from
// consecutive samples (Motion.h): the derived part alone, as each export and info add it,
// against the whole. The whole processes against cat and a Python script are timed by
// bench/zrf_whole_process.py. Then what finding the flights costs info: info as the command
// runs it (the flights found, the airport data read, the airports named) against info's summary
// without them, on the wide loop and on 250,000 samples of scripted circuits with touchdowns. The
// goal (info at most 1.2x of what it took before it found flights) compares with a version this
// program cannot run, so it stands here as the share they add within one run: at most 1.2x.
#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Check.h"
#include "Export.h"
#include "Flight.h"
#include "FlightAirports.h"
#include "Info.h"
#include "Motion.h"
#include "Output.h"
#include "RecorderSession.h"
#include "ScriptedFlight.h"
#include "support/RecordingFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = kRecordCapacity;

// Two hours and three quarters at 25 samples a second round a wide loop, every field moving.
std::vector<ZPR_DataPoint> LongFlight() {
    std::vector<ZPR_DataPoint> r(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        double t = i * 0.04;
        ZPR_DataPoint &p = r[i];
        p.Latitude = 47.26 + 0.3 * std::sin(t / 2000.0);
        p.Longitude = 11.34 + 0.4 * std::cos(t / 2000.0);
        p.Altitude = 1906.0 + 4000.0 * (1 - std::cos(t / 900.0));
        p.LocalX = 1000.0 * std::sin(t / 300.0);
        p.LocalY = p.Altitude / kFeetPerMetre;
        p.LocalZ = -1000.0 * std::cos(t / 300.0);
        p.Pitch = static_cast<float>(3.0 * std::sin(t / 50.0));
        p.Roll = static_cast<float>(20.0 * std::sin(t / 70.0));
        p.Heading = static_cast<float>(std::fmod(t / 10.0, 360.0));
        for (int g = 0; g < 3; ++g) p.LandingGear[g] = static_cast<float>(0.5 + 0.5 * std::cos(t / 400.0));
        p.Flaps = static_cast<float>(0.5 + 0.5 * std::sin(t / 600.0));
        p.Elevator = static_cast<float>(0.1 * std::sin(t / 5.0));
        p.Aileron = static_cast<float>(0.2 * std::sin(t / 7.0));
        p.Rudder = static_cast<float>(0.05 * std::sin(t / 3.0));
        p.ElapsedTime = static_cast<float>(36000.0 + t);
        p.BeaconLights = p.NavLights = 1;
        p.LandingLights = (i / 10000) % 2;
    }
    return r;
}

fs::path FlightFile() {
    static fs::path file = [] {
        fs::path f = fs::temp_directory_path() / "zrf-bench-250000.zrf";
        return zrtest::writeRecording(f, zrtest::recorderHeader(), LongFlight());
    }();
    return file;
}

// The scripted circuits at 25 samples a second, each kind of approach in turn (landings, a
// bounce, a touch-and-go, a go-around, a low pass), every other one with noise on the altitude.
fs::path CircuitsFile() {
    static fs::path file = [] {
        std::vector<ZPR_DataPoint> records;
        double zulu = 36000.0;
        for (std::size_t k = 0; records.size() < static_cast<std::size_t>(kRecords); ++k) {
            const scripted::Approach &a = scripted::kApproaches[k % std::size(scripted::kApproaches)];
            std::vector<ZPR_DataPoint> circuit = scripted::Sampled(scripted::Fly(a), 25, k % 2 == 1, zulu);
            zulu = std::fmod(zulu + static_cast<double>(circuit.size()) / 25.0 + 5.0, 86400.0);
            records.insert(records.end(), circuit.begin(), circuit.end());
        }
        records.resize(kRecords);
        fs::path f = fs::temp_directory_path() / "zrf-bench-250000-circuits.zrf";
        return zrtest::writeRecording(f, zrtest::recorderHeader(zrtest::kCessnaPath, 25.0f), records);
    }();
    return file;
}

// Innsbruck's runway (the circuits' and the loop's airport), as --airports names a file.
fs::path AirportFile() {
    static fs::path file = [] {
        fs::path f = fs::temp_directory_path() / "zrf-bench-apt.dat";
        std::ofstream(f) << "I\n1100 Version - zrf benchmark\n\n1 1907 0 0 LOWI Innsbruck Kranebitten\n"
                            "100 45.00 1 0 0.25 1 2 1 08 47.25886995 11.33083940 0.00 0.00 3 0 0 1 "
                            "26 47.26168412 11.35693907 0.00 0.00 3 0 0 1\n99\n";
        return f;
    }();
    return file;
}

const zrf::Recording &Loaded() {
    static zrf::Recording r = zrf::ReadRecordingFile(FlightFile()).recording;
    return r;
}

// --- the jobs and their floors, each one call ----------------------------------------------------

// What cat pays: every byte read through one 128 KiB buffer.
void CatFile() {
    std::FILE *in = std::fopen(FlightFile().string().c_str(), "rb");
    static char buffer[128 * 1024];
    std::size_t total = 0, n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) total += n;
    std::fclose(in);
    benchmark::DoNotOptimize(total);
}

void Check() {
    fs::path file = FlightFile();
    zrf::TextBuffer out;
    zrf::ReadResult read = zrf::ReadRecordingFile(file);
    zrf::CheckReport report = zrf::CheckRecording(read.recording);
    zrf::AppendCheckReport(out, file.string(), report);
    benchmark::DoNotOptimize(out.data());
}

// One file's info, as `zrf info --airports FILE` makes it (RunInfo), into memory; without the
// flights: the summary alone, all info said before it found flights.
void InfoOf(const fs::path &file, bool flights) {
    zrf::Console console;
    zrf::ReadResult read = zrf::ReadRecordingFile(file);
    zrf::Flight flight = zrf::BuildFlight(read.recording, "flight", {});
    zrf::Summary summary;
    if (flights) {
        summary = zrf::Summarize(read.recording, flight);
        std::vector<zrf::Place> places;
        zrf::AddPlaces(summary.flights, places);
        zrf::AirportData airports = zrf::AirportsFor({file.string()}, {AirportFile().string()}, places);
        zrf::NameAirports(summary.flights, airports);
        zrf::AppendInfoText(console.out, file.string(), read.recording, flight, summary);
        zrf::TellAirportData(console, airports, false);
    } else {
        summary = zrf::SummarizeTrack(read.recording, flight);
        zrf::AppendInfoText(console.out, file.string(), read.recording, flight, summary);
    }
    benchmark::DoNotOptimize(console.out.data());
    if (summary.records != static_cast<std::size_t>(kRecords)) std::fprintf(stderr, "not every record was read\n");
}
void Info() { InfoOf(FlightFile(), true); }
void InfoWithoutFlights() { InfoOf(FlightFile(), false); }
void InfoCircuits() { InfoOf(CircuitsFile(), true); }
void InfoCircuitsWithoutFlights() { InfoOf(CircuitsFile(), false); }

void BM_Info(benchmark::State &state) {
    for (auto _ : state) Info();
}

fs::path OutputFile() { return fs::temp_directory_path() / "zrf-bench-export.out"; }

// A new file, as an export beside its recording is.
void WriteNew(std::string_view bytes) {
    fs::remove(OutputFile());
    std::string why = zrf::WriteOutput(OutputFile(), bytes);
    if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
}

// --- exports against the formatting itself ----------------------------------------------------

// Room for any record's fields; the loops below never grow a buffer.
constexpr std::size_t kBytesPerRecord = 1024;

template <class T> char *Put(char *at, T value) {
    at = std::to_chars(at, at + 400, value, std::chars_format::fixed).ptr;
    *at++ = ',';
    return at;
}
char *PutFixed(char *at, double value, int decimals) {
    at = std::to_chars(at, at + 400, value, std::chars_format::fixed, decimals).ptr;
    *at++ = ',';
    return at;
}

// The CSV's fields, the time as a number of seconds.
void ToCharsCsv() {
    zrf::Recording r = zrf::ReadRecordingFile(FlightFile()).recording;
    std::unique_ptr<char[]> buffer(new char[kBytesPerRecord * r.records.size()]);
    {
        char *at = buffer.get();
        for (const ZPR_DataPoint &p : r.records) {
            at = PutFixed(at, 1784023200.0 + p.ElapsedTime, 3);
            at = Put(at, p.ElapsedTime), at = Put(at, p.Latitude), at = Put(at, p.Longitude);
            at = PutFixed(at, p.Altitude / kFeetPerMetre, 3), at = PutFixed(at, p.Altitude / kFeetPerMetre / 0.3048, 3);
            at = Put(at, p.LocalX), at = Put(at, p.LocalY), at = Put(at, p.LocalZ);
            at = Put(at, p.Pitch), at = Put(at, p.Roll), at = Put(at, p.Heading);
            for (float g : p.LandingGear) at = Put(at, g);
            at = Put(at, p.Flaps), at = Put(at, p.Speedbrake), at = Put(at, p.Elevator), at = Put(at, p.Aileron);
            at = Put(at, p.Rudder);
            for (int light : {p.TaxiLights, p.LandingLights, p.BeaconLights, p.NavLights, p.StrobeLights})
                at = std::to_chars(at, at + 16, light).ptr, *at++ = ',';
            *at++ = '\n';
        }
        WriteNew({buffer.get(), static_cast<std::size_t>(at - buffer.get())});
    }
}

// The GPX's fields: latitude, longitude, elevation, the time as a number of seconds.
void ToCharsGpx() {
    zrf::Recording r = zrf::ReadRecordingFile(FlightFile()).recording;
    std::unique_ptr<char[]> buffer(new char[kBytesPerRecord * r.records.size()]);
    {
        char *at = buffer.get();
        for (const ZPR_DataPoint &p : r.records) {
            at = PutFixed(at, p.Latitude, 7), at = PutFixed(at, p.Longitude, 7);
            at = PutFixed(at, p.Altitude / kFeetPerMetre, 2), at = PutFixed(at, 1784023200.0 + p.ElapsedTime, 3);
            *at++ = '\n';
        }
        WriteNew({buffer.get(), static_cast<std::size_t>(at - buffer.get())});
    }
}

// The export as the command does it: the recording read, the text made, a new file written.
void ExportFile(zrf::Format format) {
    zrf::Recording r = zrf::ReadRecordingFile(FlightFile()).recording;
    zrf::TextBuffer out;
    zrf::Flight flight = zrf::BuildFlight(r, "flight", {std::int64_t{20648}, {}, {}});
    zrf::WriteFlight(format, flight, out);
    WriteNew(out.view());
}

void Export(benchmark::State &state, zrf::Format format) {
    const zrf::Recording &r = Loaded();
    zrf::TextBuffer out;
    for (auto _ : state) {
        zrf::Flight flight = zrf::BuildFlight(r, "flight", {std::int64_t{20648}, {}, {}});
        out.clear();
        zrf::WriteFlight(format, flight, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MB"] = static_cast<double>(out.size()) / 1e6;
}
void BM_ExportCsv(benchmark::State &state) { Export(state, zrf::Format::Csv); }
void BM_ExportGpx(benchmark::State &state) { Export(state, zrf::Format::Gpx); }
void BM_ExportCloudAhoy(benchmark::State &state) { Export(state, zrf::Format::CloudAhoy); }
void BM_ExportKml(benchmark::State &state) { Export(state, zrf::Format::Kml); }
void BM_ExportGeoJson(benchmark::State &state) { Export(state, zrf::Format::GeoJson); }
void BM_ExportIgc(benchmark::State &state) { Export(state, zrf::Format::Igc); }

// --- what the derived values add ---------------------------------------------------------------

const zrf::Flight &Built() {
    static zrf::Flight flight = zrf::BuildFlight(Loaded(), "flight", {std::int64_t{20648}, {}, {}});
    return flight;
}

// Every point's motion, its fields in the export's own text, into a fresh buffer reserved as
// the export reserves its own (GPX: room for every point; the others grow).
void Derived(benchmark::State &state, std::size_t reservedPerPoint, void (*fields)(zrf::TextBuffer &, const zrf::Motion &)) {
    const zrf::Flight &flight = Built();
    zrf::TextBuffer out;
    for (auto _ : state) {
        out.clear();
        out.reserve(flight.points.size() * reservedPerPoint);
        zrf::MotionMeter motion(flight);
        for (std::size_t i = 0; i < flight.points.size(); ++i) fields(out, motion.at(i));
        benchmark::DoNotOptimize(out.data());
    }
}
constexpr std::size_t kGpxDerivedBytes = 160;   // the extension with its two numbers, about 152
void BM_DerivedCsv(benchmark::State &state) { Derived(state, 0, zrf::AppendCsvMotion); }
void BM_DerivedGpx(benchmark::State &state) { Derived(state, kGpxDerivedBytes, zrf::AppendGpxMotion); }
void BM_DerivedCloudAhoy(benchmark::State &state) { Derived(state, 0, zrf::AppendCloudAhoyMotion); }
// info formats no point: the motion of each and the three maxima.
void BM_DerivedInfo(benchmark::State &state) {
    const zrf::Flight &flight = Built();
    for (auto _ : state) {
        zrf::Summary rates;
        zrf::MeasureRates(flight, rates);
        benchmark::DoNotOptimize(rates);
    }
}

BENCHMARK(BM_Info)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_ExportCsv)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_ExportGpx)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_ExportCloudAhoy)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_ExportKml)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_ExportGeoJson)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_ExportIgc)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_DerivedCsv)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_DerivedGpx)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_DerivedCloudAhoy)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_DerivedInfo)->Apply(zrbench::OnceEachMillisecond);

using zrbench::Alternate;
using zrbench::Paired;

}  // namespace

int main(int argc, char **argv) {
#ifdef __GLIBC__
    // zrf runs once per command, so its memory is always new to the process: every large block
    // mapped afresh, as here, not kept from the round before by glibc's moving threshold (which
    // made the same info 9 ms or 24 ms by what ran before it).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);
    auto ms = [&](const char *name, const char *aggregate) { return reporter.get(name, aggregate) / 1e6; };
    struct Pair {
        const char *what, *floorWhat;
        void (*job)();
        void (*floor)();
        double goal;   // the job within goal x its floor
    };
    const Pair pairs[] = {
        {"info", "read as cat does", Info, CatFile, 2.0},
        {"check", "read as cat does", Check, CatFile, 2.0},
        {"export csv", "read, to_chars, write", [] { ExportFile(zrf::Format::Csv); }, ToCharsCsv, 1.5},
        {"export gpx", "read, to_chars, write", [] { ExportFile(zrf::Format::Gpx); }, ToCharsGpx, 1.5},
    };
    std::printf("\nzrf on 250,000 records (36 MB), ms, medians of 9 alternating pairs     job    floor   ratio   goal\n");
    bool allMet = true;
    for (const Pair &p : pairs) {
        Paired m = Alternate(p.job, p.floor);
        bool met = m.ratio <= p.goal;
        allMet = allMet && met;
        std::printf("  %-11s vs %-24s %23.2f %8.2f %7.2f   within %.1fx: %s\n", p.what, p.floorWhat, m.job, m.floor, m.ratio,
                    p.goal, zrbench::Verdict(met));
    }
    std::printf("Goals (info and check within 2x of cat's read, exports within 1.5x of to_chars, reading and writing included): %s\n",
                zrbench::Verdict(allMet));
    fs::remove(OutputFile());

    const Pair flights[] = {
        {"the wide loop", "without flights", Info, InfoWithoutFlights, 1.2},
        {"circuits", "without flights", InfoCircuits, InfoCircuitsWithoutFlights, 1.2},
    };
    std::printf("\ninfo with its flights and airports, ms, medians of 9 alternating pairs  info  without   ratio   goal\n");
    bool flightsMet = true;
    for (const Pair &p : flights) {
        Paired m = Alternate(p.job, p.floor);
        bool met = m.ratio <= p.goal;
        flightsMet = flightsMet && met;
        std::printf("  %-11s vs %-24s %23.2f %8.2f %7.2f   within %.1fx: %s\n", p.what, p.floorWhat, m.job, m.floor, m.ratio,
                    p.goal, zrbench::Verdict(met));
    }
    std::printf("Goal: info with flights and airports within 1.2x of info without them: %s\n", zrbench::Verdict(flightsMet));

    // Without its derived values a job would take its time less their part. Information only:
    // the derived text is most of a GPX point's bytes, so it is most of the writing too; the
    // goal for them (each export at most 1.2x of what it took before they existed) compares
    // this program's figures with its own from the version before them.
    struct Share {
        const char *what, *name, *derivedName;
    };
    const Share shares[] = {
        {"export csv", "BM_ExportCsv", "BM_DerivedCsv"},
        {"export gpx", "BM_ExportGpx", "BM_DerivedGpx"},
        {"export cloudahoy", "BM_ExportCloudAhoy", "BM_DerivedCloudAhoy"},
        {"info", "BM_Info", "BM_DerivedInfo"},
    };
    std::printf("\nthe derived motion's share, ms (information)   whole   derived   without   whole/without\n");
    for (const Share &s : shares) {
        double whole = ms(s.name, "min"), derived = ms(s.derivedName, "min"), without = whole - derived;
        std::printf("  %-40s %9.2f %9.2f %9.2f %7.2f\n", s.what, whole, derived, without, whole / without);
    }
    fs::remove(FlightFile());
    fs::remove(CircuitsFile());
    fs::remove(AirportFile());
    return 0;
}
