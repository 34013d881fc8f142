// AUTORECORD = 1: whole flights recorded hands-off, gate to gate, one file per flight, and a
// flight longer than the buffer continued in numbered parts with nothing lost or repeated.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "support/FileSizeLimit.h"
#include "support/Recorder.h"

using namespace zrtest;

namespace {

namespace fs = std::filesystem;

const std::string kAutoIni = std::string("[CONFIG]\nFRAMERATE = -1\nAUTORECORD = 1\n") + "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n";
constexpr int kCapacity = 250000;
constexpr double kFrame = 1.0 / 60.0;

class AutoRecord : public RecorderTest {
protected:
    std::set<std::string> recordings() const { return recordingsIn(dataDirectory()); }
    bool journalKept() const {
        for (const auto &entry : fs::directory_iterator(dataDirectory())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("ZephraneRecorderSafetyNet", 0) == 0 && entry.path().extension() != ".old") return true;
        }
        return false;
    }
    // The aircraft set by hand, the scripted flight left alone.
    void place(bool onGround, float groundSpeed) {
        sim.datarefs().setInt("sim/flightmodel/failures/onground_any", onGround ? 1 : 0);
        sim.datarefs().setFloat("sim/flightmodel/position/groundspeed", groundSpeed);
    }
    // Airborne with every frame kept: the run it starts, its automatic name's stem ("" if none).
    std::string flyKeepingEveryFrame() {
        sim.datarefs().setFloat("sim/flightmodel/position/indicated_airspeed", 0.0f);
        place(false, 60.0f);
        sim.runFor(2.0);
        const std::set<std::string> started = recordings();
        if (started.size() != 1) return "";
        return started.begin()->substr(0, started.begin()->size() - 4);
    }
    // Flies the scripted circuit to its end, noting every frame's state (what the next
    // frame's flight-loop call reads), then stands still for `standSeconds`.
    std::vector<xphost::FlightState> flyTheCircuit(double standSeconds) {
        std::vector<xphost::FlightState> flown;
        sim.flight().start();
        while (!sim.flight().finished()) {
            flown.push_back(sim.flight().state());
            sim.runFrames(1);
        }
        for (int i = 0; i < standSeconds * 60; ++i) {
            flown.push_back(sim.flight().state());
            sim.runFrames(1);
        }
        return flown;
    }
};

// Each sample's zulu time (frames apart): one after the other, none missing, none twice.
void ExpectOneSampleAFrame(const std::vector<ZPR_DataPoint> &records, const char *where) {
    for (size_t i = 1; i < records.size(); ++i) {
        const double step = records[i].ElapsedTime - records[i - 1].ElapsedTime;
        ASSERT_TRUE(step > 0.0 && step < 2 * kFrame) << where << ": sample " << i << " comes " << step << " s after the one before";
    }
}

TEST_F(AutoRecord, TheCircuitIsOneRecordingFromTheFirstMoveToStandingStillAndParkingRecordsNothing) {
    start(kAutoIni);
    sim.runFor(120.0);
    EXPECT_TRUE(recordings().empty()) << "parked: no run";
    std::vector<xphost::FlightState> flown = flyTheCircuit(45.0);
    ASSERT_EQ(recordings().size(), 1u);
    zrf::Recording r = readRecording(dataDirectory() / *recordings().begin());
    ASSERT_GT(r.records.size(), 10000u);
    EXPECT_FALSE(journalKept()) << "the automatic Stop retired the safety net";

    // The samples are frames the simulator flew, one after the other, from the first second
    // it moved to 30 s of standing still after it parked.
    size_t at = 0;
    while (at < flown.size() && flown[at].latitude != r.records[0].Latitude) ++at;
    ASSERT_LT(at, flown.size());
    EXPECT_GT(flown[at].groundSpeedMps, 2.0f) << "the first sample is of an aircraft moving";
    ASSERT_GT(at, 61u);
    EXPECT_LE(flown[at - 61].groundSpeedMps, 2.0f) << "it began within a second of the aircraft moving off";
    for (size_t i = 0; i < r.records.size(); ++i, ++at) {
        ASSERT_LT(at, flown.size());
        ASSERT_EQ(r.records[i].Latitude, flown[at].latitude) << "sample " << i << " is not the next frame";
    }
    ExpectOneSampleAFrame(r.records.copy(), "the circuit");
    const size_t stoodStill = flown.size() - at;
    EXPECT_GT(stoodStill, 10u * 60u) << "the recording ended after 30 s of standing still, not at the end";
}

