// The simulated X-Plane's core, called the way a plug-in calls it: datarefs, folder listings,
// menus, flight-loop scheduling and the scripted circuit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"
#include "xphost/SimulatedXPlane.h"
#include "support/StoryName.h"

namespace {

namespace fs = std::filesystem;

class HostCore : public ::testing::Test {
protected:
    xphost::SimulatedXPlane sim;
};

// --- datarefs -----------------------------------------------------------------------------------

TEST_F(HostCore, UnknownDatarefsGiveNullAndNullReadsAsZero) {
    XPLMDataRef ref = XPLMFindDataRef("sim/no/such/thing");
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(XPLMGetDatai(ref), 0);
    EXPECT_EQ(XPLMGetDataf(ref), 0.0f);
    EXPECT_EQ(XPLMGetDatad(ref), 0.0);
    float out[2] = {7, 7};
    EXPECT_EQ(XPLMGetDatavf(ref, out, 0, 2), 0);
    EXPECT_EQ(out[0], 7.0f) << "the buffer is left untouched";
}

TEST_F(HostCore, DoublesReadAsFloatsToo) {
    sim.datarefs().setDouble("sim/flightmodel/position/latitude", 47.25);
    XPLMDataRef ref = XPLMFindDataRef("sim/flightmodel/position/latitude");
    EXPECT_EQ(XPLMGetDatad(ref), 47.25);
    EXPECT_EQ(XPLMGetDataf(ref), 47.25f);
    EXPECT_EQ(XPLMGetDataRefTypes(ref), xplmType_Float | xplmType_Double);
}

struct ArrayRead {
    const char *story;
    bool nullBuffer;
    int offset, max, returned;
};

ZR_PRINTS_STORY(ArrayRead)

class FloatArrays : public HostCore, public ::testing::WithParamInterface<ArrayRead> {};

TEST_P(FloatArrays, CopyWhatExistsFromTheOffsetAndSayHowMuch) {
    const ArrayRead &c = GetParam();
    sim.datarefs().setFloats("sim/aircraft/parts/acf_gear_deploy", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    XPLMDataRef ref = XPLMFindDataRef("sim/aircraft/parts/acf_gear_deploy");
    std::vector<float> out(16, -1.0f);
    EXPECT_EQ(XPLMGetDatavf(ref, c.nullBuffer ? nullptr : out.data(), c.offset, c.max), c.returned) << c.story;
    if (!c.nullBuffer && c.returned > 0) {
        EXPECT_EQ(out[0], static_cast<float>(c.offset + 1)) << c.story;
        EXPECT_EQ(out[static_cast<size_t>(c.returned)], -1.0f) << c.story << ": nothing beyond what was returned";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FloatArrays,
                         ::testing::Values(ArrayRead{"a NULL buffer asks for the size", true, 5, 2, 10},
                                           ArrayRead{"all of it", false, 0, 10, 10},
                                           ArrayRead{"more than there is", false, 0, 16, 10},
                                           ArrayRead{"from an offset", false, 7, 5, 3},
                                           ArrayRead{"offset past the end", false, 10, 2, 0}),
                         zrtest::StoryName());

TEST_F(HostCore, ReadOnlyDatarefsRefuseWrites) {
    XPLMDataRef lat = XPLMFindDataRef("sim/flightmodel/position/latitude");
    double before = XPLMGetDatad(lat);
    XPLMSetDatad(lat, 1.0);
    EXPECT_EQ(XPLMGetDatad(lat), before);
    EXPECT_EQ(XPLMCanWriteDataRef(lat), 0);
}

// --- the X-Plane folder ---------------------------------------------------------------------------

TEST_F(HostCore, TheSystemPathIsTheRootWithATrailingSeparator) {
    char path[512];
    XPLMGetSystemPath(path);
    EXPECT_EQ(std::string(path), sim.systemPath());
    EXPECT_EQ(std::string(path).back(), XPLMGetDirectorySeparator()[0]);
}

// Outside the fixture: one simulator at a time, and this story needs two in turn.
TEST(HostFolder, ASecondSimulatorOnAnExistingFolderFindsWhatTheFirstLeftAndLeavesItBehind) {
    fs::path root;
    {
        xphost::SimulatedXPlane first;
        root = first.root() / "kept X-Plane";
        fs::create_directories(root);
    }
    EXPECT_FALSE(fs::exists(root)) << "a fresh folder goes with its simulator";
    root = fs::temp_directory_path() / ("xplane-kept-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(root);
    xphost::SimOptions options;
    options.existingRoot = root;
    {
        xphost::SimulatedXPlane first(options);
        EXPECT_EQ(first.root(), root);
        std::ofstream(root / "Resources" / "left.txt") << "by the first";
    }
    {
        xphost::SimulatedXPlane second(options);
        char path[512];
        XPLMGetSystemPath(path);
        EXPECT_EQ(std::string(path), second.systemPath());
        std::ifstream left(root / "Resources" / "left.txt");
        std::string text;
        std::getline(left, text);
        EXPECT_EQ(text, "by the first");
    }
    EXPECT_TRUE(fs::exists(root / "Resources" / "left.txt")) << "the caller's folder stays";
    fs::remove_all(root);
}

struct Listing {
    const char *story;
    int first, bufferSize, indexCount;
    int result, returned;
};

ZR_PRINTS_STORY(Listing)

class DirectoryContents : public HostCore, public ::testing::WithParamInterface<Listing> {
protected:
    void SetUp() override {
        fs::create_directories(folder());
        for (const char *name : {"a.txt", "bb.txt", "ccc.txt"}) std::ofstream(folder() / name) << "x";
        fs::create_directory(folder() / "folder");
    }
    fs::path folder() const { return sim.root() / "Resources" / "listing"; }
};

TEST_P(DirectoryContents, PacksNamesAndSaysWhetherAllFitted) {
    const Listing &c = GetParam();
    std::string dir = folder().string();
    std::vector<char> names(static_cast<size_t>(std::max(c.bufferSize, 1)), '#');
    std::vector<char *> indices(static_cast<size_t>(std::max(c.indexCount, 1)), names.data());
    int total = -1, returned = -1;
    int result = XPLMGetDirectoryContents(dir.c_str(), c.first, names.data(), c.bufferSize, indices.data(),
                                          c.indexCount, &total, &returned);
    EXPECT_EQ(result, c.result) << c.story;
    EXPECT_EQ(total, 4) << c.story << ": folders count too";
    EXPECT_EQ(returned, c.returned) << c.story;
    std::set<std::string> seen;
    for (int i = 0; i < returned; ++i) seen.insert(indices[static_cast<size_t>(i)]);
    EXPECT_EQ(seen.size(), static_cast<size_t>(returned)) << c.story;
    if (result == 1) {
        EXPECT_EQ(indices[static_cast<size_t>(returned)], nullptr) << c.story;
    }
}

// Names: a.txt (6 bytes), bb.txt (7), ccc.txt (8), folder (7): 28 bytes, 29 with the end mark.
INSTANTIATE_TEST_SUITE_P(Table, DirectoryContents,
                         ::testing::Values(Listing{"everything fits", 0, 64, 8, 1, 4},
                                           Listing{"names fit exactly, no room for the end", 0, 28, 8, 0, 4},
                                           Listing{"one byte more is enough", 0, 29, 8, 1, 4},
                                           Listing{"too few index slots", 0, 64, 4, 0, 4},
                                           Listing{"from the third entry on", 2, 64, 8, 1, 2},
                                           Listing{"past the last entry", 9, 64, 8, 1, 0}),
                         zrtest::StoryName());

// A missing folder, and an existing one named with the trailing separator the SDK forbids.
TEST_F(HostCore, AMissingFolderAndOneEndingInTheSeparatorListAsEmpty) {
    for (const std::string &folder : {(sim.root() / "nowhere").string(), sim.systemPath()}) {
        char names[16];
        char *indices[2];
        int total = -1, returned = -1;
        EXPECT_EQ(XPLMGetDirectoryContents(folder.c_str(), 0, names, sizeof names, indices, 2, &total, &returned), 1)
            << folder;
        EXPECT_EQ(total, 0) << folder;
        EXPECT_EQ(names[0], '\0') << folder;
        EXPECT_EQ(indices[0], nullptr) << folder;
    }
}

TEST_F(HostCore, TheUsersAircraftIsReportedWithItsFullPath) {
    sim.setUserAircraftFullPath(sim.systemPath() + "Aircraft" + sim.separator() + "Jet.acf");
    char file[256], path[512];
    XPLMGetNthAircraftModel(0, file, path);
    EXPECT_STREQ(file, "Jet.acf");
    EXPECT_EQ(std::string(path), sim.systemPath() + "Aircraft" + sim.separator() + "Jet.acf");
    XPLMGetNthAircraftModel(3, file, path);
    EXPECT_STREQ(file, "");
    EXPECT_STREQ(path, "");
}

// --- menus ------------------------------------------------------------------------------------------

std::vector<std::string> g_chosen;
void RecordChoice(void *menuRef, void *itemRef) {
    g_chosen.push_back(std::string(static_cast<const char *>(menuRef)) + ":" + static_cast<const char *>(itemRef));
}

TEST_F(HostCore, ChoosingAnItemCallsTheMenusHandlerWithBothReferences) {
    g_chosen.clear();
    static char menuRef[] = "mine", one[] = "one", two[] = "two";
    int item = XPLMAppendMenuItem(XPLMFindPluginsMenu(), "Tools", nullptr, 1);
    EXPECT_EQ(item, 0) << "indices count the caller's own items";
    XPLMMenuID menu = XPLMCreateMenu("Tools", XPLMFindPluginsMenu(), item, RecordChoice, menuRef);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(XPLMAppendMenuItem(menu, "One", one, 1), 0);
    EXPECT_EQ(XPLMAppendMenuItem(menu, "Two", two, 1), 1);
    EXPECT_TRUE(sim.chooseMenu({"Plugins", "Tools", "Two"}));
    EXPECT_FALSE(sim.chooseMenu({"Plugins", "Tools", "Three"}));
    EXPECT_EQ(g_chosen, std::vector<std::string>{"mine:two"});
    XPLMDestroyMenu(menu);
    EXPECT_FALSE(sim.chooseMenu({"Plugins", "Tools", "Two"}));
    EXPECT_EQ(XPLMAppendMenuItem(menu, "Late", nullptr, 1), -1) << "a destroyed menu takes no items";
}

// --- flight loops -------------------------------------------------------------------------------

struct LoopLog {
    std::vector<long long> frames;
    float next = 1.0f;
};
float CountingLoop(float, float, int counter, void *refcon) {
    auto *log = static_cast<LoopLog *>(refcon);
    log->frames.push_back(counter);
    return log->next;
}

TEST_F(HostCore, ALoopRunsAtTheIntervalItReturns) {
    LoopLog log;
    log.next = -2.0f;   // every second frame
    XPLMRegisterFlightLoopCallback(CountingLoop, 0.5f, &log);
    sim.runFrames(36);
    ASSERT_EQ(log.frames.size(), 4u);
    EXPECT_EQ(log.frames[0], 30) << "half a second after registration";
    EXPECT_EQ(log.frames[1], 32);
    log.next = 0.0f;   // stop calling me
    sim.runFrames(10);
    EXPECT_EQ(log.frames.size(), 5u);
    XPLMSetFlightLoopCallbackInterval(CountingLoop, -1.0f, 1, &log);
    log.next = -1.0f;
    sim.runFrames(3);
    EXPECT_EQ(log.frames.size(), 8u) << "re-armed, every frame";
    XPLMUnregisterFlightLoopCallback(CountingLoop, &log);
}

// A loop that takes two milliseconds a call, to be timed by the host.
float SlowLoop(float, float, int, void *) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < until) {
    }
    return -1.0f;
}

TEST_F(HostCore, EachCallIsTimedOnlyWhileTheHostIsAskedTo) {
    XPLMRegisterFlightLoopCallback(SlowLoop, -1.0f, nullptr);
    sim.runFrames(2);
    sim.timeFlightLoopCalls(true);
    sim.runFrames(2);
    sim.timeFlightLoopCalls(false);
    sim.runFrames(1);
    XPLMUnregisterFlightLoopCallback(SlowLoop, nullptr);
    const auto &calls = sim.flightLoopCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].seconds, 0.0) << "untimed before";
    EXPECT_GE(calls[2].seconds, 0.002);
    EXPECT_GE(calls[3].seconds, 0.002);
    EXPECT_LT(calls[3].seconds, 1.0) << "the call alone, not the frame's wait";
    EXPECT_EQ(calls[4].seconds, 0.0) << "untimed after";
}

