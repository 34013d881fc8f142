// The save-file dialog and its list box on a big data folder: opening the dialog, with the log
// off and on, against one bare listing call of the same folder and against a plain readdir loop
// over it; drawing the list with 20,000 items against 20; adding items one by one and in one
// command. Every ratio's sides take turns within one run, round after round, the order reversed
// every other round, so a busy moment of the machine falls on both. Figures and goals are
// printed; nothing fails.
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecorderSession.h"
#include "listbox/ListBoxItems.h"
#include "xpsdk/XplmCore.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace {

// The list box's commands.
enum { ListBoxAddItem = 1901, ListBoxClear = 1903, ListBoxAddItems = 1913 };

constexpr char kLogOnIni[] = "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 1\n";
const int kFolders[] = {1000, 20000, 50000};

// One side of a comparison: what it does once, and the milliseconds of each time it did it.
struct Side {
    explicit Side(std::function<bool()> work = {}) : act(std::move(work)) {}
    std::function<bool()> act;   // false when it could not do its work
    std::vector<double> ms;
    bool failed = false;
};

double Elapsed(const std::function<bool()> &act, bool &failed) {
    const auto start = std::chrono::steady_clock::now();
    if (!act()) failed = true;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `rounds` kept rounds after one unkept warm-up round; each round does every side once, in
// order in even rounds and backwards in odd ones.
void TakeTurns(const std::vector<Side *> &sides, int rounds) {
    for (int round = -1; round < rounds; ++round)
        for (std::size_t k = 0; k < sides.size(); ++k) {
            Side &side = *sides[round % 2 == 0 ? k : sides.size() - 1 - k];
            const double ms = Elapsed(side.act, side.failed);
            if (round >= 0) side.ms.push_back(ms);
        }
}

// The value below which the fraction q of the samples lies (nearest rank).
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return std::nan("");
    std::sort(v.begin(), v.end());
    std::size_t rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::min(v.size(), std::max<std::size_t>(rank, 1)) - 1];
}
double Median(const Side &s) { return s.failed ? std::nan("") : Percentile(s.ms, 0.5); }
double P90(const Side &s) { return s.failed ? std::nan("") : Percentile(s.ms, 0.9); }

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

// Every name of the folder in one call of the SDK, its buffers sized for the whole folder.
Side BareListing(const std::string &folder, int recordings) {
    auto names = std::make_shared<std::vector<char>>(static_cast<std::size_t>(recordings + 100) * 256);
    auto index = std::make_shared<std::vector<char *>>(static_cast<std::size_t>(recordings + 100));
    return Side{[=] {
        int total = 0, returned = 0;
        XPLMGetDirectoryContents(folder.c_str(), 0, names->data(), static_cast<int>(names->size()), index->data(),
                                 static_cast<int>(index->size()), &total, &returned);
        return returned >= recordings;
    }};
}

// What a program of its own would do: read every entry's name, nothing more.
Side ReaddirLoop(const std::string &folder, int recordings) {
    return Side{[=] {
        DIR *dir = opendir(folder.c_str());
        if (!dir) return false;
        std::size_t entries = 0, bytes = 0;
        while (const dirent *entry = readdir(dir)) {
            ++entries;
            bytes += std::strlen(entry->d_name);
        }
        closedir(dir);
        benchmark::DoNotOptimize(bytes);
        return entries >= static_cast<std::size_t>(recordings);
    }};
}

// Create File: the old dialog destroyed, a new one built, the folder listed into the list box.
Side OpenDialog(zrbench::RecorderSession &session) {
    return Side{[&session] { return session.press(" Create File"); }};
}

struct Opening {
    Side bare, readdir, open;
};

// The sides of one folder size, in one session, taking turns.
Opening MeasureOpening(int recordings, const char *ini, bool withReaddir) {
    auto session = SessionWith(recordings, ini);
    const std::string folder = session->dataDirectory().string();
    Opening o{BareListing(folder, recordings), ReaddirLoop(folder, recordings), OpenDialog(*session)};
    std::vector<Side *> sides{&o.bare, &o.open};
    if (withReaddir) sides.push_back(&o.readdir);
    TakeTurns(sides, recordings <= 1000 ? 201 : 41);
    return o;
}

