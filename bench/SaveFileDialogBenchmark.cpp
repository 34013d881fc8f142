// The save-file dialog and its list box on a big data folder: opening the dialog against a bare
// listing of the same folder, drawing the list with 20,000 items against 20, and adding items
// one by one. Figures and goals are printed; nothing fails.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RecorderSession.h"
#include "xpsdk/XplmCore.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace {

constexpr int kListingLimit = 20000;
constexpr int kNameBuffer = 128000;

// A recorder session whose data folder holds `count` recordings, with the main window open.
std::unique_ptr<zrbench::RecorderSession> SessionWith(int count) {
    auto session = std::make_unique<zrbench::RecorderSession>("");
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "flight_%05d.zrf", i);
        std::FILE *f = std::fopen((session->dataDirectory() / name).string().c_str(), "wb");
        if (f) std::fclose(f);
    }
    return session;
}

std::string Folder(const zrbench::RecorderSession &session) { return session.dataDirectory().string(); }

// Every name of the folder read through the SDK with the dialog's buffers, page by page.
int ListBare(const std::string &folder, std::vector<char> &names, std::vector<char *> &index) {
    int first = 0, total = 0, seen = 0;
    do {
        int returned = 0;
        XPLMGetDirectoryContents(folder.c_str(), first, names.data(), kNameBuffer, index.data(), kListingLimit, &total,
                                 &returned);
        if (returned <= 0) break;
        seen += returned;
        first += returned;
    } while (first < total);
    return seen;
}

void BM_DirectoryContents(benchmark::State &state, int recordings) {
    auto session = SessionWith(recordings);
    std::vector<char> names(kNameBuffer);
    std::vector<char *> index(kListingLimit);
    const std::string folder = Folder(*session);
    for (auto _ : state) benchmark::DoNotOptimize(ListBare(folder, names, index));
}

// Create File: the old dialog destroyed, a new one built, the folder listed into the list box.
void BM_OpenDialog(benchmark::State &state, int recordings) {
    auto session = SessionWith(recordings);
    for (auto _ : state)
        if (!session->press(" Create File")) state.SkipWithError("no Create File button");
}

// One frame with the dialog open: every window drawn, the list box's visible rows among them.
void BM_DrawListBox(benchmark::State &state, int recordings) {
    auto session = SessionWith(recordings);
    if (!session->press(" Create File")) state.SkipWithError("no Create File button");
    for (auto _ : state) session->sim.drawFrame();
}

// The list box alone, in the test plug-in of list boxes: emptied, then `count` items added one
// by one through its descriptor and add command, as the dialog adds its recordings.
void BM_AddItems(benchmark::State &state, int count) {
    xphost::SimulatedXPlane sim;
    if (sim.load(ZR_LISTBOX_PROBE_BINARY, "ListBoxProbe").startResult != 1) state.SkipWithError("no probe plug-in");
    auto box = static_cast<XPWidgetID>(sim.widgetAt(100, 650));
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("flight_" + std::to_string(i) + ".zrf");
    for (auto _ : state) {
        XPSetWidgetProperty(box, 1903, 1);   // clear
        for (const std::string &text : texts) {
            XPSetWidgetDescriptor(box, text.c_str());
            XPSetWidgetProperty(box, 1901, 1);   // add
        }
    }
}

// One name per folder size, since the reporter keeps figures by name.
void Register(const char *name, void (*function)(benchmark::State &, int), int recordings, benchmark::TimeUnit unit) {
    benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, function, recordings);
    b->Unit(unit)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    zrbench::AddMinimum(b);
}

}  // namespace

int main(int argc, char **argv) {
    Register("BM_DirectoryContents/2000", BM_DirectoryContents, 2000, benchmark::kMillisecond);
    Register("BM_DirectoryContents/20000", BM_DirectoryContents, 20000, benchmark::kMillisecond);
    Register("BM_OpenDialog/2000", BM_OpenDialog, 2000, benchmark::kMillisecond);
    Register("BM_OpenDialog/20000", BM_OpenDialog, 20000, benchmark::kMillisecond);
    Register("BM_DrawListBox/20", BM_DrawListBox, 20, benchmark::kMicrosecond);
    Register("BM_DrawListBox/20000", BM_DrawListBox, 20000, benchmark::kMicrosecond);
    Register("BM_AddItems/2000", BM_AddItems, 2000, benchmark::kMillisecond);
    Register("BM_AddItems/20000", BM_AddItems, 20000, benchmark::kMillisecond);
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);
    auto ms = [&](const char *name) { return reporter.get(name, "min") / 1e6; };
    const double bare = ms("BM_DirectoryContents/20000"), open = ms("BM_OpenDialog/20000");
    const double bare2k = ms("BM_DirectoryContents/2000"), open2k = ms("BM_OpenDialog/2000");
    const double draw20 = ms("BM_DrawListBox/20") * 1e3, draw20k = ms("BM_DrawListBox/20000") * 1e3;
    const double add2k = ms("BM_AddItems/2000") * 1e3 / 2000, add20k = ms("BM_AddItems/20000") * 1e3 / 20000;
    std::printf("\nThe save-file dialog on a big data folder (fastest of the repetitions)\n");
    std::printf("  bare listing, 2,000 / 20,000 recordings, ms        %9.2f %9.2f\n", bare2k, bare);
    std::printf("  Create File, 2,000 / 20,000 recordings, ms         %9.2f %9.2f   ratio %.2f\n", open2k, open,
                open / bare);
    std::printf("  the dialog's own share at 20,000 (open - bare), ms           %9.2f\n", open - bare);
    std::printf("  one frame with the list of 20 / 20,000 items, us   %9.1f %9.1f   ratio %.2f\n", draw20, draw20k,
                draw20k / draw20);
    std::printf("  one item added, list of 2,000 / 20,000, us         %9.3f %9.3f   ratio %.2f\n", add2k, add20k,
                add20k / add2k);
    std::printf("Goal: opening within 2x of the bare listing: %s\n", zrbench::Verdict(open <= 2 * bare));
    std::printf("Goal: opening well under one 60 fps frame (16.7 ms): %s; the dialog's own share: %s\n",
                zrbench::Verdict(open < 1000.0 / 60), zrbench::Verdict(open - bare < 1000.0 / 60));
    std::printf("Goal: drawing 20,000 items costs what 20 do (within 1.5x): %s\n",
                zrbench::Verdict(draw20k <= 1.5 * draw20));
    std::printf("Goal: adding is linear, the per-item cost at 20,000 within 1.5x of 2,000's: %s\n",
                zrbench::Verdict(add20k <= 1.5 * add2k));
    return 0;
}
