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

// Each row with a value no other row has, so a value shown in the wrong row cannot pass.
struct RowCase {
    const char *label;
    const char *dataref;   // set before the sample; null for the header's rows
    char type;             // 'd' double, 'f' float, 'i' int, 'g' the first gear entry
    double value;
    const char *shown;
};

const RowCase kRows[25] = {
    {"Latitude", "sim/flightmodel/position/latitude", 'd', 47.25, "47.250000"},
    {"Longitude", "sim/flightmodel/position/longitude", 'd', -11.5, "-11.500000"},
    {"Altitude", "sim/flightmodel/position/elevation", 'd', 250.0, "820.000000"},   // feet
    {"Local x", "sim/flightmodel/position/local_x", 'd', 1.25, "1.250000"},
    {"Local y", "sim/flightmodel/position/local_y", 'd', 2.5, "2.500000"},
    {"Local z", "sim/flightmodel/position/local_z", 'd', -3.75, "-3.750000"},
    {"Pitch", "sim/flightmodel/position/theta", 'f', 4.5, "4.500000"},
    {"Roll", "sim/flightmodel/position/phi", 'f', -5.5, "-5.500000"},
    {"Heading", "sim/flightmodel/position/psi", 'f', 271.25, "271.250000"},
    {"Landing Gear", "sim/aircraft/parts/acf_gear_deploy", 'g', 0.125, "0.125000"},
    {"Flaps", "sim/flightmodel/controls/flaprat", 'f', 0.375, "0.375000"},
    {"Speedbrake", "sim/flightmodel/controls/sbrkrat", 'f', 0.625, "0.625000"},
    {"Elevator", "sim/joystick/FC_ptch", 'f', 0.0625, "0.062500"},
    {"Aileron", "sim/joystick/FC_roll", 'f', -0.1875, "-0.187500"},
    {"Rudder", "sim/joystick/FC_hdng", 'f', 0.875, "0.875000"},
    {"Taxi Lights", "sim/cockpit/electrical/taxi_light_on", 'i', 4, "4"},
    {"Landing Lights", "sim/cockpit/electrical/landing_lights_on", 'i', 5, "5"},
    {"Beacon Lights", "sim/cockpit/electrical/beacon_lights_on", 'i', 6, "6"},
    {"Nav Lights", "sim/cockpit/electrical/nav_lights_on", 'i', 7, "7"},
    {"Strobe Lights", "sim/cockpit/electrical/strobe_lights_on", 'i', 8, "8"},
    {"Elapsed Time", "sim/time/zulu_time_sec", 'f', 45296.5, "45296.500000"},
    {"File Version", nullptr, 0, 0, "3"},
    {"File Type", nullptr, 0, 0, "1"},
    {"Frame Offset", nullptr, 0, 0, "0"},
    {"Recorded FPS", nullptr, 0, 0, "-1.000000"},   // FRAMERATE = -1
};

void setRow(xphost::DatarefStore &refs, const RowCase &row) {
    switch (row.type) {
    case 'd': refs.setDouble(row.dataref, row.value); break;
    case 'f': refs.setFloat(row.dataref, static_cast<float>(row.value)); break;
    case 'i': refs.setInt(row.dataref, static_cast<int>(row.value)); break;
    case 'g': refs.setFloats(row.dataref, {static_cast<float>(row.value), 0.5f, 0.5f}); break;
    default: break;
    }
}

TEST_F(DataDisplay, AKeptSampleShowsEachValueInItsOwnLabelledRow) {
    startRun({0.0f, true, 1.0});
    for (const RowCase &row : kRows) setRow(sim.datarefs(), row);
    sim.runFrames(1);   // the loop reads what was set before X-Plane's clock moves on
    for (int i = 0; i < 25; ++i) {
        const RowCase &row = kRows[i];
        void *label = sim.findWidget(row.label);
        ASSERT_NE(label, nullptr) << row.label;
        int l, t, r, b;
        sim.geometryOf(label, &l, &t, &r, &b);
        EXPECT_EQ(t, 550 - 15 * i) << row.label << " is in row " << i;
        EXPECT_EQ(displayRow(i), row.shown) << row.label;
    }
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