TEST_F(HostCore, RegisteringWithZeroNeverCallsAndDuplicatesAreSeparateLoops) {
    LoopLog idle, twice;
    XPLMRegisterFlightLoopCallback(CountingLoop, 0.0f, &idle);
    XPLMRegisterFlightLoopCallback(CountingLoop, -1.0f, &twice);
    XPLMRegisterFlightLoopCallback(CountingLoop, -1.0f, &twice);
    twice.next = -1.0f;
    sim.runFrames(5);
    EXPECT_TRUE(idle.frames.empty());
    EXPECT_EQ(twice.frames.size(), 10u);
    XPLMUnregisterFlightLoopCallback(CountingLoop, &twice);   // removes the first match only
    sim.runFrames(5);
    EXPECT_EQ(twice.frames.size(), 15u);
    XPLMUnregisterFlightLoopCallback(CountingLoop, &twice);
    XPLMUnregisterFlightLoopCallback(CountingLoop, &idle);
    EXPECT_EQ(sim.registeredFlightLoops(), 0);
}

// --- the scripted circuit --------------------------------------------------------------------------

TEST_F(HostCore, TheScriptedCircuitTaxiesTakesOffFliesAroundAndLandsParked) {
    sim.flight().start();
    float topFeet = 0, topSpeed = 0, topTaxiMps = 0;
    bool gearWentUp = false, wentAirborne = false;
    XPLMDataRef onGround = XPLMFindDataRef("sim/flightmodel/failures/onground_any");
    XPLMDataRef groundSpeed = XPLMFindDataRef("sim/flightmodel/position/groundspeed");
    ASSERT_EQ(XPLMGetDatai(onGround), 1);
    ASSERT_EQ(XPLMGetDataf(groundSpeed), 0.0f);
    while (!sim.flight().finished() && sim.elapsedTime() < 1800) {
        sim.runFor(1.0);
        const xphost::FlightState &s = sim.flight().state();
        if (XPLMGetDatai(onGround) == 1 && !wentAirborne) topTaxiMps = std::max(topTaxiMps, XPLMGetDataf(groundSpeed));
        wentAirborne = wentAirborne || XPLMGetDatai(onGround) == 0;
        topFeet = std::max(topFeet, static_cast<float>(s.elevationMetres - 581.0) * 3.28f);
        topSpeed = std::max(topSpeed, s.airspeedKnots);
        gearWentUp = gearWentUp || s.gear == 0.0f;
    }
    EXPECT_TRUE(sim.flight().finished());
    EXPECT_GT(topFeet, 700.0f);
    EXPECT_GT(topSpeed, 80.0f);
    EXPECT_TRUE(gearWentUp);
    const xphost::FlightState &end = sim.flight().state();
    EXPECT_EQ(end.airspeedKnots, 0.0f);
    EXPECT_NEAR(end.elevationMetres, 581.0, 1e-9);
    EXPECT_EQ(end.gear, 1.0f);
    EXPECT_TRUE(wentAirborne);
    EXPECT_GT(topTaxiMps, 5.0f) << "taxi and take-off roll move on the ground";
    EXPECT_EQ(XPLMGetDatai(onGround), 1);
    EXPECT_EQ(XPLMGetDataf(groundSpeed), 0.0f) << "parked at the end";
}