// The list box alone, the first of the test plug-in's list boxes.
struct ProbeBox {
    ProbeBox() {
        ok = sim.load(ZR_LISTBOX_PROBE_BINARY, "ListBoxProbe").startResult == 1;
        box = static_cast<XPWidgetID>(sim.widgetAt(100, 650));
    }
    std::vector<std::string> texts(int count) const {
        std::vector<std::string> t;
        for (int i = 0; i < count; ++i) t.push_back("flight_" + std::to_string(i) + ".zrf");
        return t;
    }
    // Emptied, then the texts added through the descriptor and the add command, one by one.
    Side oneByOne(int count) {
        auto t = std::make_shared<std::vector<std::string>>(texts(count));
        return Side{[this, t] {
            XPSetWidgetProperty(box, ListBoxClear, 1);
            for (const std::string &text : *t) {
                XPSetWidgetDescriptor(box, text.c_str());
                XPSetWidgetProperty(box, ListBoxAddItem, 1);
            }
            return ok;
        }};
    }
    // Emptied, then the texts added in one command.
    Side atOnce(int count) {
        auto t = std::make_shared<std::vector<std::string>>(texts(count));
        auto pointers = std::make_shared<std::vector<const char *>>();
        for (const std::string &text : *t) pointers->push_back(text.c_str());
        return Side{[this, t, pointers] {
            XPSetWidgetProperty(box, ListBoxClear, 1);
            ListBoxItems items{pointers->data(), static_cast<int32_t>(pointers->size())};
            XPSetWidgetProperty(box, ListBoxAddItems, reinterpret_cast<intptr_t>(&items));
            return ok;
        }};
    }
    xphost::SimulatedXPlane sim;
    XPWidgetID box = nullptr;
    bool ok = false;
};

// A frame's own time, without the fill before it: each round fills, then times the frame.
void TakeFrameTurns(ProbeBox &probe, Side &few, Side &many, int fewItems, int manyItems, int rounds) {
    Side fillFew = probe.atOnce(fewItems), fillMany = probe.atOnce(manyItems);
    auto frame = [&probe](Side &side, bool keep) {
        const double ms = Elapsed([&probe] {
            probe.sim.drawFrame();
            return probe.ok;
        }, side.failed);
        if (keep) side.ms.push_back(ms);
    };
    for (int round = -1; round < rounds; ++round) {
        const bool keep = round >= 0;
        if (round % 2 == 0) {
            fillFew.act(), frame(few, keep);
            fillMany.act(), frame(many, keep);
        } else {
            fillMany.act(), frame(many, keep);
            fillFew.act(), frame(few, keep);
        }
    }
}

void PrintGoal(const char *goal, bool met, const char *figures) {
    std::printf("Goal %s: %s (%s)\n", goal, zrbench::Verdict(met), figures);
}

}  // namespace

