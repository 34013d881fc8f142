// Airports found in an apt.dat the size of X-Plane's global one (38,000 airports, some 300 MB,
// made here with the rows a real one has: runways, pavement outlines, taxi routes, signs,
// frequencies) against reading the same file once, in the same pieces. The reader reads it in
// stretches side by side, one thread a core (two in some CI machines: the figures just say so).
// Also: keeping every airport instead of those near the flights' places, the choice the reader's
// design rests on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RecorderSession.h"
#include "airports/Airports.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAirports = 38000;
constexpr int kPlaces = 2000;   // a logbook's worth of lift-offs and touchdowns

struct Made {
    fs::path file;
    std::vector<zrf::Place> places;
    std::uintmax_t bytes = 0;
};

// One airport in the style of the global file: a header, metadata, runways, and a few hundred
// rows of pavement and taxi network that the reader skips.
void WriteAirport(std::FILE *out, int index, std::mt19937 &random, Made &made) {
    std::uniform_real_distribution<double> latitude(-60, 70), longitude(-179, 179), unit(0, 1);
    double lat = latitude(random), lon = longitude(random);
    std::fprintf(out, "\n1 %d 0 0 X%05d Airport number %d\n", static_cast<int>(unit(random) * 5000), index, index);
    std::fprintf(out, "1302 city Somewhere\n1302 country Somewhere Else\n1302 datum_lat %.8f\n1302 datum_lon %.8f\n", lat, lon);
    std::fprintf(out, "1302 gui_label 3D\n1302 region_code XX\n1302 transition_alt 18000\n");
    int runways = 1 + index % 3;
    for (int r = 0; r < runways; ++r) {
        double bearing = unit(random) * 3.14159, length = 1000 + 3000 * unit(random);
        double dLat = length * std::cos(bearing) / 111000, dLon = length * std::sin(bearing) / (111000 * std::cos(lat * 0.01745));
        std::fprintf(out,
                     "100 45.00 1 1 0.25 1 2 1 %02dL %.8f %.8f 0.00 0.00 3 0 0 1 %02dR %.8f %.8f 0.00 0.00 3 0 0 1\n",
                     1 + r, lat + r * 0.003, lon, 19 + r, lat + r * 0.003 + dLat, lon + dLon);
    }
    for (int pavement = 0; pavement < 6; ++pavement) {
        std::fprintf(out, "110 1 0.25 150.29 Taxiway %c\n", 'A' + pavement);
        for (int node = 0; node < 10; ++node)
            std::fprintf(out, "%d %.8f %.8f %.8f %.8f 3 102\n", node % 3 == 0 ? 112 : 111, lat + node * 1e-4,
                         lon + pavement * 1e-4, lat + node * 1e-4 + 2e-5, lon + pavement * 1e-4 + 2e-5);
        std::fprintf(out, "113 %.8f %.8f\n", lat, lon);
    }
    for (int line = 0; line < 4; ++line) {
        std::fprintf(out, "120 Line %d\n", line);
        for (int node = 0; node < 10; ++node) std::fprintf(out, "111 %.8f %.8f 51 102\n", lat - node * 1e-4, lon + line * 1e-4);
        std::fprintf(out, "115 %.8f %.8f\n", lat, lon);
    }
    std::fprintf(out, "1200\n");
    for (int node = 0; node < 30; ++node)
        std::fprintf(out, "1201 %.8f %.8f both %d A%d\n", lat + node * 2e-4, lon - node * 1e-4, node, node);
    for (int edge = 0; edge < 29; ++edge) std::fprintf(out, "1202 %d %d twoway taxiway A\n", edge, edge + 1);
    std::fprintf(out, "1204 arrival 01L,19R\n1204 departure 01L,19R\n");
    for (int sign = 0; sign < 6; ++sign) std::fprintf(out, "20 %.8f %.8f 12.3 0 2 {@Y}A{@L}B\n", lat + sign * 3e-4, lon);
    std::fprintf(out, "21 %.8f %.8f 2 90.0 3.00 01L PAPI-4L\n14 %.8f %.8f 30 0 Tower\n", lat, lon, lat, lon);
    std::fprintf(out, "15 %.8f %.8f 90.00 Ramp 1\n1300 %.8f %.8f 90.00 gate jets|turboprops Gate 1\n", lat, lon, lat, lon);
    std::fprintf(out, "18 %.8f %.8f 1 BCN\n19 %.8f %.8f 1 WS\n", lat, lon, lat, lon);
    std::fprintf(out, "1050 118100 ATIS\n1051 121900 Ground\n1052 118700 Tower\n1053 119500 Approach\n");
    if (index % (kAirports / kPlaces) == 0 && made.places.size() < static_cast<std::size_t>(kPlaces))
        made.places.push_back({lat + 0.01, lon, 5000});
}

