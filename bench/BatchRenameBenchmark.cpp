// What Batch Change Aircraft Names costs for 100 recordings of 10,000 records each, through
// the simulated X-Plane with the real plug-in, against the floor of any safe rewrite: each file
// read whole, written whole to a temporary file, synced to the disk and renamed over the
// original, in the same folder and the same run; a plain copy (no sync) for information. The
// sync is part of the floor: a recording is replaced only by a copy whose content is on the
// disk, or a power cut could leave the new name without its bytes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RecorderSession.h"

using zrbench::Clock;
using zrbench::Fastest;
using zrbench::Median;
using zrbench::MillisecondsSince;
using zrbench::RecorderSession;
using zrbench::Slowest;

namespace {

constexpr int kRecordings = 100;
constexpr int kRounds = 9;
constexpr std::size_t kRecordingBytes = 280 + 144 * 10000;

std::string RecordingName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "Batch_%03d.zrf", n);
    return name;
}

// Recordings of patterned bytes behind a header that says what they are (the batch rewrites
// nothing else), and the list that names every one of them.
void LayRecordings(const std::filesystem::path &folder) {
    std::string bytes(kRecordingBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const int32_t versionAndType[] = {3, 1};
    std::memcpy(&bytes[8], versionAndType, sizeof versionAndType);
    std::string list;
    for (int n = 0; n < kRecordings; ++n) {
        std::ofstream(folder / RecordingName(n), std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
        list += RecordingName(n) + "\nAircraft/Laminar Research/Baron B58/Baron_58.acf\n";
    }
    std::ofstream(folder / "BatchAircraftNameChangeList.txt", std::ios::binary) << list;
}

// Every recording its old size and naming the new aircraft.
bool EveryRecordingRenamed(const std::filesystem::path &folder) {
    for (int n = 0; n < kRecordings; ++n) {
        std::error_code error;
        if (std::filesystem::file_size(folder / RecordingName(n), error) != kRecordingBytes || error) return false;
        char path[9] = {};
        std::ifstream in(folder / RecordingName(n), std::ios::binary);
        if (!in.seekg(24).read(path, 8) || std::string(path) != "Aircraft") return false;
    }
    return true;
}

// The batch over every recording; NaN when it did not rewrite each one.
double TimedBatch(RecorderSession &session) {
    const Clock::time_point begin = Clock::now();
    session.press(" Batch Change Aircraft Names");
    const double ms = MillisecondsSince(begin);
    const bool done = session.ok() && session.pilot.messageShown("Batch Change Operation Completed.") &&
                      EveryRecordingRenamed(session.dataDirectory());
    session.press(" OK");   // the message goes with the next flight loop, off the button
    session.sim.runFor(1.0);
    return done && session.ok() ? ms : std::nan("");
}

// Each recording read and written out again, bare; with `replace`, written to a temporary file
// that is synced and then renamed over the original, as any safe rewrite of a file must. The
// very files the batch rewrites, so both sides meet the same folder and the same disk.
double TimedCopy(const std::filesystem::path &folder, bool replace) {
    std::unique_ptr<char[]> buffer(new char[kRecordingBytes]);
    const Clock::time_point begin = Clock::now();
    bool ok = true;
    for (int n = 0; n < kRecordings && ok; ++n) {
        const std::string from = (folder / RecordingName(n)).string(), to = from + (replace ? ".tmp" : ".copy");
        std::FILE *in = std::fopen(from.c_str(), "rb");
        ok = in && std::fread(buffer.get(), 1, kRecordingBytes, in) == kRecordingBytes;
        if (in) std::fclose(in);
        std::FILE *out = ok ? std::fopen(to.c_str(), "wb") : nullptr;
        ok = out && std::fwrite(buffer.get(), 1, kRecordingBytes, out) == kRecordingBytes;
        if (replace) ok = ok && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        if (out) ok = std::fclose(out) == 0 && ok;
        ok = ok && (!replace || std::rename(to.c_str(), from.c_str()) == 0);
    }
    return ok ? MillisecondsSince(begin) : std::nan("");
}

void RemoveCopies(const std::filesystem::path &folder) {
    for (int n = 0; n < kRecordings; ++n) std::filesystem::remove(folder / (RecordingName(n) + ".copy"));
}

struct Figures {
    std::vector<double> batch, replace, copy, ratio;   // ratio: the batch over the replace of its own round
};

void PrintRow(const char *what, const std::vector<double> &v) {
    std::printf("  %-44s %9.2f %9.2f %9.2f\n", what, Fastest(v), Median(v), Slowest(v));
}

}  // namespace

int main() {
    RecorderSession session("");
    const std::filesystem::path folder = session.dataDirectory();
    LayRecordings(folder);
    // Each side starts with nothing of an earlier one's left to write back: the page cache's
    // writeback of a side before (the plain copy writes 144 MB it never syncs) would otherwise
    // land in the next side's syncs and make it look dearer than it is.
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        double batch = 0, replace = 0;
        sync();
        if (round % 2 == 0) {
            batch = TimedBatch(session);
            sync();
            replace = TimedCopy(folder, true);
        } else {
            replace = TimedCopy(folder, true);
            sync();
            batch = TimedBatch(session);
        }
        sync();
        const double copy = TimedCopy(folder, false);
        RemoveCopies(folder);
        if (std::isnan(batch) || std::isnan(replace) || std::isnan(copy)) {
            std::printf("the batch did not rewrite every recording, or a copy failed: no figures\n");
            return 1;
        }
        f.batch.push_back(batch);
        f.replace.push_back(replace);
        f.copy.push_back(copy);
        f.ratio.push_back(batch / replace);
    }

    std::printf("\n%d recordings of 10,000 records (%zu bytes each), ms: %d rounds of the batch and a safe\n"
                "replace of the same files, the side that goes first alternating, the disk synced before each;\n"
                "slowest is the largest of the %d\n",
                kRecordings, kRecordingBytes, kRounds, kRounds);
    std::printf("  %-44s %9s %9s %9s\n", "", "fastest", "median", "slowest");
    PrintRow("Batch Change Aircraft Names", f.batch);
    PrintRow("safe replace: a synced temporary, renamed over", f.replace);
    PrintRow("ratio batch / safe replace, round by round", f.ratio);
    std::printf("  the batch per recording, median                  %9.2f (the safe replace %.2f)\n",
                Median(f.batch) / kRecordings, Median(f.replace) / kRecordings);
    std::printf("Information:\n");
    PrintRow("plain copy: fread + fwrite, no sync", f.copy);
    std::printf("  the syncs' share of a safe replace, median       %8.0f%%\n",
                100.0 * (1.0 - Median(f.copy) / Median(f.replace)));
    const double ratio = Median(f.ratio);
    std::printf("Goal: the batch within 1.1x of the safe replace (median of %d rounds' ratios): %s (%.2fx; slowest "
                "round %.2fx)\n",
                kRounds, zrbench::Verdict(ratio <= 1.1), ratio, Slowest(f.ratio));
    return 0;
}