TEST_F(AutoRecord, TwoCircuitsAreTwoRecordingsAndTheSafetyNetCoversEach) {
    start(kAutoIni);
    sim.flight().start();
    sim.runFor(120.0);
    EXPECT_TRUE(journalKept()) << "an automatic run has its safety net";
    while (!sim.flight().finished()) sim.runFor(1.0);
    sim.runFor(40.0);
    flyTheCircuit(40.0);
    ASSERT_EQ(recordings().size(), 2u);
    for (const std::string &name : recordings()) EXPECT_GT(readRecording(dataDirectory() / name).records.size(), 10000u) << name;
}

TEST_F(AutoRecord, AFlightOverThreeBuffersGoesOnInNumberedPartsWithEverySampleOnce) {
    start(kAutoIni);
    const std::string stem = flyKeepingEveryFrame();
    ASSERT_FALSE(stem.empty());
    const std::string first = stem + ".zrf";
    sim.runFrames(3 * kCapacity + 600);
    EXPECT_FALSE(messageShown("Recording Buffer Full.")) << "no message stops a long flight";
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    ASSERT_EQ(recordings(), (std::set<std::string>{first, stem + "_2.zrf", stem + "_3.zrf", stem + "_4.zrf"}));

    std::vector<ZPR_DataPoint> all;
    for (const char *part : {"", "_2", "_3", "_4"}) {
        zrf::Recording r = readRecording(dataDirectory() / (stem + part + ".zrf"));
        if (std::string(part) != "_4") {
            EXPECT_EQ(r.records.size(), static_cast<size_t>(kCapacity)) << part;
        }
        EXPECT_EQ(r.header.RecordedFPS, -1.0f);
        all.insert(all.end(), r.records.begin(), r.records.end());
    }
    EXPECT_GT(all.size(), 3u * kCapacity + 500u);
    ExpectOneSampleAFrame(all, "across the parts");
    EXPECT_NE(logText().find("Recording Buffer Full: " + first + " saved, the recording goes on in " + stem + "_2.zrf"),
              std::string::npos);
}

TEST_F(AutoRecord, AFullBufferTheDiskRefusesWaitsAndTheFlightGoesOnOnceTheDiskTakesWritesAgain) {
#ifdef _WIN32
    GTEST_SKIP() << "the write failure is injected with a POSIX file-size limit";
#else
    start(kAutoIni);
    const std::string stem = flyKeepingEveryFrame();
    ASSERT_FALSE(stem.empty());
    const std::string first = stem + ".zrf";
    sim.runFrames(kCapacity - 300);
    {
        FileSizeLimit diskTakes(1000);
        sim.runFrames(300);   // the buffer fills, and the disk refuses it
        EXPECT_FALSE(fs::exists(dataDirectory() / (stem + "_2.zrf"))) << "no next part while the samples wait";
        EXPECT_TRUE(messageShown("Unable to write Data File."));
        EXPECT_TRUE(messageShown("The samples are kept for the next file."));
        press(" OK");
        sim.runFor(60.0);   // still flying, the disk still full
        EXPECT_FALSE(messageShown("Unable to write Data File.")) << "the pilot is told once";
        EXPECT_TRUE(recordings().empty()) << "no empty automatic file stays behind";
    }
    sim.runFor(15.0);   // the disk takes writes again
    EXPECT_TRUE(fs::exists(dataDirectory() / (stem + "_2.zrf"))) << "the flight goes on in the next part";
    place(true, 0.0f);   // landed and standing
    sim.runFor(35.0);
    ASSERT_EQ(recordings(), (std::set<std::string>{first, stem + "_2.zrf"}));
    zrf::Recording waited = readRecording(dataDirectory() / first);
    EXPECT_EQ(waited.records.size(), static_cast<size_t>(kCapacity)) << "no sample recorded before is lost";
    ExpectOneSampleAFrame(waited.records.copy(), "the refused buffer");
    EXPECT_GT(readRecording(dataDirectory() / (stem + "_2.zrf")).records.size(), 30u * 60u);
    EXPECT_FALSE(journalKept());
#endif
}

// After an automatic run the pilot names a file and records: its full buffer goes on under
// the pilot's name, not the automatic run's.
TEST_F(AutoRecord, AFileThePilotNamedGoesOnInItsOwnNextPart) {
    start(kAutoIni);
    const std::string stem = flyKeepingEveryFrame();
    ASSERT_FALSE(stem.empty());
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    openRecorder();
    createFile("mine");
    press(" Record");
    sim.runFrames(kCapacity + 600);
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    EXPECT_EQ(recordings(), (std::set<std::string>{stem + ".zrf", "mine.zrf", "mine_2.zrf"}));
    EXPECT_NE(logText().find("Recording Buffer Full: mine.zrf saved, the recording goes on in mine_2.zrf"), std::string::npos);
}

