// The recorder's flight loop paces itself: one call a second while idle, the sampling rate
// while recording, and back to one second after Stop.
#include <cmath>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

struct IntervalCase {
    const char *story;
    std::string ini;
    float whileRecording;   // what the loop returns during a run
    int framesApart;        // frames between two calls at 60 fps
};
ZR_PRINTS_STORY(IntervalCase)

class FlightLoopIntervals : public RecorderTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(FlightLoopIntervals, RecordingRunsAtTheConfiguredRateAndStopReturnsToOneSecond) {
    const IntervalCase &c = GetParam();
    start(c.ini);
    openRecorder();
    sim.runFor(2.0);
    ASSERT_FALSE(sim.flightLoopCalls().empty());
    EXPECT_FLOAT_EQ(sim.flightLoopCalls().back().returned, 1.0f) << "not recording";

    createFile();
    press(" Record");
    sim.runFor(3.0);
    const auto &calls = sim.flightLoopCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls.back().returned, c.whileRecording) << c.story;
    EXPECT_NEAR(calls.back().at - calls[calls.size() - 2].at, c.framesApart / 60.0, 1e-6) << c.story;

    press(" Stop");
    sim.runFor(3.0);
    EXPECT_FLOAT_EQ(sim.flightLoopCalls().back().returned, 1.0f) << "after Stop";
    double gap = sim.flightLoopCalls().back().at - sim.flightLoopCalls()[sim.flightLoopCalls().size() - 2].at;
    EXPECT_NEAR(gap, 1.0, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlightLoopIntervals,
    ::testing::Values(IntervalCase{"default 25 per second", "", 0.04f, 3},
                      IntervalCase{"10 per second", "[CONFIG]\nFRAMERATE = 10\n", 0.1f, 6},
                      IntervalCase{"every flight loop", "[CONFIG]\nFRAMERATE = -1\n", -1.0f, 1},
                      IntervalCase{"every third flight loop", "[CONFIG]\nFRAMERATE = -3\n", -3.0f, 3}),
    StoryName());

class FlightLoopArguments : public RecorderTest {};

TEST_F(FlightLoopArguments, AreThoseOfTheSdkAndTheLoopRunsWhilePaused) {
    start();
    sim.setPaused(true);
    sim.runFor(3.0);
    const auto &calls = sim.flightLoopCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[1].sinceLast, 1.0f, 1e-4);
    EXPECT_NEAR(calls[1].sinceLoop, 1.0f / 60, 1e-6);
    EXPECT_GT(calls[2].counter, calls[1].counter);
}

class SimulatedClock : public RecorderTest {};

TEST_F(SimulatedClock, TenMinutesAt60FramesPerSecondAdvanceTheClocksBy600Seconds) {
    start();
    float local = sim.datarefs().getFloat("sim/time/local_time_sec");
    float zulu = sim.datarefs().getFloat("sim/time/zulu_time_sec");
    sim.runFor(600.0);
    EXPECT_NEAR(sim.elapsedTime(), 600.0, 1e-9);
    EXPECT_NEAR(sim.datarefs().getFloat("sim/time/local_time_sec") - local, 600.0f, 0.01f);
    EXPECT_NEAR(sim.datarefs().getFloat("sim/time/zulu_time_sec") - zulu, 600.0f, 0.01f);
    EXPECT_EQ(sim.flightLoopCalls().size(), 600u);
}

}  // namespace
