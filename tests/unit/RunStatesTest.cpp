// A run's states and what each event does in them, row by row: the buffer filling, Stop and its
// refusal, Quit, X-Plane quitting, another aircraft and the rules' start and stop.
#include <gtest/gtest.h>

#include "recording/RunStates.h"
#include "support/StoryName.h"

namespace {

using S = RunState;
using E = RunEvent;

struct RunRow {
    const char *story;
    RunState state;
    RunEvent event;
    RunReadings readings;
    RunState next;
    std::uint32_t actions;
};
ZR_PRINTS_STORY(RunRow)

//                                auto   file   samples full
constexpr RunReadings kManual{false, true, true, false};
constexpr RunReadings kAuto{true, true, true, false};
constexpr RunReadings kAutoFull{true, true, true, true};
constexpr RunReadings kNoFile{false, false, true, false};
constexpr RunReadings kNothingKept{false, true, false, false};

class RunStates : public ::testing::TestWithParam<RunRow> {};

TEST_P(RunStates, MoveAsTheRowSays) {
    const RunRow &row = GetParam();
    const RunStep step = NextRunStep(row.state, row.event, row.readings);
    EXPECT_EQ(step.next, row.next);
    EXPECT_EQ(step.actions, row.actions);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunStates,
    ::testing::Values(
        RunRow{"record starts a run with a journal of its own", S::NoRun, E::Record, kManual, S::Recording,
               kStartRun | kBeginJournal},
        RunRow{"record during a run does nothing", S::Recording, E::Record, kManual, S::Recording, kNoRunAction},
        RunRow{"record after quit goes on with the run", S::AfterQuit, E::Record, kManual, S::Recording, kStartRun},
        RunRow{"record after a refused stop goes on with its journal", S::SamplesWait, E::Record, kManual,
               S::Recording, kStartRun},
        RunRow{"stop saves the run", S::Recording, E::Stop, kManual, S::Recording, kSaveRun},
        RunRow{"a saved stop ends the journal", S::Recording, E::Saved, kManual, S::NoRun, kEndJournal},
        RunRow{"a refused stop leaves the samples waiting in the journal", S::Recording, E::Refused, kManual,
               S::SamplesWait, kJournalNamesRefusal},
        RunRow{"the waiting samples saved by the next file's stop", S::SamplesWait, E::Saved, kManual, S::NoRun,
               kEndJournal},
        RunRow{"a refused save with no run and nothing kept leaves no journal", S::NoRun, E::Refused, kNothingKept,
               S::NoRun, kNoRunAction},
        RunRow{"a full buffer is saved where it fills", S::Recording, E::BufferFull, kManual, S::SavingFullBuffer,
               kSaveRun},
        RunRow{"a full buffer saved without autorecord says so and stops", S::SavingFullBuffer, E::Saved, kManual,
               S::NoRun, kEndJournal | kTellSavedAndStopped},
        RunRow{"a full buffer saved under autorecord goes on in the next part", S::SavingFullBuffer, E::Saved, kAuto,
               S::NoRun, kEndJournal | kGoOnInNextPart},
        RunRow{"a full buffer refused without autorecord waits for the next file", S::SavingFullBuffer, E::Refused,
               kManual, S::SamplesWait, kJournalNamesRefusal},
        RunRow{"a full buffer refused under autorecord holds the flight", S::SavingFullBuffer, E::Refused, kAuto,
               S::HeldForNextPart, kJournalNamesRefusal | kLogHeld},
        RunRow{"a retry refused keeps the flight held", S::HeldForNextPart, E::Refused, kAutoFull, S::HeldForNextPart,
               kJournalNamesRefusal},
        RunRow{"a retry saved goes on in the next part", S::HeldForNextPart, E::Saved, kAutoFull, S::NoRun,
               kEndJournal | kStartNextPart},
        RunRow{"a retry saved starts the flight begun while they waited", S::HeldForNewFlight, E::Saved, kAutoFull,
               S::NoRun, kEndJournal | kStartNewFlight},
        RunRow{"a retry saved after the held flight ended starts nothing", S::FullBufferWaits, E::Saved, kAutoFull,
               S::NoRun, kEndJournal},
        RunRow{"the pilot's stop ends a held flight", S::HeldForNextPart, E::Stop, kAutoFull, S::FullBufferWaits,
               kSaveRun},
        RunRow{"a full buffer after quit is no run filling", S::AfterQuit, E::BufferFull, kManual, S::AfterQuit,
               kNoRunAction},
        RunRow{"quit leaves the run's samples waiting", S::Recording, E::Quit, kManual, S::AfterQuit, kStopOff},
        RunRow{"quit after a refused stop turns stop off", S::SamplesWait, E::Quit, kManual, S::SamplesWait, kStopOff},
        RunRow{"x-plane quitting saves what waits in the open file", S::AfterQuit, E::XPlaneQuitting, kManual,
               S::SavingAtQuit, kSaveRun},
        RunRow{"a save at quit that reaches the disk ends the journal", S::SavingAtQuit, E::Saved, kManual, S::NoRun,
               kEndJournal},
        RunRow{"a save refused at quit keeps everything in the journal", S::SavingAtQuit, E::Refused, kManual,
               S::NoRun, kJournalNamesRefusal | kKeepJournalAtQuit},
        RunRow{"x-plane quitting with no file keeps the samples in the journal", S::SamplesWait, E::XPlaneQuitting,
               kNoFile, S::NoRun, kKeepJournalAtQuit},
        RunRow{"x-plane quitting a run that kept nothing ends its journal", S::Recording, E::XPlaneQuitting,
               kNothingKept, S::NoRun, kEndJournal},
        RunRow{"x-plane quitting a stop refused before the first sample keeps its journal", S::SamplesWait,
               E::XPlaneQuitting, kNothingKept, S::NoRun, kKeepJournalAtQuit},
        RunRow{"x-plane quitting with nothing waiting keeps nothing", S::NoRun, E::XPlaneQuitting, kNothingKept,
               S::NoRun, kNoRunAction},
        RunRow{"another aircraft saves the run under autorecord", S::Recording, E::AnotherAircraft, kAuto, S::Recording,
               kSaveRun | kForgetFlight},
        RunRow{"another aircraft without autorecord changes nothing", S::Recording, E::AnotherAircraft, kManual,
               S::Recording, kNoRunAction},
        RunRow{"another aircraft ends a held flight, its samples still wait", S::HeldForNextPart, E::AnotherAircraft,
               kAutoFull, S::FullBufferWaits, kForgetFlight},
        RunRow{"the rules' start opens a new flight", S::NoRun, E::AutomaticStart, kAuto, S::NoRun, kStartNewFlight},
        RunRow{"the rules' taxi-in goes on in the next part", S::NoRun, E::AutomaticNextPart, kAuto, S::NoRun,
               kStartNextPart},
        RunRow{"the rules' start while samples wait is held", S::FullBufferWaits, E::AutomaticStart, kAutoFull,
               S::HeldForNewFlight, kNoRunAction},
        RunRow{"the rules' start with a full buffer waiting is held", S::SamplesWait, E::AutomaticStart, kAutoFull,
               S::HeldForNewFlight, kNoRunAction},
        RunRow{"the rules' taxi-in while samples wait is held", S::FullBufferWaits, E::AutomaticNextPart, kAutoFull,
               S::HeldForNextPart, kNoRunAction},
        RunRow{"the rules' stop saves the run", S::Recording, E::AutomaticStop, kAuto, S::Recording, kSaveRun},
        RunRow{"the rules' stop ends a held flight, its samples still wait", S::HeldForNewFlight, E::AutomaticStop,
               kAutoFull, S::FullBufferWaits, kNoRunAction}),
    zrtest::StoryName{});

TEST(RunStates, AHeldFlightIsARunGoingOnForTheRules) {
    EXPECT_TRUE(RunGoesOn(S::Recording));
    EXPECT_TRUE(RunGoesOn(S::HeldForNextPart));
    EXPECT_TRUE(RunGoesOn(S::HeldForNewFlight));
    EXPECT_FALSE(RunGoesOn(S::FullBufferWaits));
    EXPECT_FALSE(RunGoesOn(S::AfterQuit));
    EXPECT_FALSE(RunGoesOn(S::NoRun));
}

TEST(RunStates, OnlyAHeldFullBufferIsRetried) {
    for (RunState s : {S::FullBufferWaits, S::HeldForNextPart, S::HeldForNewFlight})
        EXPECT_TRUE(WaitingSamplesRetried(s)) << static_cast<int>(s);
    for (RunState s : {S::NoRun, S::Recording, S::AfterQuit, S::SamplesWait, S::SavingFullBuffer, S::SavingAtQuit})
        EXPECT_FALSE(WaitingSamplesRetried(s)) << static_cast<int>(s) << ": the pilot's Stop saves these";
}

TEST(RunStates, AJournalIsKeptFromRecordUntilNothingWaits) {
    EXPECT_FALSE(JournalKept(S::NoRun));
    for (RunState s : {S::Recording, S::AfterQuit, S::SamplesWait, S::FullBufferWaits, S::HeldForNextPart,
                       S::HeldForNewFlight, S::SavingFullBuffer, S::SavingAtQuit})
        EXPECT_TRUE(JournalKept(s)) << static_cast<int>(s);
}

}  // namespace