// The start command during an automatic run: nothing begins twice.
TEST_F(AutoRecord, StartDuringARunChangesNothingAndIsNotLogged) {
    start(kAutoIni);
    const std::string stem = flyKeepingEveryFrame();
    ASSERT_FALSE(stem.empty());
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/start"));
    sim.runFor(1.0);
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    EXPECT_EQ(recordings(), std::set<std::string>{stem + ".zrf"});
    const std::string log = logText();
    const size_t first = log.find("Recording Started");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("Recording Started", first + 1), std::string::npos) << "one run, one start in the log";
    EXPECT_FALSE(journalKept()) << "one safety net, retired at Stop";
}

TEST_F(AutoRecord, APartNameTakenByALinkThatLeadsNowhereIsPassedOver) {
#ifdef _WIN32
    GTEST_SKIP() << "the link is made with a POSIX symbolic link";
#else
    start(kAutoIni);
    const std::string stem = flyKeepingEveryFrame();
    ASSERT_FALSE(stem.empty());
    const std::string first = stem + ".zrf";
    const fs::path link = dataDirectory() / (stem + "_2.zrf");
    fs::create_symlink(dataDirectory() / "nowhere.zrf", link);
    sim.runFrames(kCapacity + 600);
    EXPECT_FALSE(messageShown("Unable to create Data File.")) << "the flight goes on";
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    EXPECT_TRUE(fs::is_symlink(link) && !fs::exists(link)) << "the link is left as it was";
    std::vector<ZPR_DataPoint> all = readRecording(dataDirectory() / first).records.copy();
    const std::vector<ZPR_DataPoint> next = readRecording(dataDirectory() / (stem + "_3.zrf")).records.copy();
    ASSERT_GT(next.size(), 500u);
    all.insert(all.end(), next.begin(), next.end());
    ExpectOneSampleAFrame(all, "across the link");
#endif
}

// Landed, held 35 s on the taxiway (the flight is saved), taxied in and parked for 20 minutes.
TEST_F(AutoRecord, ATaxiInAfterAHoldGoesOnAsTheFlightsNextPartAndEndsAtTheGate) {
    start(kAutoIni);
    sim.flight().start();
    bool airborne = false;
    while (!airborne || sim.flight().state().onGround == 0) {
        airborne = airborne || sim.flight().state().onGround == 0;
        sim.runFrames(1);
    }
    sim.runFor(15.0);   // rolled out to taxi speed
    sim.flight().setFrozen(true);
    sim.runFor(35.0);
    ASSERT_EQ(recordings().size(), 1u);
    const std::string flight = *recordings().begin();
    const std::string taxiIn = flight.substr(0, flight.size() - 4) + "_2.zrf";
    EXPECT_GT(readRecording(dataDirectory() / flight).records.size(), 10000u) << "saved at the hold";
    // The computer's clock moves on a second, so a name of the taxi-in's own would not be the
    // flight's name with "_2".
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    sim.flight().setFrozen(false);
    while (!sim.flight().finished()) sim.runFrames(1);
    sim.runFor(20 * 60.0);
    ASSERT_EQ(recordings(), (std::set<std::string>{flight, taxiIn}));
    EXPECT_FALSE(journalKept()) << "no run goes on at the gate";
    zrf::Recording r = readRecording(dataDirectory() / taxiIn);
    ASSERT_GT(r.records.size(), 20u * 60u) << "the taxi-in";
    EXPECT_LT(r.records.size(), 90u * 60u) << "ended 30 s after parking";
    ExpectOneSampleAFrame(r.records.copy(), "the taxi-in");
}

TEST_F(AutoRecord, AfterAJumpToAnotherPlaceTheNextRunBeginsOnTheNextFrame) {
    start(kAutoIni);
    sim.flight().start();
    sim.runFor(120.0);
    sim.flight().teleport(51.47, -0.45, 600.0);
    sim.runFor(2.0);
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    ASSERT_EQ(recordings().size(), 2u);
    std::vector<zrf::Recording> runs;
    for (const std::string &name : recordings()) runs.push_back(readRecording(dataDirectory() / name));
    if (runs[0].records.front().Latitude > 50.0) std::swap(runs[0], runs[1]);
    const ZPR_DataPoint &lastBefore = runs[0].records.back(), &firstAfter = runs[1].records.front();
    EXPECT_LT(lastBefore.Latitude, 48.0) << "the old flight ends where it was";
    EXPECT_GT(firstAfter.Latitude, 51.0);
    EXPECT_LT(firstAfter.ElapsedTime - lastBefore.ElapsedTime, 2.5 * kFrame) << "only the jump's own frame is in neither";
}

