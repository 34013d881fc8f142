// What Batch Change Aircraft Names costs for 100 recordings of 10,000 records each, through
// the simulated X-Plane with the real plug-in, against the floor of any safe rewrite: each file
// read whole, written whole to a temporary file, synced to the disk and renamed over the
// original, in the same folder and the same run; a plain copy (no sync) for information. The
// sync is part of the floor: a recording is replaced only by a copy whose content is on the
// disk, or a power cut could leave the new name without its bytes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RecorderSession.h"

using zrbench::RecorderSession;

namespace {

constexpr int kRecordings = 100;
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

void BM_BatchRename100Recordings(benchmark::State &state) {
    RecorderSession session("");
    LayRecordings(session.dataDirectory());
    for (auto _ : state) {
        session.press(" Batch Change Aircraft Names");
        state.PauseTiming();
        bool done = session.ok() && session.pilot.messageShown("Batch Change Operation Completed.") &&
                    EveryRecordingRenamed(session.dataDirectory());
        session.press(" OK");   // the message goes with the next flight loop, off the button
        session.sim.runFor(1.0);
        if (!done || !session.ok()) {
            state.SkipWithError("the batch did not rewrite every recording");
            break;
        }
        state.ResumeTiming();
    }
}

// Each recording read and written out again, bare; with `replace`, written to a temporary file
// that is synced and then renamed over the original, as any safe rewrite of a file must.
void CopySameFiles(benchmark::State &state, bool replace) {
    RecorderSession session("");   // only for its data folder: the same disk as the rename
    LayRecordings(session.dataDirectory());
    std::unique_ptr<char[]> buffer(new char[kRecordingBytes]);
    std::vector<std::string> from, to;
    for (int n = 0; n < kRecordings; ++n) {
        from.push_back((session.dataDirectory() / RecordingName(n)).string());
        to.push_back(from.back() + (replace ? ".tmp" : ".copy"));
    }
    for (auto _ : state) {
        bool ok = true;
        for (int n = 0; n < kRecordings && ok; ++n) {
            std::FILE *in = std::fopen(from[n].c_str(), "rb");
            ok = in && std::fread(buffer.get(), 1, kRecordingBytes, in) == kRecordingBytes;
            if (in) std::fclose(in);
            std::FILE *out = ok ? std::fopen(to[n].c_str(), "wb") : nullptr;
            ok = out && std::fwrite(buffer.get(), 1, kRecordingBytes, out) == kRecordingBytes;
            if (replace) ok = ok && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
            if (out) ok = std::fclose(out) == 0 && ok;
            std::error_code error;
            if (ok && replace) std::filesystem::rename(to[n], from[n], error);
            ok = ok && !error;
        }
        if (!ok) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
}

void BM_CopySameFiles(benchmark::State &state) { CopySameFiles(state, false); }
void BM_SafeReplaceSameFiles(benchmark::State &state) { CopySameFiles(state, true); }

BENCHMARK(BM_BatchRename100Recordings)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_CopySameFiles)->Apply(zrbench::OnceEachMillisecond);
BENCHMARK(BM_SafeReplaceSameFiles)->Apply(zrbench::OnceEachMillisecond);

}  // namespace

int main(int argc, char **argv) {
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);

    auto ms = [&](const char *name, const char *aggregate) { return reporter.get(name, aggregate) / 1e6; };
    double rename = ms("BM_BatchRename100Recordings", "min"), renameMedian = ms("BM_BatchRename100Recordings", "median");
    double copy = ms("BM_CopySameFiles", "min"), copyMedian = ms("BM_CopySameFiles", "median");
    double replace = ms("BM_SafeReplaceSameFiles", "min"), replaceMedian = ms("BM_SafeReplaceSameFiles", "median");
    std::printf("\n100 recordings of 10,000 records (%zu bytes each), ms   fastest    median\n", kRecordingBytes);
    std::printf("  Batch Change Aircraft Names                          %9.2f %9.2f\n", rename, renameMedian);
    std::printf("  safe replace: a synced temporary, renamed over       %9.2f %9.2f\n", replace, replaceMedian);
    std::printf("  ratio rename / safe replace                          %9.2f %9.2f\n", rename / replace,
                renameMedian / replaceMedian);
    std::printf("Information:\n");
    std::printf("  plain copy: fread + fwrite of the same files         %9.2f %9.2f\n", copy, copyMedian);
    std::printf("  ratio rename / plain copy                            %9.2f %9.2f\n", rename / copy,
                renameMedian / copyMedian);
    std::printf("Goal within 1.1x of the safe replace (fastest): %s\n", zrbench::Verdict(rename / replace <= 1.1));
    return 0;
}