const Made &Global() {
    static Made made = [] {
        Made m;
        m.file = fs::temp_directory_path() / "zrf-bench-apt.dat";
        std::FILE *out = std::fopen(m.file.string().c_str(), "wb");
        std::mt19937 random(2024);
        std::fprintf(out, "I\n1200 Version - synthetic for zrf's benchmark\n");
        for (int i = 0; i < kAirports; ++i) WriteAirport(out, i, random, m);
        std::fprintf(out, "99\n");
        std::fclose(out);
        m.bytes = fs::file_size(m.file);
        return m;
    }();
    return made;
}

void BM_ReadOnce(benchmark::State &state) {
    const Made &m = Global();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::FILE *in = std::fopen(m.file.string().c_str(), "rb");
        std::uintmax_t total = 0;
        std::size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) total += got;
        std::fclose(in);
        benchmark::DoNotOptimize(total);
        if (total != m.bytes) state.SkipWithError("short read");
    }
}

void BM_KeepAllAirports(benchmark::State &state) {
    std::size_t kept = 0;
    for (auto _ : state) kept = zrf::ReadAllAirports({Global().file}).airports.size();
    state.counters["airports"] = static_cast<double>(kept);
}

BENCHMARK(BM_ReadOnce)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_KeepAllAirports)->Apply(zrbench::OnceEachMillisecond);

}  // namespace

int main(int argc, char **argv) {
    const Made &m = Global();
    std::printf("apt.dat made: %.0f MB, %d airports, %zu places\n", m.bytes / 1e6, kAirports, m.places.size());
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);
    auto ms = [&](const char *name) { return reporter.get(name, "min") / 1e6; };
    // The goal's two sides alternate, so a busy moment falls on both.
    std::vector<char> buffer(1 << 20);
    auto readOnce = [&] {
        std::FILE *in = std::fopen(m.file.string().c_str(), "rb");
        std::uintmax_t total = 0;
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) total += got;
        std::fclose(in);
        benchmark::DoNotOptimize(total);
    };
    auto find = [&] { benchmark::DoNotOptimize(zrf::ReadAirports({m.file}, m.places).airports.size()); };
    zrbench::Paired p = zrbench::Alternate(find, readOnce);
    double all = ms("BM_KeepAllAirports"), read = ms("BM_ReadOnce");
    bool met = p.ratio <= 1.5;
    std::printf("\nairports in a %.0f MB apt.dat, ms, medians of %d alternating pairs   time   ratio\n", m.bytes / 1e6, p.pairs);
    std::printf("  read it once                                  %8.1f\n", p.floor);
    std::printf("  airports near %4zu places, %2u threads         %8.1f %7.2f\n", m.places.size(),
                std::thread::hardware_concurrency(), p.job, p.ratio);
    std::printf("  every airport kept (information, fastest of 9 against reading's fastest) %8.1f %7.2f\n", all, all / read);
    std::printf("Goal: airports found within 1.5x of reading the file once: %s\n", zrbench::Verdict(met));
    fs::remove(m.file);
    return 0;
}
