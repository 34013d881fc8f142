// The pieces both benchmarks share: a simulated X-Plane with the built recorder driven through
// its main window, and a reporter that keeps each benchmark's aggregates so main() can compare.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/RecorderDriver.h"
#include "support/RecorderInstall.h"
#include "xphost/SimulatedXPlane.h"

namespace zrbench {

// Every flight loop after the first 1 s tick samples, and airspeed 0 keeps every sample.
inline const char kEveryFrameIni[] = "[CONFIG]\nFRAMERATE = -1\n";

class RecorderSession {
public:
    explicit RecorderSession(const std::string &ini, double framesPerSecond = 60.0)
        : sim(AtFramesPerSecond(framesPerSecond)), pilot(sim) {
        zrtest::createDataDirectory(sim);
        pilot.writeConfiguration(ini);
        zrtest::installRecorder(sim);
        sim.datarefs().setFloat("sim/flightmodel/position/indicated_airspeed", 0.0f);
        ok_ = pilot.run();
    }
    bool ok() const { return ok_; }
    bool press(const std::string &button) { return ok_ = ok_ && pilot.press(button); }
    std::filesystem::path dataDirectory() const { return pilot.dataDirectory(); }

    // A new file and a run whose first sampling call has just happened.
    bool startRun(const std::string &name = "Recording_001") {
        ok_ = ok_ && pilot.createFile(name);
        press(" Record");
        sim.runFor(1.0);
        return ok_;
    }
    // Stop, then drop the file so the next Create File reuses its name and the disk stays clean.
    bool stopAndDiscard() {
        press(" Stop");
        removeRecordings();
        return ok_;
    }
    void removeRecordings() {
        for (auto &entry : std::filesystem::directory_iterator(dataDirectory()))
            if (entry.path().extension() == ".zrf") std::filesystem::remove(entry.path());
    }
    // Samples kept in this run, read off the main window's counter (it shows n - 1).
    long keptSamples() const { return pilot.keptSamples(); }

    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot;

private:
    static xphost::SimOptions AtFramesPerSecond(double framesPerSecond) {
        xphost::SimOptions options;
        options.framesPerSecond = framesPerSecond;
        return options;
    }
    bool ok_ = false;
};

// Someone else's files in every safety-net slot: each run after this goes without a net.
inline void TakeEverySafetyNetSlot(const std::filesystem::path &data) {
    for (int slot = 1; slot <= 8; ++slot)
        std::ofstream(zrtest::safetyNetFile(data, slot)) << "taken";
}

// The fastest repetition: on a shared machine the others' work only ever adds time.
inline void AddMinimum(benchmark::internal::Benchmark *b) {
    b->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
}

// Every benchmark here: fixed iterations a repetition (one for a cost paid once per act), its
// aggregates only, the fastest among them.
inline void Configure(benchmark::internal::Benchmark *b, benchmark::TimeUnit unit, int iterations, int repetitions) {
    b->Unit(unit)->UseRealTime()->Iterations(iterations)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    AddMinimum(b);
}
inline void OnceEachMillisecond(benchmark::internal::Benchmark *b) { Configure(b, benchmark::kMillisecond, 1, 9); }

// Keeps the aggregates of every repeated benchmark, in nanoseconds per iteration.
class AggregateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate)
                figures[{run.run_name.function_name, run.aggregate_name}] =
                    run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    // NaN when the benchmark did not run or was skipped.
    double get(const std::string &name, const std::string &aggregate) const {
        auto it = figures.find({name, aggregate});
        return it == figures.end() ? std::nan("") : it->second;
    }

private:
    static double ToNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }
    std::map<std::pair<std::string, std::string>, double> figures;
};

inline void RunBenchmarks(int argc, char **argv, AggregateReporter &reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// For the benchmarks that time each side by hand, alternating them within one run.
using Clock = std::chrono::steady_clock;
inline double MillisecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}
inline double Fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
inline double Slowest(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline const char *Verdict(bool met) { return met ? "met" : "NOT met"; }

// A job against its floor, the two sides alternating: medians of each side and of the pairs' ratios.
struct Paired {
    double job, floor, ratio;
    int pairs;
};

template <typename Job> double MillisecondsOf(Job &&job) {
    Clock::time_point begin = Clock::now();
    job();
    return MillisecondsSince(begin);
}

// `pairs` pairs, the order turned each time (job first, then floor first), after one of each unseen.
template <typename Job, typename Floor> Paired Alternate(Job &&job, Floor &&floor, int pairs = 9) {
    job(), floor();
    std::vector<double> jobs, floors, ratios;
    for (int k = 0; k < pairs; ++k) {
        double j, f;
        if (k % 2 == 0) j = MillisecondsOf(job), f = MillisecondsOf(floor);
        else f = MillisecondsOf(floor), j = MillisecondsOf(job);
        jobs.push_back(j), floors.push_back(f), ratios.push_back(j / f);
    }
    return {Median(jobs), Median(floors), Median(ratios), pairs};
}

}  // namespace zrbench
