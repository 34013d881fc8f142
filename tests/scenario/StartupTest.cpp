// Loading the recorder into X-Plane: what it tells X-Plane, what it registers, what it logs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "support/Recorder.h"

using namespace zrtest;

namespace {

class Startup : public RecorderTest {};

const char *const kSampledDatarefs[] = {
    "sim/flightmodel/position/local_x",         "sim/flightmodel/position/local_y",
    "sim/flightmodel/position/local_z",         "sim/flightmodel/position/theta",
    "sim/flightmodel/position/phi",             "sim/flightmodel/position/psi",
    "sim/aircraft/parts/acf_gear_deploy",       "sim/flightmodel/controls/flaprat",
    "sim/flightmodel/controls/sbrkrat",         "sim/joystick/FC_ptch",
    "sim/joystick/FC_roll",                     "sim/joystick/FC_hdng",
    "sim/cockpit/electrical/taxi_light_on",     "sim/cockpit/electrical/landing_lights_on",
    "sim/cockpit/electrical/beacon_lights_on",  "sim/cockpit/electrical/nav_lights_on",
    "sim/cockpit/electrical/strobe_lights_on",  "sim/time/zulu_time_sec",
    "sim/flightmodel/position/latitude",        "sim/flightmodel/position/longitude",
    "sim/flightmodel/position/elevation",
};

}  // namespace

TEST_F(Startup, TellsXPlaneItsNameSignatureAndDescription) {
    xphost::PluginInfo info = start();
    EXPECT_EQ(info.startResult, 1);
    EXPECT_EQ(info.name, "ZephraneRecorder");
    EXPECT_EQ(info.signature, "tolvenmark.projects.zephranerecorder");
    EXPECT_EQ(info.description, "A plug-in that records Traffic Data.");
}

TEST_F(Startup, AddsTheZephraneRecorderSubmenuWithRunAndQuit) {
    start();
    auto plugins = sim.menuItems({"Plugins"});
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0].name, "Zephrane Recorder");
    EXPECT_TRUE(plugins[0].hasSubmenu);
    auto items = sim.menuItems({"Plugins", "Zephrane Recorder"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "Run");
    EXPECT_EQ(items[0].itemRef, "ZephraneRecorderRun");
    EXPECT_EQ(items[1].name, "Quit");
    EXPECT_EQ(items[1].itemRef, "ZephraneRecorderQuit");
}

TEST_F(Startup, LooksUpTheSampledDatarefsInTableOrderThenAirspeedAndLocalTime) {
    start();
    std::vector<std::string> expected(std::begin(kSampledDatarefs), std::end(kSampledDatarefs));
    expected.push_back("sim/flightmodel/position/indicated_airspeed");
    expected.push_back("sim/time/local_time_sec");
    EXPECT_EQ(sim.datarefLookups(), expected);
}

TEST_F(Startup, RegistersOneFlightLoopThatFirstRunsOneSecondLater) {
    start();
    EXPECT_EQ(sim.registeredFlightLoops(), 1);
    EXPECT_EQ(sim.registeredIntervals(), std::vector<float>{1.0f});
    sim.runFor(0.9);
    EXPECT_TRUE(sim.flightLoopCalls().empty());
    sim.runFor(0.2);
    ASSERT_EQ(sim.flightLoopCalls().size(), 1u);
    EXPECT_NEAR(sim.flightLoopCalls()[0].at, 1.0, 1.0 / 60);
    EXPECT_FLOAT_EQ(sim.flightLoopCalls()[0].returned, 1.0f);
}

TEST_F(Startup, StopUnregistersTheFlightLoopAndRemovesTheMenu) {
    start();
    sim.unload();
    EXPECT_EQ(sim.registeredFlightLoops(), 0);
    EXPECT_TRUE(sim.menuItems({"Plugins"}).empty());
}

TEST_F(Startup, TheLogStartsWithTheBannerAndTheConfigurationReport) {
    start();
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Zephrane Recorder v2.50 by Tolvenmark");
    EXPECT_EQ(lines[1], "Parsing ZephraneRecorder.ini file");
    EXPECT_EQ(lines[2], "No ZephraneRecorder.ini file found.");
}

TEST_F(Startup, TheLogIsPlainTextWithThePlatformsLineEnds) {
    start();
    std::string raw = readText(dataDirectory() / "ZephraneRecorderLog.txt");
#ifdef _WIN32
    EXPECT_EQ(raw.rfind("Zephrane Recorder v2.50 by Tolvenmark\r\nParsing", 0), 0u);
#else
    EXPECT_EQ(raw.rfind("Zephrane Recorder v2.50 by Tolvenmark\nParsing", 0), 0u);
#endif
}

