// The X-Plane that crashes: flies the crash cases' circuit on the X-Plane folder it is given,
// prints "kept <samples>" at the chosen moment and waits to be killed - or, for the moments
// inside Stop and inside recovery, kills itself with SIGKILL from the very write that the
// file-size limit stops.
//
//   crash_child <X-Plane folder> fly <seconds>          killed at any moment of the run
//   crash_child <X-Plane folder> after-write <seconds>  killed just after a safety-net write
//   crash_child <X-Plane folder> stop <seconds>         killed inside Stop's write      (POSIX)
//   crash_child <X-Plane folder> refused-stop <seconds> killed after a refused Stop     (POSIX)
//   crash_child <X-Plane folder> slow-disk <seconds>    killed on a disk that takes 200 ms for each
//                                                       journal write, frames 3 ms apart (POSIX)
//   crash_child <X-Plane folder> recover <bytes>        killed inside the next start's recovery (POSIX)
//   crash_child <X-Plane folder> report <seconds> [<frames>]
//                                                       prints "kept <samples>" after every frame, presses
//                                                       Stop at <seconds>, prints "stopped <samples>"; for
//                                                       a kill at a random moment (crash_soak); <frames>:
//                                                       the circuit is that far under way at Record
//   crash_child <X-Plane folder> start                  prints "starting", starts the recorder (recovery),
//                                                       prints "started"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "CrashFlight.h"
#include "support/FileSizeLimit.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "interposed/SlowJournalDisk.h"
#endif

using namespace zrcrash;

namespace {

void say(const std::string &line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void waitForTheKill() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

#ifndef _WIN32
void killMyself(int) { ::kill(getpid(), SIGKILL); }

// From now on a write past `bytes` in any file ends the process on the spot, as a crash would.
void dieOnWritesPast(std::uintmax_t bytes) {
    std::signal(SIGXFSZ, killMyself);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}
#endif

// Frame by frame until the safety net has grown: the moment right after a one-second write.
void flyUntilTheNextWrite(xphost::SimulatedXPlane &sim, zrtest::RecorderDriver &pilot) {
    std::uintmax_t before = sizeOr0(safetyNet(sim));
    for (int i = 0; i < 10 * kSamplesPerSecond && sizeOr0(safetyNet(sim)) == before; ++i) pilot.flyBesideTheJournal(1);
}

int fly(const std::filesystem::path &root, const std::string &moment, double seconds, int framesFlown) {
    xphost::SimulatedXPlane sim(onFolder(root));
    zrtest::RecorderDriver pilot(sim);
    if (!beginCircuit(sim, pilot, framesFlown)) return 3;
#ifndef _WIN32
    if (moment == "slow-disk") {
        zrslow::SlowJournalWrites slow(std::chrono::milliseconds(200));
        for (int frame = 0; frame < static_cast<int>(seconds * kSamplesPerSecond + 0.5); ++frame) {
            sim.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        say("kept " + std::to_string(pilot.keptSamples()));   // most likely while a write is in flight
        waitForTheKill();
    }
#endif
    if (moment == "report") {
        say("kept " + std::to_string(pilot.keptSamples()));
        for (int frame = 0; frame < static_cast<int>(seconds * kSamplesPerSecond); ++frame) {
            pilot.flyBesideTheJournal(1);
            say("kept " + std::to_string(pilot.keptSamples()));
        }
        int kept = pilot.keptSamples();
        pilot.press(" Stop");
        say("stopped " + std::to_string(kept));
        waitForTheKill();
    }
    pilot.flyBesideTheJournal(static_cast<int>(seconds * kSamplesPerSecond + 0.5));
    if (moment == "after-write") flyUntilTheNextWrite(sim, pilot);
#ifndef _WIN32
    if (moment == "stop") {
        flyUntilTheNextWrite(sim, pilot);
        pilot.flyBesideTheJournal(kSamplesPerSecond / 2);
        // Stop's file outgrows the journal half a second's records before its end.
        dieOnWritesPast(sizeOr0(safetyNet(sim)) + 144 * 5);
        say("kept " + std::to_string(pilot.keptSamples()));
        pilot.press(" Stop");
        say("survived Stop");
        return 4;
    }
    if (moment == "refused-stop") {
        int kept = pilot.keptSamples();   // before the message covers the counter
        {
            zrtest::FileSizeLimit fullDisk(1000);
            pilot.press(" Stop");
        }
        if (!pilot.messageShown("Unable to write Data File.")) return 5;
        pilot.flyBesideTheJournal(5 * kSamplesPerSecond);   // the pilot reads the message; X-Plane dies later
        say("kept " + std::to_string(kept));
        waitForTheKill();
    }
#endif
    say("kept " + std::to_string(pilot.keptSamples()));
    waitForTheKill();
}

#ifndef _WIN32
// Every file write past `limit` ends the process. The test makes it larger than the plug-in's
// binary (the host installs a copy) and the log, and smaller than the recording recovery writes.
int startAndDieRecovering(const std::filesystem::path &root, std::uintmax_t limit) {
    xphost::SimulatedXPlane sim(onFolder(root));
    dieOnWritesPast(limit);
    zrtest::installRecorder(sim);
    say("survived recovery");
    return 6;
}
#endif

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash_child <X-Plane folder> fly|after-write|stop|refused-stop|slow-disk <seconds> | recover <limit>\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::string moment = argv[2];
    double number = argc > 3 ? std::atof(argv[3]) : 0.0;
#ifndef _WIN32
    if (moment == "recover") return startAndDieRecovering(root, static_cast<std::uintmax_t>(number));
#endif
    if (moment == "start") {
        xphost::SimulatedXPlane sim(onFolder(root));
        say("starting");
        zrtest::installRecorder(sim);
        say("started");
        waitForTheKill();
    }
    return fly(root, moment, number, argc > 4 ? std::atoi(argv[4]) : 0);
}
