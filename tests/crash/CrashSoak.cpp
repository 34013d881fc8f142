// Random kills for as long as it is given. Each round a child X-Plane flies the circuit and is
// killed at a random instant (during the flight, during its Stop or after it); in a third of the
// rounds the next start is killed too, at a random instant of its start - most of them inside
// its recovery, some inside the very writes of the file it recovers. Then a start on the same
// folder must find the round's flight in exactly one file, valid, beginning the way the round
// flew and losing at most the last second and the write in flight, and every other recording as
// it was.
//
// Half the rounds fly in a new folder. The others fly in a folder kept for ten rounds, which
// already holds Recording_001.zrf - the name every round records - and whatever earlier rounds
// recovered beside it; each round there joins the circuit a few frames later than the one
// before, so it is a flight of its own, and a journal it leaves must go beside the taken name.
//
// Prints rounds, kills, kills inside a start's recovery (and inside its writes), the most samples
// a round lost and the flights lost; exits 1 on the first round that broke a promise, keeping
// its folder.
//
//   crash_soak <seconds> [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "CrashFlight.h"

using namespace zrcrash;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string childProgram() { return ZR_CRASH_CHILD; }

constexpr int kRoundsInAKeptFolder = 10;
constexpr int kFramesLaterEachRound = 120;   // two seconds: no two rounds begin with the same sample

// What the recorder saves of the circuit joined `framesFlown` frames in, when nothing goes wrong.
const zrf::Recording &FullCircuit(int framesFlown) {
    static std::map<int, zrf::Recording> made;
    auto found = made.find(framesFlown);
    if (found != made.end()) return found->second;
    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot(sim);
    if (beginCircuit(sim, pilot, framesFlown)) {
        sim.runFor(600.0);
        pilot.press(" Stop");
    }
    return made[framesFlown] = zrtest::readRecording(zrtest::dataDirectory(sim) / kRecording);
}

// What a killed child had reached: the last sample count it printed, and whether its Stop ended.
struct Reached {
    int kept = -1;
    int stoppedWith = -1;
};

void Note(const std::string &line, Reached &reached) {
    if (line.rfind("kept ", 0) == 0) reached.kept = std::atoi(line.c_str() + 5);
    if (line.rfind("stopped ", 0) == 0) reached.stoppedWith = std::atoi(line.c_str() + 8);
}

// Reads the child's lines until it has kept `target` samples (or finished its Stop), lets it go
// on for `grace`, kills it, then reads what it printed before the kill.
Reached KillAfter(ChildProcess &child, int target, std::chrono::microseconds grace) {
    Reached reached;
    std::string line;
    while ((reached.kept < target && reached.stoppedWith < 0) && child.readLine(&line, 30.0)) Note(line, reached);
    std::this_thread::sleep_for(grace);
    child.kill();
    child.waitKilled();
    while (child.readLine(&line, 1.0)) Note(line, reached);
    return reached;
}

bool NameStartsWith(const fs::directory_entry &entry, const char *prefix) {
    return entry.path().filename().string().rfind(prefix, 0) == 0;
}

bool AnyFileNamed(const fs::path &data, const char *prefix) {
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(data, error))
        if (NameStartsWith(entry, prefix)) return true;
    return false;
}

bool AJournalWaits(const fs::path &data) {
    for (int slot = 1; slot <= 8; ++slot)
        if (fs::exists(zrtest::safetyNetFile(data, slot))) return true;
    return false;
}

// Every recording in the folder, by name.
std::map<std::string, std::string> Recordings(const fs::path &data) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(data, error))
        if (entry.path().extension() == ".zrf") files[entry.path().filename().string()] = zrtest::readText(entry.path());
    return files;
}

// The recovering start killed at a random instant up to `window` after it began: whether it
// died before its start ended.
bool KillTheNextStart(const fs::path &root, std::mt19937 &random, double window) {
    ChildProcess child(childProgram(), {root.string(), "start"});
    std::string line;
    if (!child.readLine(&line, 30.0) || line != "starting") return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::uniform_real_distribution<double>(0.0, window)(random)));
    child.kill();
    child.waitKilled();
    bool started = false;
    while (child.readLine(&line, 1.0)) started = started || line == "started";
    return !started;
}

struct Figures {
    long rounds = 0, kills = 0, inRecovery = 0, inRecoveryWrites = 0, afterStop = 0, inKeptFolder = 0, flightsLost = 0;
    int lostAtMost = 0;
    void print() const {
        std::cout << rounds << " rounds (" << inKeptFolder << " into a taken name), " << kills << " kills (" << inRecovery
                  << " inside a start's recovery, " << inRecoveryWrites << " of them inside its writes; " << afterStop
                  << " after a finished Stop), at most " << lostAtMost << " samples lost in a round, " << flightsLost
                  << " flights lost\n";
    }
};