TEST_F(Startup, ARestartEmptiesTheLogOfThePreviousRun) {
    start(kVerboseIni);
    sim.loadUserAircraft("Aircraft/General Aviation/Cirrus SR22/SR22.acf");
    ASSERT_GT(logLines().size(), 3u);
    sim.unload();
    writeText(dataDirectory() / "ZephraneRecorder.ini", "; nothing configured\n");
    start();
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Zephrane Recorder v2.50 by Tolvenmark");
}

TEST_F(Startup, EveryLoadIsAFreshInstanceOfThePlugin) {
    // The change test remembers the last position read; a fresh instance starts from zeros,
    // so the same still aircraft is sampled again after a reload.
    const std::string ini = "[CONFIG]\nFRAMERATE = -1\n";
    sim.datarefs().setFloat("sim/flightmodel/position/indicated_airspeed", 80.0f);
    for (int load = 1; load <= 2; ++load) {
        start(ini);
        openRecorder();
        createFile();
        press(" Record");
        sim.runFor(1.5);
        press(" Stop");
        sim.unload();
    }
    EXPECT_EQ(readRecording(recordingFile(1)).records.size(), 1u);
    EXPECT_EQ(readRecording(recordingFile(2)).records.size(), 1u);
}

// --- the plane-loaded message ---------------------------------------------------------------

struct MessageCase {
    const char *story;
    int from;
    int message;
    std::intptr_t param;
    bool acts;
};
ZR_PRINTS_STORY(MessageCase)

class PlaneLoadedMessage : public RecorderTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PlaneLoadedMessage, OnlyXPlaneReportingTheUsersAircraftIsTakenUp) {
    start(kVerboseIni);
    sim.setUserAircraftFullPath(sim.systemPath() + "Aircraft" + sim.separator() + "Jet.acf");
    const MessageCase &c = GetParam();
    sim.sendMessage(c.from, c.message, c.param);
    std::string log = logText();
    EXPECT_EQ(log.find("Aircraft used in this recording") != std::string::npos, c.acts) << c.story << "\n" << log;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaneLoadedMessage,
    ::testing::Values(MessageCase{"X-Plane loaded the user aircraft", 0, 102, 0, true},
                      MessageCase{"another plug-in says a plane loaded", 3, 102, 0, false},
                      MessageCase{"X-Plane loaded an AI aircraft", 0, 102, 1, false},
                      MessageCase{"the user aircraft crashed", 0, 101, 0, false},
                      MessageCase{"the user aircraft was unloaded", 0, 106, 0, false},
                      MessageCase{"a message a plug-in defined", 0, 0x8000001, 0, false}),
    StoryName());

// --- aircraft paths ---------------------------------------------------------------------------

struct AircraftPathCase {
    const char *story;
    bool underRoot;        // the full path begins with X-Plane's root
    std::string tail;      // what follows the root (or another folder)
    std::string stored;    // what the header keeps
    bool reportedTooLong;
};
ZR_PRINTS_STORY(AircraftPathCase)

class AircraftPaths : public RecorderTest, public ::testing::WithParamInterface<AircraftPathCase> {};

TEST_P(AircraftPaths, TheHeaderKeepsThePathRelativeToTheRootCutTo255Characters) {
    start(kVerboseIni);
    const AircraftPathCase &c = GetParam();
    std::string full = (c.underRoot ? sim.systemPath() : std::string("/elsewhere/hangar/")) + c.tail;
    sim.setUserAircraftFullPath(full);
    sim.sendMessage(0, 102, 0);
    auto lines = logLines();
    auto used = std::find(lines.begin(), lines.end(), "Aircraft used in this recording");
    ASSERT_NE(used, lines.end()) << c.story;
    ASSERT_NE(used + 1, lines.end());
    EXPECT_EQ(*(used + 1), c.stored) << c.story;
    EXPECT_EQ(logText().find("Aircraft path too long " + full) != std::string::npos, c.reportedTooLong) << c.story;
    EXPECT_NE(logText().find("GetAircraftModel :: FileName = "), std::string::npos);
}

const std::string k255(255 - 9, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, AircraftPaths,
    ::testing::Values(
        AircraftPathCase{"under the root", true, "Aircraft/C172/c172.acf", "Aircraft/C172/c172.acf", false},
        AircraftPathCase{"outside the root, from Aircraft on", false, "Aircraft/C172/c172.acf", "Aircraft/C172/c172.acf", false},
        AircraftPathCase{"outside the root, no Aircraft folder", false, "Planes/c172.acf", "", false},
        AircraftPathCase{"exactly 255 characters", true, "Aircraft/" + k255, "Aircraft/" + k255, false},
        AircraftPathCase{"longer than 255 characters", true, "Aircraft/" + k255 + "yyyy", "Aircraft/" + k255, true}),
    StoryName());

// --- the log and the debug channel under the logging settings -------------------------------

