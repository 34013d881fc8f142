// What Stop costs with a full buffer, through the simulated X-Plane with the real plug-in,
// against writing the same amount with fwrite + fclose into the same folder. Neither syncs:
// both land in the page cache, which is what X-Plane's user waits for.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RecorderSession.h"

using zrbench::RecorderSession;

namespace {

// One short of the capacity: the 250,000th sample would end the run by itself.
constexpr long kSamplesBeforeStop = 249999;
constexpr std::size_t kBaselineBytes = 36000280;   // header + 250,000 records

void StopFullBuffer(benchmark::State &state, bool netOff) {
    RecorderSession session(zrbench::kEveryFrameIni);
    if (netOff) zrbench::TakeEverySafetyNetSlot(session.dataDirectory());
    for (auto _ : state) {
        state.PauseTiming();
        session.startRun();
        long kept = session.keptSamples();
        if (session.ok() && kept < kSamplesBeforeStop) session.sim.runFrames(static_cast<int>(kSamplesBeforeStop - kept));
        if (!session.ok() || session.keptSamples() != kSamplesBeforeStop) {
            state.SkipWithError("the buffer did not fill to 249,999 samples");
            break;
        }
        state.ResumeTiming();
        session.press(" Stop");
        state.PauseTiming();
        std::error_code error;
        auto size = std::filesystem::file_size(session.dataDirectory() / "Recording_001.zrf", error);
        if (!session.ok() || error || size != 280 + 144 * static_cast<std::uintmax_t>(kSamplesBeforeStop)) {
            state.SkipWithError("Stop did not write the whole buffer");
            break;
        }
        session.removeRecordings();
        state.ResumeTiming();
    }
}

// Stop as the pilot has it: the file written and the run's safety net removed.
void BM_StopWritesFullBuffer(benchmark::State &state) { StopFullBuffer(state, false); }
void BM_StopWritesFullBufferNetOff(benchmark::State &state) { StopFullBuffer(state, true); }

std::filesystem::path BaselinePath(const xphost::SimulatedXPlane &sim) { return zrtest::dataDirectory(sim) / "baseline.bin"; }

void BM_BaselineFwrite(benchmark::State &state) {
    xphost::SimulatedXPlane sim;   // only for its data directory: the same folder as the recordings
    zrtest::createDataDirectory(sim);
    std::unique_ptr<char[]> bytes(new char[kBaselineBytes]());
    std::string path = BaselinePath(sim).string();
    for (auto _ : state) {
        state.PauseTiming();
        std::FILE *file = std::fopen(path.c_str(), "wb");
        if (!file) {
            state.SkipWithError("cannot open the baseline file");
            break;
        }
        state.ResumeTiming();
        bool ok = std::fwrite(bytes.get(), 1, kBaselineBytes, file) == kBaselineBytes;
        ok = std::fclose(file) == 0 && ok;
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError("the baseline write failed");
            break;
        }
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
}

void Configure(benchmark::internal::Benchmark *b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
    zrbench::AddMinimum(b);
}

BENCHMARK(BM_StopWritesFullBuffer)->Apply(Configure);
BENCHMARK(BM_StopWritesFullBufferNetOff)->Apply(Configure);
BENCHMARK(BM_BaselineFwrite)->Apply(Configure);

// dd with one block of the same size, process start included; for information only.
double DdMilliseconds() {
    xphost::SimulatedXPlane sim;
    zrtest::createDataDirectory(sim);
    std::string path = BaselinePath(sim).string();
    std::string command = "dd if=/dev/zero of='" + path + "' bs=" + std::to_string(kBaselineBytes) + " count=1 status=none";
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        auto begin = std::chrono::steady_clock::now();
        int result = std::system(command.c_str());
        auto end = std::chrono::steady_clock::now();
        std::filesystem::remove(path);
        if (result != 0) return std::nan("");
        times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);

    auto ms = [&](const char *name, const char *aggregate) { return reporter.get(name, aggregate) / 1e6; };
    double stop = ms("BM_StopWritesFullBuffer", "min"), stopMedian = ms("BM_StopWritesFullBuffer", "median");
    double fwrite = ms("BM_BaselineFwrite", "min"), fwriteMedian = ms("BM_BaselineFwrite", "median");
    double dd = DdMilliseconds();
    std::printf("\nStop with a full buffer, ms                     fastest    median\n");
    std::printf("  Stop, 249,999 records                        %9.2f %9.2f\n", stop, stopMedian);
    std::printf("  fwrite + fclose, %zu bytes               %9.2f %9.2f\n", kBaselineBytes, fwrite, fwriteMedian);
    std::printf("  ratio Stop / fwrite                          %9.2f %9.2f\n", stop / fwrite, stopMedian / fwriteMedian);
    double netOff = ms("BM_StopWritesFullBufferNetOff", "min"), netOffMedian = ms("BM_StopWritesFullBufferNetOff", "median");
    std::printf("Information:\n");
    std::printf("  Stop without a safety net to remove           %9.2f %9.2f\n", netOff, netOffMedian);
    std::printf("  dd bs=%zu count=1, process start included          %9.2f\n", kBaselineBytes, dd);
    std::printf("Goal within 1.2x of fwrite (fastest): %s\n", zrbench::Verdict(stop / fwrite <= 1.2));
    return 0;
}
