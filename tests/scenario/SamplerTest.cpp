// Sampling while a run is active: which samples are kept, what they hold, and what happens
// when the buffer is full. The aircraft is moved by setting X-Plane's datarefs directly.
#include <cmath>
#include <functional>
#include <limits>

#include "support/Recorder.h"

using namespace zrtest;
using xphost::DatarefStore;

namespace {


class Sampling : public RecorderTest {
protected:
    explicit Sampling(xphost::SimOptions options = {}) : RecorderTest(options) {}
    // A file open and a run under way; the first sampling call comes with the next 1 s tick.
    void recordEveryFrame(float airspeed) { startRun({airspeed, false, 1.0}); }
    DatarefStore &refs() { return sim.datarefs(); }
    zrf::Recording stopAndRead() {
        press(" Stop");
        return readRecording(recordingFile());
    }
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ChangeCase {
    const char *story;
    float airspeed;
    std::function<void(DatarefStore &)> change;
    bool kept;
};
ZR_PRINTS_STORY(ChangeCase)

class ChangeTest : public Sampling, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeTest, MovingOrTurningKeepsASampleWhileTheAircraftIsFlying) {
    const ChangeCase &c = GetParam();
    recordEveryFrame(c.airspeed);
    ASSERT_EQ(keptSamples(), 1) << "the first sample of a run differs from the zeros after start";
    c.change(refs());
    sim.runFrames(1);
    EXPECT_EQ(keptSamples(), c.kept ? 2 : 1) << c.story;
}

auto setD(const char *name, double v) { return [=](DatarefStore &r) { r.setDouble(name, v); }; }
auto setF(const char *name, float v) { return [=](DatarefStore &r) { r.setFloat(name, v); }; }
auto setI(const char *name, int v) { return [=](DatarefStore &r) { r.setInt(name, v); }; }
auto nothing() { return [](DatarefStore &) {}; }

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeTest,
    ::testing::Values(
        ChangeCase{"standing still at airspeed 0", 0.0f, nothing(), true},
        ChangeCase{"standing still at a negative airspeed", -1.0f, nothing(), true},
        ChangeCase{"airspeed NaN skips the test", kNaN, nothing(), true},
        ChangeCase{"flying, nothing changed", 80.0f, nothing(), false},
        ChangeCase{"flying, latitude moved", 80.0f, setD("sim/flightmodel/position/latitude", 47.5), true},
        ChangeCase{"flying, longitude moved", 80.0f, setD("sim/flightmodel/position/longitude", 11.5), true},
        ChangeCase{"flying, climbed", 80.0f, setD("sim/flightmodel/position/elevation", 900.0), true},
        ChangeCase{"flying, pitched", 80.0f, setF("sim/flightmodel/position/theta", 5.0f), true},
        ChangeCase{"flying, rolled", 80.0f, setF("sim/flightmodel/position/phi", -20.0f), true},
        ChangeCase{"flying, turned", 80.0f, setF("sim/flightmodel/position/psi", 90.0f), true},
        ChangeCase{"flying, latitude NaN", 80.0f, setD("sim/flightmodel/position/latitude", std::nan("")), true},
        ChangeCase{"flying, heading NaN", 80.0f, setF("sim/flightmodel/position/psi", kNaN), true},
        ChangeCase{"flying, only local x moved", 80.0f, setD("sim/flightmodel/position/local_x", 99.0), false},
        ChangeCase{"flying, only the controls moved", 80.0f, setF("sim/joystick/FC_ptch", 0.5f), false},
        ChangeCase{"flying, only the flaps moved", 80.0f, setF("sim/flightmodel/controls/flaprat", 0.5f), false},
        ChangeCase{"flying, only a light switched", 80.0f, setI("sim/cockpit/electrical/strobe_lights_on", 1), false},
        ChangeCase{"flying, only the gear moved", 80.0f,
                   [](DatarefStore &r) { r.setFloats("sim/aircraft/parts/acf_gear_deploy", std::vector<float>(10, 0.5f)); },
                   false}),
    StoryName());

TEST_F(Sampling, AFrozenAircraftWithTheClockRunningGivesNoNewSamplesAndNoDisplayRefresh) {
    recordEveryFrame(80.0f);
    press(" Display Data");
    std::string shown = displayRow(20);   // elapsed time of the last kept sample
    ASSERT_FALSE(shown.empty());
    sim.runFor(2.0);                      // the clock runs, zulu time moves on
    EXPECT_EQ(keptSamples(), 1);
    EXPECT_EQ(displayRow(20), shown);
}

