// What Stop costs with a full buffer, through the simulated X-Plane with the real plug-in,
// against the bare price of what it must do: replace a recording safely, that is write the
// same bytes into a new file beside it, hand it to the disk (fsync) and rename it over the old
// one. Stop syncs because a recording it replaces must survive a power cut until the new one is
// on the disk.
//
// Nine rounds, each one Stop and one safe replace, the side that goes first alternating, every
// file kept (as a pilot keeps recordings). Run twice: with the page cache as it is, and, where
// this process may (root on Linux), with the page cache emptied before each side, so every
// write must make the cache grow again. A Stop that stalls on a cold cache shows as a spread
// between its fastest and its slowest.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "RecorderSession.h"

using zrbench::Clock;
using zrbench::Fastest;
using zrbench::Median;
using zrbench::MillisecondsSince;
using zrbench::RecorderSession;
using zrbench::Slowest;

namespace {

// One short of the capacity: the 250,000th sample would end the run by itself.
constexpr long kSamplesBeforeStop = 249999;
constexpr std::size_t kRecordingBytes = 280 + 144 * static_cast<std::size_t>(kSamplesBeforeStop);
constexpr int kRounds = 9;

std::string NumberedName(const char *stem, int n, const char *extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d%s", stem, n, extension);
    return name;
}

// Writes back what is dirty and empties the page cache; false where this process may not.
bool EmptyPageCache() {
    sync();
    std::FILE *control = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (!control) return false;
    bool ok = std::fputs("1", control) >= 0;
    ok = std::fclose(control) == 0 && ok;
    return ok;
}

// Stop with a full buffer into a new recording; NaN when it did not write the whole buffer.
double TimedStop(RecorderSession &session, int round, bool cold) {
    const std::string name = NumberedName("Recording", round, "");
    session.startRun(name);
    const long kept = session.keptSamples();
    if (session.ok() && kept < kSamplesBeforeStop) session.sim.runFrames(static_cast<int>(kSamplesBeforeStop - kept));
    if (!session.ok() || session.keptSamples() != kSamplesBeforeStop) return std::nan("");
    if (cold) EmptyPageCache();
    const Clock::time_point begin = Clock::now();
    session.press(" Stop");
    const double ms = MillisecondsSince(begin);
    std::error_code error;
    const auto size = std::filesystem::file_size(session.dataDirectory() / (name + ".zrf"), error);
    return session.ok() && !error && size == kRecordingBytes ? ms : std::nan("");
}

// The same bytes into a new file, synced, then renamed over an empty file of a new name, as Stop
// does to the file Create File made; NaN when a step failed.
double TimedSafeReplace(const std::filesystem::path &folder, const char *bytes, int round, bool cold) {
    const std::string copy = (folder / "copy.tmp").string();
    const std::string target = (folder / NumberedName("baseline", round, ".bin")).string();
    if (std::FILE *empty = std::fopen(target.c_str(), "wb")) std::fclose(empty);
    if (cold) EmptyPageCache();
    const Clock::time_point begin = Clock::now();
    std::FILE *file = std::fopen(copy.c_str(), "wb");
    bool ok = file && std::fwrite(bytes, 1, kRecordingBytes, file) == kRecordingBytes;
    ok = file && std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
    ok = file && std::fclose(file) == 0 && ok;
    ok = ok && std::rename(copy.c_str(), target.c_str()) == 0;
    const double ms = MillisecondsSince(begin);
    return ok ? ms : std::nan("");
}

struct Figures {
    std::vector<double> stop, replace;
    bool ok = true;
};

Figures MeasureRounds(bool cold) {
    RecorderSession session(zrbench::kEveryFrameIni);
    const std::filesystem::path folder = session.dataDirectory();
    std::unique_ptr<char[]> bytes(new char[kRecordingBytes]());
    Figures figures;
    for (int round = 1; round <= kRounds && figures.ok; ++round) {
        double stop = 0, replace = 0;
        if (round % 2 == 1) {
            stop = TimedStop(session, round, cold);
            replace = TimedSafeReplace(folder, bytes.get(), round, cold);
        } else {
            replace = TimedSafeReplace(folder, bytes.get(), round, cold);
            stop = TimedStop(session, round, cold);
        }
        figures.ok = !std::isnan(stop) && !std::isnan(replace);
        figures.stop.push_back(stop);
        figures.replace.push_back(replace);
    }
    session.removeRecordings();
    for (int round = 1; round <= kRounds; ++round) std::filesystem::remove(folder / NumberedName("baseline", round, ".bin"));
    return figures;
}

void PrintRow(const char *what, const std::vector<double> &v) {
    std::printf("  %-40s %9.2f %9.2f %9.2f\n", what, Fastest(v), Median(v), Slowest(v));
}

// Prints one condition's figures; the verdict of its spread goal.
bool PrintCondition(const char *title, const Figures &f) {
    std::printf("%s\n", title);
    PrintRow("Stop", f.stop);
    PrintRow("safe replace (write, fsync, rename)", f.replace);
    std::printf("  %-40s %9.2f %9.2f\n", "ratio Stop / safe replace", Fastest(f.stop) / Fastest(f.replace),
                Median(f.stop) / Median(f.replace));
    const double spread = Slowest(f.stop) / Fastest(f.stop);
    std::printf("  Goal: the slowest of %zu Stops within 1.3x of the fastest: %s (%.2fx: %.2f / %.2f ms)\n",
                f.stop.size(), zrbench::Verdict(spread <= 1.3), spread, Slowest(f.stop), Fastest(f.stop));
    return spread <= 1.3;
}

}  // namespace

int main() {
    const bool mayEmptyCache = EmptyPageCache();
    const Figures warm = MeasureRounds(false);
    const Figures cold = mayEmptyCache ? MeasureRounds(true) : Figures{};
    if (!warm.ok || (mayEmptyCache && !cold.ok)) {
        std::printf("Stop did not write the whole buffer, or a safe replace failed: no figures\n");
        return 1;
    }
    std::printf("\nStop with a full buffer (249,999 records, %zu bytes), ms: %d rounds of one Stop and one\n"
                "safe replace each, the side that goes first alternating; slowest is the largest of %d\n",
                kRecordingBytes, kRounds, kRounds);
    std::printf("  %-40s %9s %9s %9s\n", "", "fastest", "median", "slowest");
    PrintCondition("The page cache as it is:", warm);
    if (mayEmptyCache) {
        PrintCondition("The page cache emptied before each side (cold):", cold);
        std::vector<double> every = warm.stop;
        every.insert(every.end(), cold.stop.begin(), cold.stop.end());
        const double spread = Slowest(every) / Fastest(every);
        std::printf("Goal: the slowest of all %zu Stops, warm and cold, within 1.3x of the fastest: %s (%.2fx)\n",
                    every.size(), zrbench::Verdict(spread <= 1.3), spread);
    } else {
        std::printf("The page cache could not be emptied (/proc/sys/vm/drop_caches is root's): cold not measured\n");
    }
    const double ratio = Median(warm.stop) / Median(warm.replace);
    std::printf("Goal: Stop within 1.2x of a safe replace (medians, as it is): %s (%.2fx)\n",
                zrbench::Verdict(ratio <= 1.2), ratio);
    return 0;
}
