// What AUTORECORD = 1 costs a recording frame: the recorder's flight-loop call, timed by the
// host, in a run of every frame with the setting off (Record pressed) and on (the run started
// by the rules, the aircraft airborne), in alternating rounds so both see the same moments of a
// shared machine. Prints figures and the goal; never fails.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "RecorderSession.h"

namespace {

using zrbench::RecorderSession;

constexpr int kRounds = 6;
constexpr int kFramesPerRound = 20000;   // well below the buffer's 250,000

// The recorder's calls, in nanoseconds, over a round of recording frames.
std::vector<double> RecordingCalls(bool autoRecord) {
    std::vector<double> ns;
    RecorderSession session(autoRecord ? "[CONFIG]\nFRAMERATE = -1\nAUTORECORD = 1\n" : zrbench::kEveryFrameIni);
    if (autoRecord) {
        session.sim.datarefs().setInt("sim/flightmodel/failures/onground_any", 0);
        session.sim.runFor(3.0);   // the rules start a run at a 1 s tick, sampling follows
    } else if (!session.startRun()) {
        return ns;
    }
    session.sim.runFrames(1000);
    session.sim.timeFlightLoopCalls(true);
    for (int frame = 0; frame < kFramesPerRound; ++frame) {
        session.sim.runFrames(1);
        ns.push_back(session.sim.flightLoopCalls().back().seconds * 1e9);
    }
    session.sim.timeFlightLoopCalls(false);
    if (session.keptSamples() < kFramesPerRound) ns.clear();   // not a recording run: no figure
    session.stopAndDiscard();
    return ns;
}

struct Figures {
    double median = 0, mean = 0, p99 = 0;
};

Figures FiguresOf(std::vector<double> ns) {
    Figures f;
    if (ns.empty()) return f;
    std::sort(ns.begin(), ns.end());
    f.median = ns[ns.size() / 2];
    f.p99 = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
    f.mean = std::accumulate(ns.begin(), ns.end(), 0.0) / static_cast<double>(ns.size());
    return f;
}

}  // namespace

int main() {
    std::vector<double> off, on;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> a = RecordingCalls(false), b = RecordingCalls(true);
        if (a.empty() || b.empty()) {
            std::printf("a session did not record every frame; no figures\n");
            return 0;
        }
        off.insert(off.end(), a.begin(), a.end());
        on.insert(on.end(), b.begin(), b.end());
    }
    const Figures f0 = FiguresOf(off), f1 = FiguresOf(on);
    std::printf("The recorder's flight-loop call in a recording frame, timed by the host, ns\n");
    std::printf("  %-22s %8s %8s %8s %8s\n", "", "median", "mean", "p99", "calls");
    std::printf("  %-22s %8.0f %8.0f %8.0f %8zu\n", "AUTORECORD = 0", f0.median, f0.mean, f0.p99, off.size());
    std::printf("  %-22s %8.0f %8.0f %8.0f %8zu\n", "AUTORECORD = 1", f1.median, f1.mean, f1.p99, on.size());
    const double extra = f1.median - f0.median;
    std::printf("Goal AUTORECORD adds under 100 ns to the median frame (%+.0f ns): %s\n", extra,
                zrbench::Verdict(extra < 100.0));
    return 0;
}