TEST_F(Sampling, ThreeSamplesShowTwoInTheDataPointField) {
    recordEveryFrame(0.0f);
    sim.runFrames(2);
    EXPECT_EQ(dataPointText(), "2");
}

TEST_F(Sampling, ASecondRunComparesItsFirstSampleWithTheLastReadOfTheFirstRun) {
    recordEveryFrame(80.0f);
    refs().setFloat("sim/flightmodel/position/psi", 100.0f);
    sim.runFrames(1);
    ASSERT_EQ(dataPointText(), "1");
    press(" Stop");
    createFile();
    press(" Record");
    sim.runFor(1.0);
    EXPECT_EQ(dataPointText(), "1") << "nothing moved: the first call of the new run keeps nothing";
    refs().setFloat("sim/flightmodel/position/psi", 123.0f);
    sim.runFrames(1);
    EXPECT_EQ(dataPointText(), "0") << "the new file's first sample";
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile(1)).records.size(), 2u);
    EXPECT_EQ(readRecording(recordingFile(2)).records.size(), 1u);
}

TEST_F(Sampling, ARecordedSampleHoldsWhatTheDatarefsHeldAltitudeInFeet) {
    recordEveryFrame(0.0f);
    refs().setDouble("sim/flightmodel/position/latitude", 47.123456789);
    refs().setDouble("sim/flightmodel/position/longitude", -11.5);
    refs().setDouble("sim/flightmodel/position/elevation", 1000.0);
    refs().setDouble("sim/flightmodel/position/local_x", 1.5);
    refs().setDouble("sim/flightmodel/position/local_y", 2.5);
    refs().setDouble("sim/flightmodel/position/local_z", -3.5);
    refs().setFloat("sim/flightmodel/position/theta", 4.0f);
    refs().setFloat("sim/flightmodel/position/phi", -5.0f);
    refs().setFloat("sim/flightmodel/position/psi", 271.0f);
    refs().setFloats("sim/aircraft/parts/acf_gear_deploy", {0.1f, 0.2f, 0.3f, 0, 0, 0, 0, 0, 0, 1.0f});
    refs().setFloat("sim/flightmodel/controls/flaprat", 0.5f);
    refs().setFloat("sim/flightmodel/controls/sbrkrat", 0.25f);
    refs().setFloat("sim/joystick/FC_ptch", 0.1f);
    refs().setFloat("sim/joystick/FC_roll", -0.2f);
    refs().setFloat("sim/joystick/FC_hdng", 0.3f);
    refs().setInt("sim/cockpit/electrical/taxi_light_on", 1);
    refs().setInt("sim/cockpit/electrical/landing_lights_on", 2);
    refs().setInt("sim/cockpit/electrical/beacon_lights_on", 3);
    refs().setInt("sim/cockpit/electrical/nav_lights_on", 4);
    refs().setInt("sim/cockpit/electrical/strobe_lights_on", 5);
    sim.runFrames(1);
    float zulu = refs().getFloat("sim/time/zulu_time_sec");
    zrf::Recording r = stopAndRead();
    ASSERT_EQ(r.records.size(), 2u);
    const ZPR_DataPoint &s = r.records[1];
    EXPECT_EQ(s.Latitude, 47.123456789);
    EXPECT_EQ(s.Longitude, -11.5);
    EXPECT_EQ(s.Altitude, 1000.0 * 3.28);
    EXPECT_EQ(s.LocalX, 1.5);
    EXPECT_EQ(s.LocalY, 2.5);
    EXPECT_EQ(s.LocalZ, -3.5);
    EXPECT_EQ(s.Pitch, 4.0f);
    EXPECT_EQ(s.Roll, -5.0f);
    EXPECT_EQ(s.Heading, 271.0f);
    EXPECT_EQ(s.LandingGear[0], 0.1f);
    EXPECT_EQ(s.LandingGear[2], 0.3f);
    EXPECT_EQ(s.LandingGear[9], 1.0f);
    EXPECT_EQ(s.Flaps, 0.5f);
    EXPECT_EQ(s.Speedbrake, 0.25f);
    EXPECT_EQ(s.Elevator, 0.1f);
    EXPECT_EQ(s.Aileron, -0.2f);
    EXPECT_EQ(s.Rudder, 0.3f);
    EXPECT_EQ(s.TaxiLights, 1);
    EXPECT_EQ(s.LandingLights, 2);
    EXPECT_EQ(s.BeaconLights, 3);
    EXPECT_EQ(s.NavLights, 4);
    EXPECT_EQ(s.StrobeLights, 5);
    EXPECT_NEAR(s.ElapsedTime, zulu, 0.05f);
}

