// What Stop costs with a full buffer, through the simulated X-Plane with the real plug-in,
// against the bare price of what it must do: replace a recording safely, that is write the
// same amount into a new file beside it, hand it to the disk (fsync) and rename it over the
// old one. Stop syncs because a recording it replaces must survive a power cut until the new
// one is on the disk. Plain fwrite + fclose into the page cache is shown for information.
// Measured with every file kept, as a pilot keeps recordings (the page cache fills), and with
// each deleted before the next, which hands its pages straight back.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

#include "RecorderSession.h"

using zrbench::RecorderSession;

namespace {

// One short of the capacity: the 250,000th sample would end the run by itself.
constexpr long kSamplesBeforeStop = 249999;
constexpr std::size_t kBaselineBytes = 36000280;   // header + 250,000 records

std::string NumberedName(const char *stem, int n, const char *extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d%s", stem, n, extension);
    return name;
}

void StopFullBuffer(benchmark::State &state, bool netOff, bool keep) {
    RecorderSession session(zrbench::kEveryFrameIni);
    if (netOff) zrbench::TakeEverySafetyNetSlot(session.dataDirectory());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string name = NumberedName("Recording", keep ? ++run : 1, "");
        session.startRun(name);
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
        auto size = std::filesystem::file_size(session.dataDirectory() / (name + ".zrf"), error);
        if (!session.ok() || error || size != 280 + 144 * static_cast<std::uintmax_t>(kSamplesBeforeStop)) {
            state.SkipWithError("Stop did not write the whole buffer");
            break;
        }
        if (!keep) session.removeRecordings();
        state.ResumeTiming();
    }
    session.removeRecordings();
}

// Stop as the pilot has it: the file written and the run's safety net removed.
void BM_StopKept(benchmark::State &state) { StopFullBuffer(state, false, true); }
void BM_StopDeleted(benchmark::State &state) { StopFullBuffer(state, false, false); }
void BM_StopKeptNetOff(benchmark::State &state) { StopFullBuffer(state, true, true); }

std::filesystem::path BaselinePath(const xphost::SimulatedXPlane &sim) { return zrtest::dataDirectory(sim) / "baseline.bin"; }

void BaselineFwrite(benchmark::State &state, bool keep) {
    xphost::SimulatedXPlane sim;   // only for its data directory: the same folder as the recordings
    zrtest::createDataDirectory(sim);
    std::unique_ptr<char[]> bytes(new char[kBaselineBytes]());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = (zrtest::dataDirectory(sim) / NumberedName("baseline", keep ? ++run : 1, ".bin")).string();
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
        if (!keep) std::filesystem::remove(path);
        state.ResumeTiming();
    }
    for (int n = 1; n <= run; ++n) std::filesystem::remove(zrtest::dataDirectory(sim) / NumberedName("baseline", n, ".bin"));
}
void BM_BaselineFwriteKept(benchmark::State &state) { BaselineFwrite(state, true); }

// The same bytes into a new file, synced, then renamed over an empty file of a new name, as
// Stop does to the file Create File made; every file kept.
void BaselineSafeReplace(benchmark::State &state) {
    xphost::SimulatedXPlane sim;
    zrtest::createDataDirectory(sim);
    const std::filesystem::path folder = zrtest::dataDirectory(sim);
    std::unique_ptr<char[]> bytes(new char[kBaselineBytes]());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++run;
        const std::string copy = (folder / "copy.tmp").string();
        const std::string target = (folder / NumberedName("baseline", run, ".bin")).string();
        if (std::FILE *empty = std::fopen(target.c_str(), "wb")) std::fclose(empty);
        state.ResumeTiming();
        std::FILE *file = std::fopen(copy.c_str(), "wb");
        bool ok = file && std::fwrite(bytes.get(), 1, kBaselineBytes, file) == kBaselineBytes;
        ok = file && std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
        ok = file && std::fclose(file) == 0 && ok;
        ok = ok && std::rename(copy.c_str(), target.c_str()) == 0;
        if (!ok) {
            state.SkipWithError("the safe replace failed");
            break;
        }
    }
    for (int n = 1; n <= run; ++n) std::filesystem::remove(folder / NumberedName("baseline", n, ".bin"));
}
void BM_BaselineSafeReplaceKept(benchmark::State &state) { BaselineSafeReplace(state); }
void BM_BaselineFwriteDeleted(benchmark::State &state) { BaselineFwrite(state, false); }

BENCHMARK(BM_StopKept)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_BaselineFwriteKept)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_BaselineSafeReplaceKept)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_StopDeleted)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_BaselineFwriteDeleted)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_StopKeptNetOff)->Apply(zrbench::OnceEachMillisecond);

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
    auto row = [&](const char *what, const char *name) {
        std::printf("  %-44s %9.2f %9.2f\n", what, ms(name, "min"), ms(name, "median"));
    };
    auto ratio = [&](const char *what, const char *stop, const char *fwrite) {
        std::printf("  %-44s %9.2f %9.2f\n", what, ms(stop, "min") / ms(fwrite, "min"),
                    ms(stop, "median") / ms(fwrite, "median"));
    };
    double dd = DdMilliseconds();
    std::printf("\nStop with a full buffer (249,999 records), ms         fastest    median\n");
    row("Stop, recordings kept", "BM_StopKept");
    row("safe replace (write, fsync, rename), kept", "BM_BaselineSafeReplaceKept");
    ratio("ratio Stop / safe replace, kept", "BM_StopKept", "BM_BaselineSafeReplaceKept");
    std::printf("Information:\n");
    row("fwrite + fclose, files kept (no sync)", "BM_BaselineFwriteKept");
    ratio("ratio Stop / fwrite, kept", "BM_StopKept", "BM_BaselineFwriteKept");
    row("Stop, each recording deleted before the next", "BM_StopDeleted");
    row("fwrite + fclose, each file deleted", "BM_BaselineFwriteDeleted");
    ratio("ratio Stop / fwrite, deleted", "BM_StopDeleted", "BM_BaselineFwriteDeleted");
    row("Stop kept, without a safety net to remove", "BM_StopKeptNetOff");
    std::printf("  dd bs=%zu count=1, process start included    %9.2f\n", kBaselineBytes, dd);
    std::printf("Goal kept: Stop within 1.2x of a safe replace (fastest): %s\n",
                zrbench::Verdict(ms("BM_StopKept", "min") / ms("BM_BaselineSafeReplaceKept", "min") <= 1.2));
    return 0;
}
