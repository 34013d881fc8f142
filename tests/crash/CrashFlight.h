// The recording every crash case makes, flown the same way by the child that crashes and by
// the test that computes what it should have saved: the simulator is deterministic, so the
// same steps give the same samples byte for byte.
#pragma once

#include <filesystem>
#include <string>

#include "support/Files.h"
#include "support/RecorderDriver.h"
#include "support/RecorderInstall.h"
#include "xphost/SimulatedXPlane.h"

namespace zrcrash {

// A sample every flight loop at the host's 60 frames a second, and a log the test can read.
inline const char kCircuitIni[] = "[CONFIG]\nFRAMERATE = -1\n[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n";
constexpr int kSamplesPerSecond = 60;
inline const char kRecording[] = "Recording_001.zrf";

inline xphost::SimOptions onFolder(const std::filesystem::path &root) {
    xphost::SimOptions options;
    options.existingRoot = root;
    return options;
}

// The recorder installed and started on the folder, Run, Create File, Record, the circuit
// begun; false when a step could not be done. With `framesFlown`, the circuit is that many
// frames under way when Record is pressed: another flight, the same for the same value.
inline bool beginCircuit(xphost::SimulatedXPlane &sim, zrtest::RecorderDriver &pilot, int framesFlown = 0) {
    zrtest::createDataDirectory(sim);
    pilot.writeConfiguration(kCircuitIni);
    if (zrtest::installRecorder(sim).startResult != 1) return false;
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");   // as X-Plane does at start
    if (!pilot.run() || !pilot.createFile("Recording_001")) return false;
    if (framesFlown > 0) {
        sim.flight().start();
        sim.runFrames(framesFlown);
    }
    if (!pilot.press(" Record")) return false;
    if (framesFlown == 0) sim.flight().start();
    return true;
}

inline std::filesystem::path safetyNet(const xphost::SimulatedXPlane &sim, int slot = 1) {
    return zrtest::safetyNetFile(zrtest::dataDirectory(sim), slot);
}

inline std::uintmax_t sizeOr0(const std::filesystem::path &file) {
    std::error_code error;
    auto n = std::filesystem::file_size(file, error);
    return error ? 0 : n;
}

}  // namespace zrcrash