struct LogCase {
    const char *story;
    std::string ini;
    bool fileGetsLevel2, fileGetsLevel3, debugGetsLevel2, debugGetsLevel3;
};
ZR_PRINTS_STORY(LogCase)

class LoggingSettings : public RecorderTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LoggingSettings, LogToFileEntriesReachTheOutputsTheSettingsLetThrough) {
    const LogCase &c = GetParam();
    start(c.ini);
    sim.sendMessage(0, 102, 0);   // level 3 aircraft query, then two level 2 entries
    std::string file = logText(), debug = sim.debugOutput();
    EXPECT_EQ(file.find("Aircraft used in this recording") != std::string::npos, c.fileGetsLevel2) << c.story;
    EXPECT_EQ(file.find("GetAircraftModel") != std::string::npos, c.fileGetsLevel3) << c.story;
    EXPECT_EQ(debug.find("Aircraft used in this recording\n") != std::string::npos, c.debugGetsLevel2) << c.story;
    EXPECT_EQ(debug.find("GetAircraftModel") != std::string::npos, c.debugGetsLevel3) << c.story;
    // The banner and the configuration report are written whatever the settings say.
    EXPECT_EQ(file.rfind("Zephrane Recorder v2.50 by Tolvenmark\n", 0), 0u) << c.story;
    EXPECT_NE(debug.find("Parsing ZephraneRecorder.ini file\n"), std::string::npos) << c.story;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoggingSettings,
    ::testing::Values(
        LogCase{"defaults: both outputs off", "", false, false, false, false},
        LogCase{"log file on at level 2", "[DEBUG]\nLOGFILE = 1\n", true, false, false, false},
        LogCase{"log file on at level 3", "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n", true, true, false, false},
        LogCase{"level 0 silences everything", "[DEBUG]\nLOGFILE = 1\nDEBUGVIEW = 1\nDEBUGVIEWLEVEL = 1\nDEBUGLOGGINGLEVEL = 0\n", false, false, false, false},
        LogCase{"debug view without its level", "[DEBUG]\nDEBUGVIEW = 1\nDEBUGLOGGINGLEVEL = 3\n", false, false, false, false},
        LogCase{"debug view level is no threshold", "[DEBUG]\nDEBUGVIEW = 1\nDEBUGVIEWLEVEL = 1\nDEBUGLOGGINGLEVEL = 3\n", false, false, true, true}),
    StoryName());

// --- no memory for the record buffer ------------------------------------------------------------

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// The plug-in still loads, says why in the log, and Record refuses with a message instead of
// writing through a missing buffer. Runs in a child process whose address space leaves no room
// for the 36 MB buffer.
TEST(StartupWithoutMemory, TheRecorderLoadsAndRecordRefusesWithAClearMessage) {
    // A fresh process: memory freed by earlier tests must not leave room for the buffer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            xphost::SimulatedXPlane sim;
            createDataDirectory(sim);
            writeText(dataDirectory(sim) / "ZephraneRecorder.ini", kVerboseIni);
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            struct rlimit limit {};
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * 4096 + 24u * 1024 * 1024;
            setrlimit(RLIMIT_AS, &limit);
            if (installRecorder(sim).startResult != 1) std::exit(2);
            std::string log = readText(dataDirectory(sim) / "ZephraneRecorderLog.txt");
            if (log.find("Unable to allocate the recording buffer") == std::string::npos) std::exit(3);
            RecorderDriver pilot(sim);
            if (!pilot.run() || !pilot.createFile("low-memory") || !pilot.press(" Record")) std::exit(4);
            if (!sim.findWidget("Unable to Record.")) std::exit(5);
            sim.runFor(2.0);
            std::exit(sim.click(" OK") ? 0 : 6);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(Startup, LogEntriesLongerThanAnEntryHoldsAreCutNotOverrun) {
    // A key of 240 characters makes a LogAlways entry beyond its 254; a long aircraft file name
    // and path make a LogToFile entry beyond its 510.
    std::string key(240, 'K');
    start("[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n" + key + " = 1\n");
    std::string folder(200, 'f'), file(200, 'a');
    sim.setUserAircraftFullPath(sim.systemPath() + "Aircraft" + sim.separator() + folder + sim.separator() + file + ".acf");
    sim.sendMessage(0, 102, 0);
    auto lines = logLines();
    auto invalid = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(key, 0) == 0; });
    ASSERT_NE(invalid, lines.end());
    EXPECT_EQ(*invalid, (key + " is an invalid field").substr(0, 254));
    EXPECT_EQ(*(invalid + 1), "Parse Error in Debug data");
    auto query = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("GetAircraftModel", 0) == 0; });
    ASSERT_NE(query, lines.end());
    EXPECT_EQ(query->size(), 510u);
    EXPECT_EQ((query + 1)->rfind("Aircraft path too long ", 0), 0u) << "the next entry starts on a line of its own";
}