// --- the gear array of each X-Plane generation ----------------------------------------------

struct GearCase {
    const char *story;
    int version;
    int arraySize;
    int firstGear;
    int gearSlots;
};
ZR_PRINTS_STORY(GearCase)

class GearLayouts : public Sampling, public ::testing::WithParamInterface<GearCase> {
protected:
    GearLayouts() : Sampling(xphost::SimOptions{GetParam().version}) {}
};

TEST_P(GearLayouts, TheGearEntriesOfThisVersionFillTheFirstSlotsAndTheRestStayZero) {
    const GearCase &c = GetParam();
    std::vector<float> array(static_cast<size_t>(c.arraySize));
    for (int i = 0; i < c.arraySize; ++i) array[static_cast<size_t>(i)] = static_cast<float>(i + 1);
    start(kEveryFrameIni);
    sim.datarefs().setFloats("sim/aircraft/parts/acf_gear_deploy", array);
    openRecorder();
    createFile();
    press(" Record");
    sim.runFor(1.0);
    zrf::Recording r = stopAndRead();
    ASSERT_EQ(r.records.size(), 1u);
    for (int slot = 0; slot < 10; ++slot) {
        float expected = slot < c.gearSlots ? static_cast<float>(c.firstGear + slot + 1) : 0.0f;
        EXPECT_EQ(r.records[0].LandingGear[slot], expected) << "X-Plane " << c.version << ", slot " << slot;
    }
}

// The boundaries on both sides, so that a layout chosen one version early or late fails.
INSTANTIATE_TEST_SUITE_P(
    Table, GearLayouts,
    ::testing::Values(GearCase{"X-Plane 6.99, the last with five legs from entry 52", 699, 57, 52, 5},
                      GearCase{"X-Plane 7.00, the first with six legs from entry 67", 700, 73, 67, 6},
                      GearCase{"X-Plane 7.99, the last with six legs from entry 67", 799, 73, 67, 6},
                      GearCase{"X-Plane 8.00, the first with ten legs from entry 0", 800, 10, 0, 10},
                      GearCase{"X-Plane 11.00, ten legs from entry 0", 1100, 10, 0, 10}),
    StoryName());

TEST_F(Sampling, GearEntriesTheSimulatorDoesNotDeliverReadAsZeroNotAsTheLastValues) {
    recordEveryFrame(0.0f);   // the first sample saw ten deployed legs
    refs().setFloats("sim/aircraft/parts/acf_gear_deploy", std::vector<float>(10, 1.0f));
    sim.runFrames(1);
    refs().setFloats("sim/aircraft/parts/acf_gear_deploy", {0.5f, 0.5f, 0.5f});
    sim.runFrames(1);
    zrf::Recording r = stopAndRead();
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[1].LandingGear[9], 1.0f);
    for (int slot = 3; slot < 10; ++slot) EXPECT_EQ(r.records[2].LandingGear[slot], 0.0f) << slot;
}

// --- a full buffer ------------------------------------------------------------------------------

TEST_F(Sampling, AFullBufferEndsTheRunSavesEverySampleAndTellsTheUser) {
    recordEveryFrame(0.0f);
    sim.runFrames(250000 + 100);
    EXPECT_TRUE(messageShown("Recording Buffer Full."));
    EXPECT_FALSE(enabled(" Stop"));
    EXPECT_TRUE(enabled(" Create File"));
    zrf::Recording r = readRecording(recordingFile());
    EXPECT_EQ(r.fileSize, 280u + 144u * 250000u);
    EXPECT_EQ(r.records.size(), 250000u);
}

// --- pausing --------------------------------------------------------------------------------------

TEST_F(Sampling, APausedSimulatorGivesNoSamplesAndResumingSamplesAtOnce) {
    recordEveryFrame(0.0f);
    sim.setPaused(true);
    sim.runFrames(1);   // this call still sees the clock's last step before the pause
    int before = keptSamples();
    sim.runFor(3.0);
    EXPECT_EQ(keptSamples(), before) << "local time stands still while paused";
    sim.setPaused(false);
    sim.runFrames(2);   // the first frame moves the clock, the second samples it
    EXPECT_EQ(keptSamples(), before + 1);
}

}  // namespace
