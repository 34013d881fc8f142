// Random kills for as long as it is given: each round a child X-Plane flies the circuit and is
// killed at a random instant (during the flight, during its Stop or after it), sometimes the
// next start is killed too at a random instant of its recovery, and then a start on the same
// folder must find a valid recording that begins the circuit and loses at most the last
// second. Prints the rounds, the kills and the most samples a round lost; exits 1 on the first
// round that broke a promise, keeping its folder.
//
//   crash_soak <seconds> [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "CrashFlight.h"

using namespace zrcrash;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string childProgram() { return ZR_CRASH_CHILD; }

zrf::Recording FullCircuit() {
    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot(sim);
    if (beginCircuit(sim, pilot)) {
        sim.runFor(600.0);
        pilot.press(" Stop");
    }
    return zrtest::readRecording(zrtest::dataDirectory(sim) / kRecording);
}

// What a killed child had reached: the last sample count it printed, and whether its Stop ended.
struct Reached {
    int kept = -1;
    int stoppedWith = -1;
};

void Note(const std::string &line, Reached &reached) {
    if (line.rfind("kept ", 0) == 0) reached.kept = std::atoi(line.c_str() + 5);
    if (line.rfind("stopped ", 0) == 0) reached.stoppedWith = std::atoi(line.c_str() + 8);
}

// Reads the child's lines until it has kept `target` samples (or finished its Stop), lets it go
// on for `grace`, kills it, then reads what it printed before the kill.
Reached KillAfter(ChildProcess &child, int target, std::chrono::microseconds grace) {
    Reached reached;
    std::string line;
    while ((reached.kept < target && reached.stoppedWith < 0) && child.readLine(&line, 30.0)) Note(line, reached);
    std::this_thread::sleep_for(grace);
    child.kill();
    child.waitKilled();
    while (child.readLine(&line, 1.0)) Note(line, reached);
    return reached;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: crash_soak <seconds> [seed]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}());
    const zrf::Recording full = FullCircuit();
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    long rounds = 0, kills = 0, inRecovery = 0, afterStop = 0;
    int lostAtMost = 0;
    while (Clock::now() < end) {
        fs::path root = zrtest::makeTemporaryFolder("soaked-xplane");
        double stopAt = std::uniform_real_distribution<double>(0.5, 120.0)(random);
        Reached reached;
        {
            ChildProcess child(childProgram(), {root.string(), "report", std::to_string(stopAt)});
            if (!child.started()) {
                std::cerr << "the child did not start\n";
                return 1;
            }
            // Anywhere in the flight, a little past its Stop included, and anywhere in a frame.
            int target = std::uniform_int_distribution<int>(0, static_cast<int>(stopAt * kSamplesPerSecond) + 30)(random);
            reached = KillAfter(child, target, std::chrono::microseconds(random() % 3000));
            ++kills;
        }
        if (reached.stoppedWith >= 0) ++afterStop;
        if (random() % 3 == 0) {   // X-Plane dies again while it recovers
            ChildProcess child(childProgram(), {root.string(), "start"});
            double wait = std::uniform_real_distribution<double>(0.0, 0.01)(random);
            std::string line;
            bool started = child.readLine(&line, wait) && line == "started";
            if (!started) {
                child.kill();
                child.waitKilled();
                ++kills;
                ++inRecovery;
            }
        }
        xphost::SimulatedXPlane sim(onFolder(root));
        zrtest::installRecorder(sim);
        fs::path data = zrtest::dataDirectory(sim);
        zrf::Recording r = zrtest::readRecording(data / kRecording);
        int n = static_cast<int>(r.records.size());
        std::string broken;
        if (r.fileSize != 280u + 144u * r.records.size()) broken = "not a valid recording";
        else if (n > 0 && std::memcmp(&r.header, &full.header, sizeof r.header) != 0) broken = "another header";
        for (int i = 0; broken.empty() && i < n && i < static_cast<int>(full.records.size()); ++i)
            if (std::memcmp(&r.records[i], &full.records[i], sizeof r.records[i]) != 0) broken = "a sample not flown";
        int lost = (reached.stoppedWith >= 0 ? reached.stoppedWith : reached.kept) - n;
        if (broken.empty() && reached.stoppedWith >= 0 && n != reached.stoppedWith) broken = "a saved recording changed";
        if (broken.empty() && lost > kSamplesPerSecond + 1) broken = "more than a second lost";
        if (broken.empty() && n > reached.kept + 1 && reached.stoppedWith < 0) broken = "samples never kept";
        for (int slot = 1; broken.empty() && slot <= 8; ++slot)
            if (fs::exists(zrtest::safetyNetFile(data, slot))) broken = "a journal left after recovery";
        ++rounds;
        if (lost > lostAtMost) lostAtMost = lost;
        if (!broken.empty()) {
            std::cout << "round " << rounds << ": " << broken << " (kept " << reached.kept << ", stopped "
                      << reached.stoppedWith << ", recovered " << n << "); folder kept: " << root.string() << "\n";
            return 1;
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::cout << rounds << " rounds, " << kills << " kills (" << inRecovery << " during recovery, " << afterStop
              << " after a finished Stop), at most " << lostAtMost << " samples lost in a round\n";
    return 0;
}