int main() {
    std::printf("The save-file dialog on a big data folder: median and 90th percentile of n turns, ms\n");
    std::printf("  %-9s %-34s %9s %9s %5s\n", "folder", "side", "median", "p90", "n");
    Opening plain[3], logged[3];
    for (int f = 0; f < 3; ++f) {
        plain[f] = MeasureOpening(kFolders[f], "", true);
        logged[f] = MeasureOpening(kFolders[f], kLogOnIni, false);
        const std::pair<const char *, const Side *> rows[] = {
            {"one bare listing call", &plain[f].bare},
            {"a plain readdir loop", &plain[f].readdir},
            {"Create File, log off", &plain[f].open},
            {"one bare listing call (log on run)", &logged[f].bare},
            {"Create File, every name logged", &logged[f].open}};
        for (const auto &row : rows)
            std::printf("  %-9d %-34s %9.3f %9.3f %5zu\n", kFolders[f], row.first, Median(*row.second), P90(*row.second),
                        row.second->ms.size());
    }

    ProbeBox probe;
    Side add2k = probe.oneByOne(2000), add20k = probe.oneByOne(20000);
    Side once2k = probe.atOnce(2000), once20k = probe.atOnce(20000);
    TakeTurns({&add2k, &add20k, &once2k, &once20k}, 21);
    Side draw20, draw20k;
    TakeFrameTurns(probe, draw20, draw20k, 20, 20000, 201);
    std::printf("  %-44s %9s %9s %5s\n", "the list box alone", "median", "p90", "n");
    const std::pair<const char *, Side *> boxRows[] = {{"2,000 items one by one, ms", &add2k},
                                                       {"20,000 items one by one, ms", &add20k},
                                                       {"2,000 items in one command, ms", &once2k},
                                                       {"20,000 items in one command, ms", &once20k},
                                                       {"a frame, list of 20 items, ms", &draw20},
                                                       {"a frame, list of 20,000 items, ms", &draw20k}};
    for (const auto &row : boxRows)
        std::printf("  %-44s %9.3f %9.3f %5zu\n", row.first, Median(*row.second), P90(*row.second),
                    row.second->ms.size());

    std::printf("\nRatios of medians, each from sides that took turns in one session\n");
    std::printf("  %-60s %9d %9d %9d\n", "recordings in the folder", kFolders[0], kFolders[1], kFolders[2]);
    auto ratios = [](const char *what, const Opening *o, double (*of)(const Opening &)) {
        std::printf("  %-60s %9.2f %9.2f %9.2f\n", what, of(o[0]), of(o[1]), of(o[2]));
    };
    ratios("Create File, log off, to one bare listing call", plain, [](const Opening &o) { return Median(o.open) / Median(o.bare); });
    ratios("Create File, log off, to a plain readdir loop", plain, [](const Opening &o) { return Median(o.open) / Median(o.readdir); });
    ratios("one bare listing call to a plain readdir loop", plain, [](const Opening &o) { return Median(o.bare) / Median(o.readdir); });
    ratios("Create File, every name logged, to one bare listing call", logged,
           [](const Opening &o) { return Median(o.open) / Median(o.bare); });
    std::printf("  %-60s %9.3f %9.3f %9.3f\n", "Create File above the bare call, per recording, log off, us",
                (Median(plain[0].open) - Median(plain[0].bare)) * 1e3 / kFolders[0],
                (Median(plain[1].open) - Median(plain[1].bare)) * 1e3 / kFolders[1],
                (Median(plain[2].open) - Median(plain[2].bare)) * 1e3 / kFolders[2]);

    char figures[256];
    for (int f = 0; f < 3; ++f) {
        const double toBare = Median(plain[f].open) / Median(plain[f].bare);
        std::snprintf(figures, sizeof figures, "%.2fx: %.3f ms against %.3f ms, n = %zu each; %.2fx a readdir loop of %.3f ms",
                      toBare, Median(plain[f].open), Median(plain[f].bare), plain[f].open.ms.size(),
                      Median(plain[f].open) / Median(plain[f].readdir), Median(plain[f].readdir));
        char goal[96];
        std::snprintf(goal, sizeof goal, "opening at %d within 1.2x of one bare listing call, log off", kFolders[f]);
        PrintGoal(goal, toBare <= 1.2, figures);
    }
    for (int f = 1; f < 3; ++f) {
        const double toBare = Median(logged[f].open) / Median(logged[f].bare);
        std::snprintf(figures, sizeof figures, "%.2fx: %.3f ms against %.3f ms, n = %zu each", toBare,
                      Median(logged[f].open), Median(logged[f].bare), logged[f].open.ms.size());
        char goal[96];
        std::snprintf(goal, sizeof goal, "opening at %d within 1.5x of one bare listing call, log on", kFolders[f]);
        PrintGoal(goal, toBare <= 1.5, figures);
    }
    const double draws = Median(draw20k) / Median(draw20);
    std::snprintf(figures, sizeof figures, "%.2fx: %.1f us against %.1f us, n = %zu each", draws, Median(draw20k) * 1e3,
                  Median(draw20) * 1e3, draw20.ms.size());
    PrintGoal("drawing 20,000 items costs what 20 do (within 1.5x)", draws <= 1.5, figures);
    const std::pair<const char *, std::pair<Side *, Side *>> linear[] = {{"one by one", {&add2k, &add20k}},
                                                                        {"in one command", {&once2k, &once20k}}};
    for (const auto &l : linear) {
        const double small = Median(*l.second.first) * 1e3 / 2000, big = Median(*l.second.second) * 1e3 / 20000;
        std::snprintf(figures, sizeof figures, "%.2fx: %.3f us an item against %.3f us, n = %zu each", big / small, big,
                      small, l.second.first->ms.size());
        char goal[96];
        std::snprintf(goal, sizeof goal, "adding %s is linear, the per-item cost at 20,000 within 1.5x of 2,000's", l.first);
        PrintGoal(goal, big <= 1.5 * small, figures);
    }
    std::printf("(20,000 items in one command: %.2fx the time of adding them one by one)\n",
                Median(once20k) / Median(add20k));
    return 0;
}