TEST_F(AutoRecord, AUsersStopInFlightHoldsAutomaticStartingBackUntilTheAircraftHasStoodStill) {
    start(kAutoIni);
    sim.flight().start();
    sim.runFor(120.0);
    ASSERT_TRUE(sim.pressCommand("zephrane/recorder/stop"));
    ASSERT_EQ(recordings().size(), 1u);
    while (!sim.flight().finished()) sim.runFor(1.0);
    sim.runFor(10.0);
    EXPECT_EQ(recordings().size(), 1u) << "the rest of the flight is not recorded";
    sim.runFor(30.0);   // stood still: automatic starting is back
    sim.flight().start();
    sim.runFor(60.0);
    EXPECT_EQ(recordings().size(), 2u) << "the next flight is recorded again";
}

TEST_F(AutoRecord, APauseNeitherStartsNorStopsARun) {
    start(kAutoIni);
    sim.setPaused(true);
    place(false, 60.0f);
    sim.runFor(10.0);
    EXPECT_TRUE(recordings().empty()) << "airborne in a pause: no run";
    sim.setPaused(false);
    sim.runFor(10.0);
    ASSERT_EQ(recordings().size(), 1u);
    const std::string name = *recordings().begin();
    place(true, 0.0f);   // landed and standing
    sim.runFor(5.0);
    sim.setPaused(true);
    sim.runFor(60.0);
    EXPECT_EQ(fs::file_size(dataDirectory() / name), 0u) << "a pause is no standing still: the run goes on";
    sim.setPaused(false);
    sim.runFor(30.0);
    EXPECT_GT(fs::file_size(dataDirectory() / name), 280u) << "saved after 30 s of standing still";
}

struct NewFlightCase {
    const char *story;
    void (*happen)(xphost::SimulatedXPlane &sim);
};
ZR_PRINTS_STORY(NewFlightCase)

class NewFlight : public AutoRecord, public ::testing::WithParamInterface<NewFlightCase> {};

TEST_P(NewFlight, SavesTheRunAndTheNextMoveStartsAnother) {
    start(kAutoIni);
    sim.flight().start();
    sim.runFor(120.0);
    ASSERT_EQ(recordings().size(), 1u);
    const std::string first = *recordings().begin();
    GetParam().happen(sim);
    sim.runFor(0.5);
    zrf::Recording r = readRecording(dataDirectory() / first);
    EXPECT_GT(r.records.size(), 1000u);
    EXPECT_EQ(r.aircraftPath().find("Cessna_172SP.acf") != std::string::npos, true) << "the aircraft flown before";
    sim.runFor(2.0);
    EXPECT_EQ(recordings().size(), 2u) << "still flying: a run of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewFlight,
    ::testing::Values(
        NewFlightCase{"X-Plane loads another aircraft",
                      [](xphost::SimulatedXPlane &sim) { sim.loadUserAircraft("Aircraft/Laminar Research/Baron B58/Baron_58.acf"); }},
        NewFlightCase{"the aircraft is moved to another airport",
                      [](xphost::SimulatedXPlane &sim) { sim.flight().teleport(51.47, -0.45, 600.0); }}),
    StoryName());

TEST_F(AutoRecord, WithoutTheSettingAFlightStartsNothing) {
    start(kEveryFrameIni);
    sim.flight().start();
    sim.runFor(120.0);
    EXPECT_TRUE(recordings().empty());
}

struct SettingCase {
    const char *story;
    const char *ini;
    bool on;
};
ZR_PRINTS_STORY(SettingCase)

class AutoRecordSetting : public RecorderTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(AutoRecordSetting, IsReadFromConfigAndOnlyWhenOnAreTheFlightsDatarefsLookedUp) {
    start(std::string(GetParam().ini) + kVerboseIni);
    const std::vector<std::string> asked = sim.datarefLookups();
    const bool looked = std::find(asked.begin(), asked.end(), "sim/flightmodel/failures/onground_any") != asked.end();
    EXPECT_EQ(looked, GetParam().on);
    EXPECT_NE(logText().find("Parsing of ZephraneRecorder.ini file successful"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoRecordSetting,
                         ::testing::Values(SettingCase{"AUTORECORD 1 with the frame rate", "[CONFIG]\nFRAMERATE = 10\nAUTORECORD = 1\n", true},
                                           SettingCase{"autorecord in lower case", "[config]\nautorecord = 1\n", true},
                                           SettingCase{"any number but 0 is on", "[CONFIG]\nAUTORECORD = 2\n", true},
                                           SettingCase{"0 is off", "[CONFIG]\nAUTORECORD = 0\n", false},
                                           SettingCase{"a word is no number and off", "[CONFIG]\nAUTORECORD = YES\n", false}),
                         StoryName());

}  // namespace