// What the round left, against what it flew: "" when every promise held.
std::string Broken(const std::map<std::string, std::string> &before, const std::map<std::string, std::string> &after,
                   const zrf::Recording &full, const Reached &reached, const fs::path &data,
                   Figures &figures) {
    std::string flight;
    int copies = 0;
    for (const auto &[name, bytes] : after) {
        auto was = before.find(name);
        if (was != before.end() && was->second == bytes) continue;
        ++copies;
        flight = name;
    }
    for (const auto &[name, bytes] : before)
        if (!after.count(name)) return name + " went";
    if (copies > 1) return "the flight in two files";
    if (copies == 0) {
        if (reached.kept < 0) return "";   // killed before Record: there was no flight
        ++figures.flightsLost;
        return "the flight lost";
    }
    if (flight != kRecording && flight.rfind("Recording_001_recovered", 0) != 0) return flight + " written";
    zrf::Recording r = zrtest::readRecording(data / flight);
    int n = static_cast<int>(r.records.size());
    if (r.fileSize != 280u + 144u * r.records.size()) return flight + " not a valid recording";
    if (std::memcmp(&r.header, &full.header, sizeof r.header) != 0) return flight + " with another header";
    for (int i = 0; i < n && i < static_cast<int>(full.records.size()); ++i)
        if (std::memcmp(&r.records[i], &full.records[i], sizeof r.records[i]) != 0)
            return flight + " with a sample not flown";
    int lost = (reached.stoppedWith >= 0 ? reached.stoppedWith : reached.kept) - n;
    if (lost > figures.lostAtMost) figures.lostAtMost = lost;
    if (reached.stoppedWith >= 0 && n != reached.stoppedWith) return "a saved recording changed";
    // The last second, and the write in flight, which holds the second before it.
    if (lost > 2 * kSamplesPerSecond + 1) return "more than the last second and the write in flight lost";
    if (n > reached.kept + 1 && reached.stoppedWith < 0) return "samples never kept";
    if (AJournalWaits(data)) return "a journal left after recovery";
    if (AnyFileNamed(data, "ZephraneRecorderDamagedNet")) return "a journal taken for damaged";
    return "";
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: crash_soak <seconds> [seed]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}();
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Figures figures;
    fs::path keptFolder;
    int keptRounds = kRoundsInAKeptFolder;
    double startSeconds = 0.005;   // how long a recovering start takes, as last measured
    std::error_code ignored;
    while (Clock::now() < end) {
        fs::path root;
        int framesFlown = 0;
        if (random() % 2 == 0) {
            if (keptRounds == kRoundsInAKeptFolder) {
                if (!keptFolder.empty()) fs::remove_all(keptFolder, ignored);
                keptFolder = zrtest::makeTemporaryFolder("soaked-xplane-kept");
                keptRounds = 0;
            }
            root = keptFolder;
            framesFlown = kFramesLaterEachRound * ++keptRounds;
            ++figures.inKeptFolder;
        } else {
            root = zrtest::makeTemporaryFolder("soaked-xplane");
        }
        const fs::path data = root / "Resources" / "plugins" / "Zephrane";
        const auto before = Recordings(data);
        double stopAt = std::uniform_real_distribution<double>(0.5, 120.0)(random);
        Reached reached;
        {
            ChildProcess child(childProgram(), {root.string(), "report", std::to_string(stopAt), std::to_string(framesFlown)});
            if (!child.started()) {
                std::cerr << "the child did not start\n";
                return 1;
            }
            // Anywhere in the flight, a little past its Stop included, and anywhere in a frame.
            int target = std::uniform_int_distribution<int>(0, static_cast<int>(stopAt * kSamplesPerSecond) + 30)(random);
            reached = KillAfter(child, target, std::chrono::microseconds(random() % 3000));
            ++figures.kills;
        }
        if (reached.stoppedWith >= 0) ++figures.afterStop;
        if (random() % 3 == 0) {   // X-Plane dies again while it recovers
            bool recovering = AJournalWaits(data);
            ++figures.kills;
            if (KillTheNextStart(root, random, 1.5 * startSeconds) && recovering) {
                ++figures.inRecovery;
                if (AnyFileNamed(data, "ZephraneRecorderCopy-")) ++figures.inRecoveryWrites;   // a copy on its way
            }
        }
        bool recovering = AJournalWaits(data);
        auto startedAt = Clock::now();
        {
            xphost::SimulatedXPlane sim(onFolder(root));
            zrtest::installRecorder(sim);
        }
        if (recovering) startSeconds = std::chrono::duration<double>(Clock::now() - startedAt).count();
        ++figures.rounds;
        std::string broken = Broken(before, Recordings(data), FullCircuit(framesFlown), reached, data, figures);
        if (!broken.empty()) {
            std::cout << "round " << figures.rounds << ": " << broken << " (kept " << reached.kept << ", stopped "
                      << reached.stoppedWith << ", flown from frame " << framesFlown << "); folder kept: " << root.string()
                      << "\n";
            figures.print();
            return 1;
        }
        if (root != keptFolder) fs::remove_all(root, ignored);
    }
    if (!keptFolder.empty()) fs::remove_all(keptFolder, ignored);
    figures.print();
    return 0;
}
