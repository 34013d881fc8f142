// The rules AUTORECORD starts and stops runs by, reading by reading: the thresholds, the jump
// to another place, the taxi-in after a landing, and a user's Stop holding automatic starting back.
#include <gtest/gtest.h>

#include <vector>

#include "recording/AutoRecordRules.h"
#include "support/StoryName.h"

namespace {

using Action = AutoRecordAction;

// `times` readings of `seconds` each, `north` metres further each time, with a run going on
// or not; the rules' answer to the last one is what the row expects.
struct Steps {
    bool onGround;
    float groundSpeed;
    int times;
    bool running;
    double north = 0.0;
    float seconds = 1.0f;
};

struct RulesCase {
    const char *story;
    std::vector<Steps> steps;
    Action last;
};
ZR_PRINTS_STORY(RulesCase)

constexpr bool kGround = true, kAir = false, kRun = true, kIdle = false;

class AutoRecordRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(AutoRecordRules, AnswerTheLastReadingAsTheRowSays) {
    AutoRecordMemory memory;
    double latitude = 47.26;
    Action action = Action::None;
    for (const Steps &s : GetParam().steps)
        for (int i = 0; i < s.times; ++i) {
            latitude += s.north / 111320.0;
            action = NextAutoRecordAction(memory, AutoRecordReading{s.onGround, s.groundSpeed, latitude, 11.34, s.seconds},
                                          s.running);
        }
    EXPECT_EQ(action, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoRecordRules,
    ::testing::Values(
        RulesCase{"parked starts nothing", {{kGround, 0.0f, 60, kIdle}}, Action::None},
        RulesCase{"creeping at 1.9 m/s on the ground starts nothing", {{kGround, 1.9f, 10, kIdle}}, Action::None},
        RulesCase{"taxiing at 2.1 m/s starts a run", {{kGround, 2.1f, 1, kIdle}}, Action::Start},
        RulesCase{"airborne at no ground speed starts a run", {{kAir, 0.0f, 1, kIdle}}, Action::Start},
        RulesCase{"a hold short of a minute without having flown keeps the run",
                  {{kGround, 5.0f, 10, kRun}, {kGround, 0.0f, 60, kRun}}, Action::None},
        RulesCase{"landed and stood still 29 s keeps the run",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 29, kRun}}, Action::None},
        RulesCase{"landed and stood still 30 s stops the run",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}}, Action::Stop},
        RulesCase{"rolling at 0.6 m/s after landing is not standing still",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.6f, 120, kRun}}, Action::None},
        RulesCase{"a stop in the taxi after landing starts the still time again",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 20, kRun}, {kGround, 3.0f, 1, kRun}, {kGround, 0.0f, 20, kRun}},
                  Action::None},
        RulesCase{"the still time counts seconds, not readings",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 750, kRun, 0.0, 0.04f}}, Action::Stop},
        RulesCase{"flying 300 m in a second is no jump", {{kAir, 300.0f, 5, kRun, 300.0}}, Action::None},
        RulesCase{"a jump of 3 km in a second ends the run",
                  {{kGround, 5.0f, 5, kRun, 5.0}, {kGround, 0.0f, 1, kRun, 3000.0}}, Action::Stop},
        RulesCase{"after a jump the next move starts a run of its own",
                  {{kGround, 5.0f, 5, kRun, 5.0}, {kGround, 0.0f, 1, kRun, 3000.0}, {kGround, 5.0f, 1, kIdle}},
                  Action::Start},
        RulesCase{"after the user's Stop moving on starts nothing",
                  {{kAir, 60.0f, 10, kRun}, {kAir, 60.0f, 1, kIdle}, {kGround, 0.0f, 29, kIdle}, {kGround, 5.0f, 1, kIdle}},
                  Action::None},
        RulesCase{"after the user's Stop and 30 s standing still moving starts a run",
                  {{kAir, 60.0f, 10, kRun}, {kAir, 60.0f, 1, kIdle}, {kGround, 0.0f, 30, kIdle}, {kGround, 5.0f, 1, kIdle}},
                  Action::Start},
        RulesCase{"after an automatic stop the next take-off starts a run",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 5, kIdle}, {kAir, 60.0f, 1, kIdle}},
                  Action::Start},
        // Landed, saved at a hold on the taxiway: the taxi-in is the flight's, and ends at the gate.
        RulesCase{"after an automatic stop moving on the ground goes on as the flight's next part",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 5, kIdle}, {kGround, 5.0f, 1, kIdle}},
                  Action::StartNextPart},
        RulesCase{"the taxi-in stops once the aircraft has stood still 30 s",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 5, kIdle}, {kGround, 5.0f, 1, kIdle}, {kGround, 5.0f, 60, kRun},
                   {kGround, 0.0f, 30, kRun}},
                  Action::Stop},
        RulesCase{"the taxi-in stood still 29 s goes on",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 5, kIdle}, {kGround, 5.0f, 1, kIdle}, {kGround, 5.0f, 60, kRun},
                   {kGround, 0.0f, 29, kRun}},
                  Action::None},
        RulesCase{"a second hold in the taxi-in: the move after it is still the flight's",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 5.0f, 1, kIdle}, {kGround, 5.0f, 60, kRun}, {kGround, 0.0f, 30, kRun},
                   {kGround, 0.0f, 40, kIdle}, {kGround, 5.0f, 1, kIdle}},
                  Action::StartNextPart},
        RulesCase{"a run the pilot begins parked after landing is no taxi-in: standing still keeps it",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 5, kIdle}, {kGround, 0.0f, 60, kRun}},
                  Action::None},
        RulesCase{"parked 5 minutes after landing the next move is a flight of its own",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 270, kIdle}, {kGround, 5.0f, 1, kIdle}},
                  Action::Start},
        RulesCase{"and its hold short keeps the run",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 270, kIdle}, {kGround, 5.0f, 60, kRun},
                   {kGround, 0.0f, 60, kRun}},
                  Action::None},
        RulesCase{"a jump after landing makes the next move a flight of its own",
                  {{kAir, 60.0f, 10, kRun}, {kGround, 0.0f, 30, kRun}, {kGround, 0.0f, 1, kIdle, 3000.0}, {kGround, 5.0f, 1, kIdle}},
                  Action::Start}),
    zrtest::StoryName());

TEST(AutoRecordRulesMemory, AnotherAircraftIsAnotherFlightEvenStandingStill) {
    AutoRecordMemory memory;
    for (int i = 0; i < 5; ++i) NextAutoRecordAction(memory, AutoRecordReading{false, 60.0f, 47.0, 11.0, 1.0f}, true);
    NextAutoRecordAction(memory, AutoRecordReading{false, 60.0f, 47.0, 11.0, 1.0f}, false);   // the user's Stop
    ForgetFlight(memory);
    EXPECT_EQ(NextAutoRecordAction(memory, AutoRecordReading{true, 5.0f, 12.0, 100.0, 1.0f}, false), Action::Start)
        << "neither the Stop before nor the far place holds the new aircraft's run back";
}

}  // namespace
