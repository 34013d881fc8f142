// The demo: a pilot's session in the simulated X-Plane with the built recorder. It works the
// windows only through the simulator's input, flies a circuit while recording, and leaves the
// recording, the log and screenshots in the output folder (default build/demo).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "xphost/SimulatedXPlane.h"

namespace fs = std::filesystem;

namespace {

bool Press(xphost::SimulatedXPlane &sim, const std::string &button) {
    bool ok = sim.click(button);
    std::cout << "  press \"" << button << "\"" << (ok ? "" : "  (not on screen!)") << "\n";
    return ok;
}

void Shot(xphost::SimulatedXPlane &sim, const fs::path &out, const char *name) {
    fs::path png = out / name;
    if (sim.screenshot(png)) std::cout << "  screenshot " << png.string() << "\n";
}

struct Sample {
    double lat, lon, alt;
    float heading;
    float gear;
    int landing;
};

std::vector<Sample> ReadSamples(const fs::path &file, std::string *aircraft, float *fps) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Sample> samples;
    if (bytes.size() < 280) return samples;
    std::memcpy(fps, bytes.data() + 20, 4);
    *aircraft = std::string(bytes.data() + 24, strnlen(bytes.data() + 24, 256));
    for (size_t at = 280; at + 144 <= bytes.size(); at += 144) {
        Sample s{};
        std::memcpy(&s.lat, bytes.data() + at, 8);
        std::memcpy(&s.lon, bytes.data() + at + 8, 8);
        std::memcpy(&s.alt, bytes.data() + at + 16, 8);
        std::memcpy(&s.heading, bytes.data() + at + 56, 4);
        std::memcpy(&s.gear, bytes.data() + at + 60, 4);
        std::memcpy(&s.landing, bytes.data() + at + 124, 4);
        samples.push_back(s);
    }
    return samples;
}

}  // namespace

int main(int argc, char **argv) {
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("build/demo");
    fs::create_directories(out);

    xphost::SimulatedXPlane sim;
    std::ofstream(sim.dataDirectory() / "ZephraneRecorder.ini") << "; recorder settings\n[CONFIG]\nFRAMERATE = 10\n"
                                                                   "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n";
    xphost::PluginInfo info = sim.load(xphost::builtPluginBinary());
    std::cout << "X-Plane loaded " << info.name << " (" << info.signature << "): " << info.description << "\n";
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    sim.runFor(1.0);

    std::cout << "\nThe pilot opens Plugins > Zephrane Recorder > Run\n";
    sim.chooseMenu({"Plugins", "Zephrane Recorder", "Run"});
    Shot(sim, out, "main-window.png");

    std::cout << "\nBatch Change without a list file, then Record without a data file\n";
    Press(sim, " Batch Change Aircraft Names");
    Press(sim, " OK");
    sim.runFor(1.0);
    Press(sim, " Record");
    Shot(sim, out, "message-dialog.png");
    Press(sim, " OK");
    sim.runFor(1.0);

    std::cout << "\nCreate File, Display Data, Record, and fly the circuit\n";
    Press(sim, " Create File");
    Press(sim, " Display Data");
    Press(sim, " Record");
    sim.flight().start();
    double flown = 0;
    while (!sim.flight().finished() && flown < 1200) {
        sim.runFor(1.0);
        flown += 1.0;
        if (flown == 150) Shot(sim, out, "data-display.png");
    }
    Press(sim, " Stop");
    std::cout << "  flew " << flown << " s of simulated time\n";
    Shot(sim, out, "after-stop.png");
    sim.unload();

    fs::path recording = sim.dataDirectory() / "Recording_001.zrf";
    fs::copy_file(recording, out / "Recording_001.zrf", fs::copy_options::overwrite_existing);
    fs::copy_file(sim.dataDirectory() / "ZephraneRecorderLog.txt", out / "ZephraneRecorderLog.txt",
                  fs::copy_options::overwrite_existing);

    std::string aircraft;
    float fps = 0;
    std::vector<Sample> samples = ReadSamples(recording, &aircraft, &fps);
    std::cout << "\nRecording_001.zrf: " << fs::file_size(recording) << " bytes, " << samples.size()
              << " samples at " << fps << " per second\n  aircraft: " << aircraft << "\n";
    if (!samples.empty()) {
        double top = 0;
        for (const Sample &s : samples) top = std::max(top, s.alt);
        const Sample &a = samples.front(), &b = samples.back();
        std::printf("  first: %.5f %.5f %.0f ft, heading %.0f\n", a.lat, a.lon, a.alt, a.heading);
        std::printf("  last:  %.5f %.5f %.0f ft, heading %.0f\n", b.lat, b.lon, b.alt, b.heading);
        std::printf("  highest: %.0f ft\n", top);
    }
    std::cout << "\nLeft in " << out.string() << ": Recording_001.zrf, ZephraneRecorderLog.txt and screenshots\n";
    return samples.size() > 100 ? 0 : 1;
}
