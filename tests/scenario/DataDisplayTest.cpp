// The data display window: 25 labelled rows of the last kept sample and the header.
#include "support/Recorder.h"

using namespace zrtest;

namespace {

const char *const kLabels[25] = {
    "Latitude",      "Longitude",      "Altitude",      "Local x",      "Local y",
    "Local z",       "Pitch",          "Roll",          "Heading",      "Landing Gear",
    "Flaps",         "Speedbrake",     "Elevator",      "Aileron",      "Rudder",
    "Taxi Lights",   "Landing Lights", "Beacon Lights", "Nav Lights",   "Strobe Lights",
    "Elapsed Time",  "File Version",   "File Type",     "Frame Offset", "Recorded FPS",
};

class DataDisplay : public RecorderTest {
protected:
    void recordEveryFrame(float airspeed) { startRun({airspeed, true}); }
};

TEST_F(DataDisplay, ShowsAllLabelsAndEmptyValuesBeforeTheFirstSample) {
    start();
    openRecorder();
    press(" Display Data");
    for (int row = 0; row < 25; ++row) {
        void *label = sim.findWidget(kLabels[row]);
        ASSERT_NE(label, nullptr) << kLabels[row];
        int l, t, r, b;
        sim.geometryOf(label, &l, &t, &r, &b);
        EXPECT_EQ(t, 550 - 15 * row) << kLabels[row];
        EXPECT_EQ(displayRow(row), "") << kLabels[row];
    }
}

TEST_F(DataDisplay, AKeptSampleFillsEveryRowInItsFormat) {
    recordEveryFrame(0.0f);
    sim.datarefs().setFloat("sim/flightmodel/position/phi", 12.5f);
    sim.datarefs().setInt("sim/cockpit/electrical/beacon_lights_on", 1);
    sim.datarefs().setDouble("sim/flightmodel/position/elevation", 100.0);
    sim.runFor(1.0);
    EXPECT_EQ(displayRow(7), "12.500000");
    EXPECT_EQ(displayRow(17), "1");
    EXPECT_EQ(displayRow(2), "328.000000");
    EXPECT_EQ(displayRow(21), "3");
    EXPECT_EQ(displayRow(22), "1");
    EXPECT_EQ(displayRow(23), "0");
    EXPECT_EQ(displayRow(24), "-1.000000");
}

TEST_F(DataDisplay, ASkippedSampleLeavesTheValuesAsTheyWere) {
    recordEveryFrame(80.0f);
    sim.runFor(1.0);
    std::string heading = displayRow(8);
    sim.datarefs().setDouble("sim/flightmodel/position/local_x", 5000.0);
    sim.runFrames(3);
    EXPECT_EQ(displayRow(3), "0.000000") << "local x alone keeps no sample";
    EXPECT_EQ(displayRow(8), heading);
}

TEST_F(DataDisplay, ShownAgainItShowsTheSampleKeptWhileItWasHidden) {
    recordEveryFrame(0.0f);
    press(" Display Data");   // hide it again
    sim.datarefs().setFloat("sim/flightmodel/position/psi", 42.0f);
    sim.runFor(1.0);
    press(" Display Data");
    EXPECT_EQ(displayRow(8), "42.000000");
}

TEST_F(DataDisplay, ShownAfterSkippedSamplesItShowsTheLastKeptOne) {
    recordEveryFrame(80.0f);
    press(" Display Data");   // hide it again
    sim.datarefs().setFloat("sim/flightmodel/position/psi", 42.0f);
    sim.runFor(1.0);   // the first tick keeps a sample, then the aircraft flies unchanged
    int kept = keptSamples();
    // Moving only in local coordinates and on the controls keeps no sample.
    sim.datarefs().setDouble("sim/flightmodel/position/local_x", 5000.0);
    sim.datarefs().setFloat("sim/joystick/FC_ptch", 0.5f);
    sim.runFrames(3);
    ASSERT_EQ(keptSamples(), kept);
    press(" Display Data");
    EXPECT_EQ(displayRow(8), "42.000000");
    EXPECT_EQ(displayRow(3), "0.000000") << "local x of a skipped sample";
    EXPECT_EQ(displayRow(12), "0.000000") << "elevator of a skipped sample";
}

TEST_F(DataDisplay, AValueTooLongForItsFieldIsShownInExponentForm) {
    recordEveryFrame(0.0f);
    sim.datarefs().setDouble("sim/flightmodel/position/latitude", 1e300);
    sim.runFor(1.0);
    EXPECT_EQ(displayRow(0), "1.000000e+300");
}

}  // namespace
