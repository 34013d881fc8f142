// A 250,000-sample recording's report (seven hours at 10 samples a second: circuits, climbs and
// a wandering cruise) against the goals: a page of at most 10 MB that headless Chromium draws in
// under two seconds. Prints the page's size, the time zrf took to write it and the browser's
// time from navigation to the first frame drawn after the load event (open-in-chromium.py).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Info.h"
#include "Report.h"
#include "files/RecordingEncoder.h"
#include "files/RecordingReader.h"

namespace fs = std::filesystem;

int main() {
    constexpr int kSamples = 250000;
    std::vector<ZPR_DataPoint> records;
    records.reserve(kSamples);
    double lat = 47.26, lon = 11.35, heading = 0, feet = 1907;
    for (int i = 0; i < kSamples; ++i) {
        double t = i / 10.0;
        heading += 0.3 * std::sin(t / 97.0) + 0.05 * std::sin(t / 13.0);
        feet = 1907 + 6000 * (0.5 - 0.5 * std::cos(t / 1500.0)) + 20 * std::sin(t / 7.0);
        double step = 6.0;   // 60 m/s
        lat += step * std::cos(heading * 0.0174533) / 111195.0;
        lon += step * std::sin(heading * 0.0174533) / (111195.0 * std::cos(lat * 0.0174533));
        ZPR_DataPoint r{};
        r.Latitude = lat, r.Longitude = lon, r.Altitude = feet, r.LocalY = feet / 3.28084;
        r.Heading = static_cast<float>(std::fmod(heading + 3600, 360.0));
        r.LandingGear[0] = r.LandingGear[1] = r.LandingGear[2] = 1.0f;
        r.Flaps = (i / 20000) % 2 ? 0.25f : 0.0f;
        r.ElapsedTime = static_cast<float>(std::fmod(36000.0 + t, 86400.0));
        records.push_back(r);
    }
    std::string bytes = zrf::EncodeRecording(zrf::RecorderLikeHeader("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf", 10),
                                             records.data(), records.size());
    zrf::Recording recording = zrf::DecodeRecording(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());

    auto began = std::chrono::steady_clock::now();
    zrf::Flight flight = zrf::BuildFlight(recording, "long", {std::int64_t{20648}, {}, {}});
    zrf::Summary summary = zrf::Summarize(recording, flight);
    zrf::AirportData airports;
    zrf::TextBuffer page;
    zrf::WriteReport({"long.zrf", recording, flight, summary, airports}, page);
    double writeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    fs::path folder = fs::temp_directory_path() / ("zrf-bench-report-" + std::to_string(std::rand()));
    fs::create_directories(folder);
    fs::path html = folder / "long.html", facts = folder / "facts.txt";
    std::ofstream(html, std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
    std::string command = "/usr/bin/python3 '" ZR_SOURCE_DIR "/tests/zrf/open-in-chromium.py' '" + html.string() + "' > '" +
                          facts.string() + "'";
    int status = std::system(command.c_str());
    std::ifstream in(facts);
    std::string line, errors;
    double drawnMs = -1;
    while (std::getline(in, line)) {
        if (line.rfind("drawn_ms ", 0) == 0) drawnMs = std::stod(line.substr(9));
        if (line.rfind("error ", 0) == 0 || line.rfind("request ", 0) == 0) errors += "  " + line + "\n";
    }
    fs::remove_all(folder);

    double megabytes = static_cast<double>(page.size()) / 1e6;
    std::printf("zrf report of %d samples: written in %.2f s\n", kSamples, writeSeconds);
    std::printf("  page size   %.2f MB (goal at most 10 MB): %s\n", megabytes, megabytes <= 10 ? "goal met" : "goal NOT met");
    if (status != 0 || drawnMs < 0) {
        std::printf("  drawing     Chromium did not answer (scripts/bootstrap.sh test installs it): goal NOT met\n");
        return 0;
    }
    std::printf("  drawing     %.0f ms in headless Chromium, to the first frame after load (goal under 2000 ms): %s\n", drawnMs,
                drawnMs < 2000 ? "goal met" : "goal NOT met");
    if (!errors.empty()) std::printf("  the page logged or asked:\n%s", errors.c_str());
    return 0;
}