// Where a point lies from a runway's threshold: metres along its heading, metres right of it.
struct OnRunway {
    double along, right;
};
OnRunway FromThreshold(double latitude, double longitude, double thresholdLatitude, double thresholdLongitude, double headingDeg) {
    const double kRad = 3.14159265358979323846 / 180.0;
    double north = (latitude - thresholdLatitude) * 111320.0;
    double east = (longitude - thresholdLongitude) * 111320.0 * std::cos(thresholdLatitude * kRad);
    double h = headingDeg * kRad;
    return {north * std::cos(h) + east * std::sin(h), east * std::cos(h) - north * std::sin(h)};
}

TEST_F(HostCore, ACircuitFromARunwayLiftsOffItsCentrelineAndTouchesDownBackOnIt) {
    struct Runway {
        double latitude, longitude;
        float heading;
    };
    for (const Runway &r : {Runway{47.26168412, 11.35693907, 260.98f}, Runway{60.0, 10.0, 30.0f}}) {
        sim.flight().startFromRunway(r.latitude, r.longitude, r.heading);
        XPLMDataRef onGround = XPLMFindDataRef("sim/flightmodel/failures/onground_any");
        std::vector<xphost::FlightState> changes;   // lift-off, then touchdown
        int before = 1;
        while (!sim.flight().finished() && sim.elapsedTime() < 3600) {
            sim.runFor(0.1);
            if (XPLMGetDatai(onGround) != before) changes.push_back(sim.flight().state());
            before = XPLMGetDatai(onGround);
        }
        ASSERT_EQ(changes.size(), 2u) << r.heading;
        OnRunway liftOff = FromThreshold(changes[0].latitude, changes[0].longitude, r.latitude, r.longitude, r.heading);
        OnRunway touchdown = FromThreshold(changes[1].latitude, changes[1].longitude, r.latitude, r.longitude, r.heading);
        EXPECT_NEAR(liftOff.along, 600, 50) << r.heading;
        EXPECT_NEAR(liftOff.right, 0, 1) << r.heading;
        EXPECT_NEAR(touchdown.along, 340, 50) << r.heading;
        EXPECT_NEAR(touchdown.right, 0, 10) << r.heading;   // the steps' flat earth drifts a little with latitude; a runway is 45 m wide
        EXPECT_NEAR(changes[1].headingDeg, r.heading, 1.0) << r.heading;
    }
}

