// The save-file dialog and its list box on a big data folder: opening the dialog, with the log
// off and on, against one bare listing call of the same folder; drawing the list with 20,000
// items against 20, and adding items one by one. Figures and goals are printed; nothing fails.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RecorderSession.h"
#include "xpsdk/XplmCore.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace {

constexpr char kLogOnIni[] = "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 1\n";

// A recorder session whose data folder holds `count` recordings, with the main window open.
std::unique_ptr<zrbench::RecorderSession> SessionWith(int count, const char *ini = "") {
    auto session = std::make_unique<zrbench::RecorderSession>(ini);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "flight_%05d.zrf", i);
        std::FILE *f = std::fopen((session->dataDirectory() / name).string().c_str(), "wb");
        if (f) std::fclose(f);
    }
    return session;
}

std::string Folder(const zrbench::RecorderSession &session) { return session.dataDirectory().string(); }

// Every name of the folder in one call of the SDK, its buffers sized for the whole folder.
int ListBare(const std::string &folder, std::vector<char> &names, std::vector<char *> &index) {
    int total = 0, returned = 0;
    XPLMGetDirectoryContents(folder.c_str(), 0, names.data(), static_cast<int>(names.size()), index.data(),
                             static_cast<int>(index.size()), &total, &returned);
    return returned;
}

void BM_DirectoryContents(benchmark::State &state, int recordings) {
    auto session = SessionWith(recordings);
    std::vector<char> names(static_cast<std::size_t>(recordings + 100) * 256);
    std::vector<char *> index(static_cast<std::size_t>(recordings + 100));
    const std::string folder = Folder(*session);
    for (auto _ : state)
        if (ListBare(folder, names, index) < recordings) state.SkipWithError("the folder was not listed whole");
}

// Create File: the old dialog destroyed, a new one built, the folder listed into the list box.
void OpenDialog(benchmark::State &state, int recordings, const char *ini) {
    auto session = SessionWith(recordings, ini);
    for (auto _ : state)
        if (!session->press(" Create File")) state.SkipWithError("no Create File button");
}
void BM_OpenDialog(benchmark::State &state, int recordings) { OpenDialog(state, recordings, ""); }
// Every listed name logged, as with LOGFILE = 1.
void BM_OpenDialogLogged(benchmark::State &state, int recordings) { OpenDialog(state, recordings, kLogOnIni); }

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
void Register(const std::string &name, void (*function)(benchmark::State &, int), int recordings, benchmark::TimeUnit unit) {
    benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name.c_str(), function, recordings);
    b->Unit(unit)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    zrbench::AddMinimum(b);
}

}  // namespace

int main(int argc, char **argv) {
    const int folders[] = {1000, 20000, 50000};
    for (int n : folders) {
        const std::string size = std::to_string(n);
        Register(("BM_DirectoryContents/" + size).c_str(), BM_DirectoryContents, n, benchmark::kMillisecond);
        Register(("BM_OpenDialog/" + size).c_str(), BM_OpenDialog, n, benchmark::kMillisecond);
        Register(("BM_OpenDialogLogged/" + size).c_str(), BM_OpenDialogLogged, n, benchmark::kMillisecond);
    }
    Register("BM_DrawListBox/20", BM_DrawListBox, 20, benchmark::kMicrosecond);
    Register("BM_DrawListBox/20000", BM_DrawListBox, 20000, benchmark::kMicrosecond);
    Register("BM_AddItems/2000", BM_AddItems, 2000, benchmark::kMillisecond);
    Register("BM_AddItems/20000", BM_AddItems, 20000, benchmark::kMillisecond);
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);
    auto ms = [&](const std::string &name, int n) { return reporter.get(name + "/" + std::to_string(n), "min") / 1e6; };
    std::printf("\nThe save-file dialog on a big data folder (fastest of the repetitions), ms\n");
    std::printf("  recordings in the folder                       %9d %9d %9d\n", folders[0], folders[1], folders[2]);
    auto row = [&](const char *what, const char *name) {
        std::printf("  %-46s %9.2f %9.2f %9.2f\n", what, ms(name, folders[0]), ms(name, folders[1]), ms(name, folders[2]));
    };
    auto ratio = [&](const char *what, const char *name) {
        std::printf("  %-46s %9.2f %9.2f %9.2f\n", what, ms(name, folders[0]) / ms("BM_DirectoryContents", folders[0]),
                    ms(name, folders[1]) / ms("BM_DirectoryContents", folders[1]),
                    ms(name, folders[2]) / ms("BM_DirectoryContents", folders[2]));
    };
    row("one bare listing call, the whole folder", "BM_DirectoryContents");
    row("Create File, log off", "BM_OpenDialog");
    ratio("  ratio to the bare call", "BM_OpenDialog");
    row("Create File, every name logged", "BM_OpenDialogLogged");
    ratio("  ratio to the bare call", "BM_OpenDialogLogged");
    auto perRecording = [&](const char *name, int n) { return ms(name, n) * 1e3 / n; };
    std::printf("  per recording, log off, us                     %9.3f %9.3f %9.3f\n", perRecording("BM_OpenDialog", 1000),
                perRecording("BM_OpenDialog", 20000), perRecording("BM_OpenDialog", 50000));
    std::printf("  per recording, log on, us                      %9.3f %9.3f %9.3f\n",
                perRecording("BM_OpenDialogLogged", 1000), perRecording("BM_OpenDialogLogged", 20000),
                perRecording("BM_OpenDialogLogged", 50000));
    const double draw20 = ms("BM_DrawListBox", 20) * 1e3, draw20k = ms("BM_DrawListBox", 20000) * 1e3;
    const double add2k = ms("BM_AddItems", 2000) * 1e3 / 2000, add20k = ms("BM_AddItems", 20000) * 1e3 / 20000;
    std::printf("  one frame with the list of 20 / 20,000 items, us   %9.1f %9.1f   ratio %.2f\n", draw20, draw20k,
                draw20k / draw20);
    std::printf("  one item added, list of 2,000 / 20,000, us         %9.3f %9.3f   ratio %.2f\n", add2k, add20k,
                add20k / add2k);
    for (const char *name : {"BM_OpenDialog", "BM_OpenDialogLogged"}) {
        const char *log = name[13] == 'L' ? "on" : "off";
        for (int n : {20000, 50000})
            std::printf("Goal opening at %d within 1.5x of one bare listing call, log %s: %s\n", n, log,
                        zrbench::Verdict(ms(name, n) <= 1.5 * ms("BM_DirectoryContents", n)));
        std::printf("Goal per-recording cost at 50,000 within 1.3x of 1,000's, log %s: %s\n", log,
                    zrbench::Verdict(perRecording(name, 50000) <= 1.3 * perRecording(name, 1000)));
    }
    std::printf("Goal drawing 20,000 items costs what 20 do (within 1.5x): %s\n",
                zrbench::Verdict(draw20k <= 1.5 * draw20));
    std::printf("Goal adding is linear, the per-item cost at 20,000 within 1.5x of 2,000's: %s\n",
                zrbench::Verdict(add20k <= 1.5 * add2k));
    return 0;
}
