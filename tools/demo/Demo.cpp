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

#include "recording/RecordingReader.h"
#include "support/RecorderDriver.h"
#include "support/RecorderInstall.h"
#include "xphost/SimulatedXPlane.h"

namespace fs = std::filesystem;

namespace {

bool Press(zrtest::RecorderDriver &pilot, const std::string &button) {
    bool ok = pilot.press(button);
    std::cout << "  press \"" << button << "\"" << (ok ? "" : "  (not on screen!)") << "\n";
    return ok;
}

void Shot(xphost::SimulatedXPlane &sim, const fs::path &out, const char *name) {
    fs::path png = out / name;
    if (sim.screenshot(png)) std::cout << "  screenshot " << png.string() << "\n";
}

}  // namespace

int main(int argc, char **argv) {
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("build/demo");
    fs::create_directories(out);

    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot(sim);
    zrtest::createDataDirectory(sim);
    pilot.writeConfiguration("; recorder settings\n[CONFIG]\nFRAMERATE = 10\n[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n");
    xphost::PluginInfo info = zrtest::installRecorder(sim);
    std::cout << "X-Plane loaded " << info.name << " (" << info.signature << "): " << info.description << "\n";
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    sim.runFor(1.0);

    std::cout << "\nThe pilot opens Plugins > Zephrane Recorder > Run\n";
    pilot.run();
    Shot(sim, out, "main-window.png");

    std::cout << "\nBatch Change without a list file, then Record without a data file\n";
    Press(pilot, " Batch Change Aircraft Names");
    Press(pilot, " OK");
    sim.runFor(1.0);
    Press(pilot, " Record");
    Shot(sim, out, "message-dialog.png");
    Press(pilot, " OK");
    sim.runFor(1.0);

    std::cout << "\nCreate File, Display Data, Record, and fly the circuit\n";
    Press(pilot, " Create File");
    Press(pilot, " Display Data");
    Press(pilot, " Record");
    sim.flight().start();
    double flown = 0;
    while (!sim.flight().finished() && flown < 1200) {
        sim.runFor(1.0);
        flown += 1.0;
        if (flown == 150) Shot(sim, out, "data-display.png");
    }
    Press(pilot, " Stop");
    std::cout << "  flew " << flown << " s of simulated time\n";
    Shot(sim, out, "after-stop.png");
    sim.unload();
    if (!sim.leftoversAtStop().empty()) {
        std::cerr << "XPluginStop left behind:\n" << sim.leftoversAtStop().describe();
        return 1;
    }

    fs::path recording = pilot.dataDirectory() / "Recording_001.zrf";
    fs::copy_file(recording, out / "Recording_001.zrf", fs::copy_options::overwrite_existing);
    fs::copy_file(pilot.dataDirectory() / "ZephraneRecorderLog.txt", out / "ZephraneRecorderLog.txt",
                  fs::copy_options::overwrite_existing);

    zrf::Recording r = zrf::ReadRecordingFile(recording).recording;
    const std::vector<ZPR_DataPoint> &samples = r.records;
    std::cout << "\nRecording_001.zrf: " << r.fileSize << " bytes, " << samples.size() << " samples at "
              << r.header.RecordedFPS << " per second\n  aircraft: " << r.aircraftPath() << "\n";
    if (!samples.empty()) {
        double top = 0;
        for (const ZPR_DataPoint &s : samples) top = std::max(top, s.Altitude);
        const ZPR_DataPoint &a = samples.front(), &b = samples.back();
        std::printf("  first: %.5f %.5f %.0f ft, heading %.0f\n", a.Latitude, a.Longitude, a.Altitude, a.Heading);
        std::printf("  last:  %.5f %.5f %.0f ft, heading %.0f\n", b.Latitude, b.Longitude, b.Altitude, b.Heading);
        std::printf("  highest: %.0f ft\n", top);
    }
    std::cout << "\nLeft in " << out.string() << ": Recording_001.zrf, ZephraneRecorderLog.txt and screenshots\n";
    return samples.size() > 100 ? 0 : 1;
}