TEST_F(HostCore, AFrozenAircraftStandsStillWhileTheClockRunsAndATeleportMovesIt) {
    sim.flight().start();
    sim.runFor(60.0);
    sim.flight().setFrozen(true);
    double lat = sim.datarefs().getDouble("sim/flightmodel/position/latitude");
    float zulu = sim.datarefs().getFloat("sim/time/zulu_time_sec");
    sim.runFor(5.0);
    EXPECT_EQ(sim.datarefs().getDouble("sim/flightmodel/position/latitude"), lat);
    EXPECT_EQ(sim.datarefs().getFloat("sim/flightmodel/position/groundspeed"), 0.0f);
    EXPECT_GT(sim.datarefs().getFloat("sim/time/zulu_time_sec"), zulu);
    sim.flight().teleport(51.47, -0.45, 25.0);
    sim.runFrames(1);
    EXPECT_EQ(sim.datarefs().getDouble("sim/flightmodel/position/latitude"), 51.47);
    EXPECT_EQ(sim.datarefs().getDouble("sim/flightmodel/position/elevation"), 25.0);
}

TEST_F(HostCore, PausingStopsTheClocksAndTheFlightButNotTheFlightLoops) {
    LoopLog log;
    log.next = -1.0f;
    XPLMRegisterFlightLoopCallback(CountingLoop, -1.0f, &log);
    sim.flight().start();
    sim.runFor(40.0);
    sim.setPaused(true);
    double lat = sim.datarefs().getDouble("sim/flightmodel/position/latitude");
    float local = sim.datarefs().getFloat("sim/time/local_time_sec");
    size_t calls = log.frames.size();
    sim.runFor(2.0);
    EXPECT_EQ(sim.datarefs().getDouble("sim/flightmodel/position/latitude"), lat);
    EXPECT_EQ(sim.datarefs().getFloat("sim/time/local_time_sec"), local);
    EXPECT_EQ(log.frames.size(), calls + 120);
    XPLMUnregisterFlightLoopCallback(CountingLoop, &log);
}

}  // namespace
