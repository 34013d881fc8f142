// zrf logbook over 1,000 recordings (scripted circuits at 4 samples a second, 350 KB each)
// against reading the same files once, one after the other, as `cat` does: the logbook reads
// and analyses them on a pool of threads, one per core, so its goal is at most twice that.
// Both run on a warm page cache (the files were just written and read).
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Logbook.h"
#include "RecorderSession.h"
#include "ScriptedFlight.h"
#include "support/RecordingFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecordings = 1000;

fs::path Folder() {
    static fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / "zrf-bench-logbook";
        fs::remove_all(f);
        fs::create_directories(f);
        scripted::Pilot pilot = scripted::Fly(scripted::kApproaches[6]);   // a touch-and-go, then a full stop
        for (int i = 0; i < kRecordings; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "circuit_%04d.zrf", i);
            // A flight every 20 minutes, so no two are copies or parts of each other.
            double zulu = 3600.0 + (i % 60) * 1200.0;
            zrtest::writeRecording(f / name, zrtest::recorderHeader(zrtest::kCessnaPath, 4.0f),
                                   scripted::Sampled(pilot, 4, false, zulu));
        }
        return f;
    }();
    return folder;
}

std::vector<fs::path> Files() {
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(Folder())) files.push_back(entry.path());
    return files;
}

void Logbook(benchmark::State &state, unsigned threads) {
    zrf::LogbookOptions options;
    options.paths = {Folder().string()};
    options.format = zrf::LogbookFormat::Json;
    options.threads = threads;
    for (auto _ : state) benchmark::DoNotOptimize(zrf::WriteLogbook(options).size());
}
void BM_LogbookOnOneThread(benchmark::State &state) { Logbook(state, 1); }

void Slowly(benchmark::internal::Benchmark *b) { zrbench::Configure(b, benchmark::kMillisecond, 1, 5); }
BENCHMARK(BM_LogbookOnOneThread)->Apply(Slowly);

}  // namespace

int main(int argc, char **argv) {
    Folder();
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);
    auto ms = [&](const char *name) { return reporter.get(name, "min") / 1e6; };
    double one = ms("BM_LogbookOnOneThread");
    // The goal's two sides alternate, so a busy moment falls on both.
    std::vector<fs::path> files = Files();
    std::vector<char> buffer(1 << 16);
    auto readEveryFile = [&] {
        std::size_t total = 0;
        for (const fs::path &f : files) {
            std::FILE *in = std::fopen(f.string().c_str(), "rb");
            if (!in) continue;
            for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) total += got;
            std::fclose(in);
        }
        benchmark::DoNotOptimize(total);
    };
    zrf::LogbookOptions options;
    options.paths = {Folder().string()};
    options.format = zrf::LogbookFormat::Json;
    auto logbook = [&] { benchmark::DoNotOptimize(zrf::WriteLogbook(options).size()); };
    zrbench::Paired m = zrbench::Alternate(logbook, readEveryFile);
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("\nzrf logbook over %d recordings, ms, medians of %d alternating pairs\n", kRecordings, m.pairs);
    std::printf("  reading every file once, like cat          %9.1f\n", m.floor);
    std::printf("  logbook on %2u threads (one per core)       %9.1f   %5.2fx of reading\n", cores, m.job, m.ratio);
    std::printf("  logbook on 1 thread (information, fastest of 5) %4.1f   %5.2fx of reading\n", one, one / m.floor);
    std::printf("Goal: the logbook within 2x of reading the files: %s\n", zrbench::Verdict(m.ratio <= 2.0));
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
