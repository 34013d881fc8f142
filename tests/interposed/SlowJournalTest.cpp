// The journal on a disk that takes 200 ms for every write of it (interposed/SlowJournalDisk.h):
// the frames go on beside the write, and every event that closes, renames or reads the journal,
// or lets the plug-in go, first waits for the write in flight.
#include <algorithm>
#include <chrono>
#include <thread>

#include "interposed/SlowJournalDisk.h"
#include "support/Recorder.h"

using namespace zrtest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int kPerSecond = 60;   // a sample every frame at the host's 60 frames a second
constexpr auto kSlowWrite = 200ms;

class SlowJournal : public RecorderTest {
protected:
    // A run with a second in its journal, on a disk still fast.
    void startFlying() {
        startRun();
        pilot.flyBesideTheJournal(kPerSecond + kPerSecond / 2);
    }
    // The journal's size, where a Stop renamed it too; -1 when it is gone.
    long long journalSize() const {
        std::error_code error;
        for (const char *extension : {".bin", ".old"}) {
            auto size = fs::file_size(safetyNetFile(dataDirectory(), 1, extension), error);
            if (!error) return static_cast<long long>(size);
        }
        return -1;
    }
};

// The scheduler of a loaded machine can take a frame away for a millisecond now and then; a
// frame that waits for the disk takes 200 ms every time. So the slowest call of the best of a
// few flights counts.
TEST_F(SlowJournal, AWriteThatTakes200msHoldsNoFlightLoopCallForAMillisecond) {
    startFlying();
    zrslow::SlowJournalWrites slow(kSlowWrite);
    sim.timeFlightLoopCalls(true);
    const int writesBefore = zrslow::journalWritesBegun();
    double slowest = 1.0;
    for (int flight = 0; flight < 3 && slowest >= 0.001; ++flight) {
        const std::size_t first = sim.flightLoopCalls().size();
        // Frames 3 ms apart: the writes stay in flight for dozens of them, hand-overs included.
        for (int frame = 0; frame < 3 * kPerSecond; ++frame) {
            sim.runFrames(1);
            std::this_thread::sleep_for(3ms);
        }
        const auto &calls = sim.flightLoopCalls();
        double flightSlowest = 0.0;
        for (std::size_t i = first; i < calls.size(); ++i) flightSlowest = std::max(flightSlowest, calls[i].seconds);
        slowest = std::min(slowest, flightSlowest);
    }
    EXPECT_GE(zrslow::journalWritesBegun() - writesBefore, 2) << "the frames ran beside slow writes";
    EXPECT_LT(slowest, 0.001) << "a flight-loop call waited for the disk";
    const int kept = keptSamples();
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile()).records.size(), static_cast<std::size_t>(kept));
}

enum class Event { Stop, Quit, Disabled, XPlaneQuits };

struct EventCase {
    const char *story;
    Event event;
};
ZR_PRINTS_STORY(EventCase)

const EventCase kEvents[] = {
    {"Stop", Event::Stop},
    {"Quit", Event::Quit},
    {"the plug-in disabled", Event::Disabled},
    {"X-Plane quitting", Event::XPlaneQuits},
};

class EventDuringASlowWrite : public SlowJournal, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventDuringASlowWrite, WaitsForTheWriteInFlightAndTheJournalHoldsIt) {
    const EventCase &c = GetParam();
    startFlying();
    zrslow::SlowJournalWrites slow(kSlowWrite);
    const int before = zrslow::journalWritesBegun();
    for (int frame = 0; frame < 3 * kPerSecond && zrslow::journalWritesBegun() == before; ++frame) {
        sim.runFrames(1);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GT(zrslow::journalWritesBegun(), before) << "no journal write began";
    const int kept = keptSamples();
    switch (c.event) {
    case Event::Stop: press(" Stop"); break;
    case Event::Quit: ASSERT_TRUE(pilot.quit()); break;
    case Event::Disabled: sim.disable(); break;
    case Event::XPlaneQuits: sim.unload(); break;
    }
    EXPECT_EQ(zrslow::journalWritesLanded(), zrslow::journalWritesBegun()) << "the event went on before the write ended";
    EXPECT_FALSE(zrslow::journalClosedWhileWriting());
    if (c.event == Event::Stop || c.event == Event::XPlaneQuits) {
        EXPECT_EQ(readRecording(recordingFile()).records.size(), static_cast<std::size_t>(kept));
    }
    if (c.event != Event::XPlaneQuits) {
        EXPECT_EQ(journalSize(), static_cast<long long>(zrslow::journalEndAfterLastWrite()))
            << "the journal as its last write left it";
    }
    if (c.event == Event::Disabled) {
        EXPECT_TRUE(sim.enable());
    }
}

INSTANTIATE_TEST_SUITE_P(Events, EventDuringASlowWrite, ::testing::ValuesIn(kEvents), StoryName());

}  // namespace
