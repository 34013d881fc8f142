// A recording run worked through the main window as a pilot would: Run, Create File, Record,
// fly, Stop; the buttons follow the run and the file holds exactly what was flown.
#include <cstring>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

class RecordingRun : public RecorderTest {
protected:
    // Half a second of samples, one every frame, in Recording_001.zrf; returns how many.
    int recordHalfASecond(const std::string &ini = kEveryFrameIni) {
        RunStart how;
        how.thenRunFor = 1.5;
        how.ini = ini;
        startRun(how);
        return keptSamples();
    }
};

TEST_F(RecordingRun, StopRightAfterRecordWritesAHeaderOnlyFile) {
    start();
    openRecorder();
    createFile();
    EXPECT_EQ(fileNameText(), "Recording_001.zrf");
    EXPECT_EQ(std::filesystem::file_size(recordingFile()), 0u) << "nothing is written before Stop";
    press(" Record");
    press(" Stop");
    zrf::Recording r = readRecording(recordingFile());
    EXPECT_EQ(r.fileSize, 280u);
    EXPECT_EQ(r.header.HeaderSize, 280);
    EXPECT_EQ(r.header.RecordSize, 144);
    EXPECT_EQ(r.header.FileVersion, 3);
    EXPECT_EQ(r.header.FileType, 1);
    EXPECT_EQ(r.header.FrameOffset, 0);
    EXPECT_EQ(r.header.RecordedFPS, 25.0f);
    EXPECT_EQ(fileNameText(), "Recording_001.zrf") << "the caption keeps the last file's name";
}

TEST_F(RecordingRun, ACircuitIsRecordedSampleForSampleAsTheSimulatorFlewIt) {
    start("[CONFIG]\nFRAMERATE = -1\n");
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    openRecorder();
    createFile();
    press(" Record");
    sim.flight().start();
    std::vector<xphost::FlightState> flown;
    sim.runFor(1.0);
    for (int i = 0; i < 60 * 120 && !sim.flight().finished(); ++i) {
        flown.push_back(sim.flight().state());   // what the next frame's loop call will read
        sim.runFrames(1);
    }
    press(" Stop");
    zrf::Recording r = readRecording(recordingFile());
    EXPECT_EQ(r.fileSize, 280u + 144u * r.records.size());
    EXPECT_EQ(r.aircraftPath(), "Aircraft" + sim.separator() + "Laminar Research" + sim.separator() +
                                         "Cessna 172SP" + sim.separator() + "Cessna_172SP.acf");
    ASSERT_GT(r.records.size(), 1000u);
    // Every sample is a state the simulator was in, in order, altitude in feet.
    size_t at = 0;
    for (const ZPR_DataPoint &s : r.records) {
        while (at < flown.size() && flown[at].latitude != s.Latitude) ++at;
        ASSERT_LT(at, flown.size()) << "a sample the simulator never flew";
        EXPECT_EQ(s.Longitude, flown[at].longitude);
        EXPECT_EQ(s.Altitude, flown[at].elevationMetres * 3.28);
        EXPECT_EQ(s.Heading, flown[at].headingDeg);
        EXPECT_EQ(s.LandingGear[0], flown[at].gear);
        EXPECT_EQ(s.LandingLights, flown[at].landingLights);
    }
}

// --- the aircraft named in the header when no plane-loaded message came -------------------

struct FallbackCase {
    const char *story;
    std::string fullPathTail;   // after the X-Plane root
    std::string stored;
    const char *levelOneEntry;  // "" when none
};
ZR_PRINTS_STORY(FallbackCase)

class AircraftFallback : public RecorderTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(AircraftFallback, StopAsksForTheAircraftAgainAndTakesThePathFromAircraftOn) {
    const FallbackCase &c = GetParam();
    start(kVerboseIni);
    sim.setUserAircraftFullPath(sim.systemPath() + c.fullPathTail);
    openRecorder();
    createFile();
    press(" Record");
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile()).aircraftPath(), c.stored) << c.story;
    std::string log = logText();
    EXPECT_NE(log.find("Recording Stopped\n\nZPR_ZephraneConfig.UserAircraftPath length is zero\n\n"
                       "Will get user aircraft name again.\n\nGetAircraftModel :: FileName = "),
              std::string::npos)
        << log;
    if (*c.levelOneEntry) {
        EXPECT_NE(log.find(std::string(c.levelOneEntry) + " " + sim.systemPath()), std::string::npos) << c.story;
    }
    EXPECT_NE(log.find("Recording Stopped\n", log.find("Will get user aircraft name again.")), std::string::npos);
}

const std::string k247(247, 'a');

INSTANTIATE_TEST_SUITE_P(
    Table, AircraftFallback,
    ::testing::Values(FallbackCase{"an ordinary aircraft", "Aircraft/C172/c172.acf", "Aircraft/C172/c172.acf", ""},
                      FallbackCase{"no Aircraft in the path", "Planes/c172.acf", "", "Error on AircraftPath"},
                      FallbackCase{"more than 255 characters from Aircraft on", "Aircraft/" + k247 + "/x.acf",
                                   ("Aircraft/" + k247 + "/x.acf").substr(0, 255), "Aircraft path too long"}),
    StoryName());

TEST_F(RecordingRun, ANewAircraftBetweenTwoRecordingsNamesTheNextFile) {
    start();
    sim.loadUserAircraft("Aircraft/One/one.acf");
    openRecorder();
    createFile();
    press(" Record");
    press(" Stop");
    sim.loadUserAircraft("Aircraft/Two/two.acf");
    createFile();
    press(" Record");
    press(" Stop");
    std::string sep = sim.separator();
    EXPECT_EQ(readRecording(recordingFile(1)).aircraftPath(), "Aircraft" + sep + "One" + sep + "one.acf");
    EXPECT_EQ(readRecording(recordingFile(2)).aircraftPath(), "Aircraft" + sep + "Two" + sep + "two.acf");
}

TEST_F(RecordingRun, CreatingASecondFileLeavesTheFirstOneEmpty) {
    start();
    openRecorder();
    createFile();
    createFile();
    press(" Record");
    press(" Stop");
    EXPECT_EQ(std::filesystem::file_size(recordingFile(1)), 0u);
    EXPECT_EQ(std::filesystem::file_size(recordingFile(2)), 280u);
}

// --- a failed OK changes nothing ----------------------------------------------------------------

const char kSomethingElseHasTheName[] = "Something other than a file has that name";

TEST_F(RecordingRun, AFailedOkDuringARunLeavesTheRunAndItsFileGoingOn) {
    start(kEveryFrameIni);
    openRecorder();
    createFile("a");
    sim.runFor(1.0);
    press(" Create File");   // left open across Record
    std::filesystem::create_directory(dataDirectory() / "x.zrf");
    ASSERT_TRUE(pilot.typeFileName("x"));
    press(" Record");
    sim.runFor(1.5);
    press(" OK");
    EXPECT_TRUE(messageShown("Unable to create Data File."));
    EXPECT_TRUE(messageShown(kSomethingElseHasTheName)) << "the data folder is there: the cause is the folder x.zrf";
    EXPECT_FALSE(messageShown("Check that Zephrane directory exists"));
    sim.runFor(0.1);   // the save-file dialog goes
    press(" OK");      // the message, which covers the main window's fields
    sim.runFor(0.1);
    const int before = keptSamples();
    sim.runFor(1.5);
    EXPECT_FALSE(messageShown("No Data File Loaded")) << "the message closed and stays closed";
    EXPECT_GT(keptSamples(), before) << "sampling goes on";
    EXPECT_EQ(fileNameText(), "a.zrf");
    EXPECT_FALSE(enabled(" Record"));
    ASSERT_TRUE(enabled(" Stop"));
    const int samples = keptSamples();
    press(" Stop");
    EXPECT_EQ(readRecording(dataDirectory() / "a.zrf").records.size(), static_cast<size_t>(samples));
    EXPECT_TRUE(enabled(" Create File"));
}

TEST_F(RecordingRun, AFailedOkWhileSamplesWaitKeepsTheChosenFileForThem) {
    int kept = recordHalfASecond();
    ASSERT_GT(kept, 10);
    ASSERT_TRUE(sim.chooseMenu(kQuit));   // the samples wait for a Stop
    openRecorder();
    createFile("Flight");
    sim.runFor(1.0);
    std::filesystem::create_directory(dataDirectory() / "Blocked.zrf");
    createFile("Blocked");
    ASSERT_TRUE(messageShown(kSomethingElseHasTheName));
    press(" OK");
    sim.runFor(1.0);
    EXPECT_EQ(fileNameText(), "Flight.zrf");
    ASSERT_TRUE(enabled(" Stop")) << "Stop is on for the waiting samples";
    press(" Stop");
    EXPECT_EQ(readRecording(dataDirectory() / "Flight.zrf").records.size(), static_cast<size_t>(kept));
}

// --- Quit during a run (the windows' states are in WindowStatesTest) ---------------------------

TEST_F(RecordingRun, QuitDuringARunKeepsTheSamplesForTheNextStop) {
    int kept = recordHalfASecond();
    ASSERT_GT(kept, 10);
    ASSERT_TRUE(sim.chooseMenu(kQuit));
    sim.runFor(1.0);   // no sampling after Quit
    openRecorder();
    press(" Batch Change Aircraft Names");
    EXPECT_TRUE(messageShown("Not Allowed When Recording")) << "the file from before Quit is still open";
    press(" OK");
    sim.runFor(1.0);
    createFile();   // the old file is closed unwritten; its samples move on
    press(" Stop");
    EXPECT_EQ(std::filesystem::file_size(recordingFile(1)), 0u);
    EXPECT_EQ(readRecording(recordingFile(2)).records.size(), static_cast<size_t>(kept));
}

// --- batch change while a file is open -----------------------------------------------------------

TEST_F(RecordingRun, BatchChangeIsRefusedBetweenCreateFileAndStopEvenWithoutRecord) {
    start();
    openRecorder();
    createFile();
    press(" Batch Change Aircraft Names");
    EXPECT_TRUE(messageShown("Not Allowed When Recording"));
    EXPECT_TRUE(messageShown("Please Wait Until Recording Has Finished."));
}

TEST_F(RecordingRun, BatchChangeWithoutAListFileLeavesItsOwnErrorOnScreen) {
    start(kVerboseIni);
    openRecorder();
    press(" Batch Change Aircraft Names");
    EXPECT_TRUE(messageShown("Unable to Load Batch File."));
    EXPECT_TRUE(messageShown("File may be missing."));
    EXPECT_FALSE(messageShown("Batch Change Operation Completed."));
    EXPECT_NE(logText().find("Problem Loading :- " + sim.systemPath()), std::string::npos);
}

// --- shut-down -----------------------------------------------------------------------

TEST_F(RecordingRun, XPlaneShuttingDownDuringARunSavesTheRecording) {
    int kept = recordHalfASecond();
    sim.unload();
    zrf::Recording r = readRecording(recordingFile());
    EXPECT_EQ(r.records.size(), static_cast<size_t>(kept));
    EXPECT_EQ(r.header.HeaderSize, 280);
}

TEST_F(RecordingRun, XPlaneShuttingDownWithAFileOpenButNothingRecordedLeavesItEmpty) {
    start();
    openRecorder();
    createFile();
    press(" Record");
    press(" Stop");
    press(" Batch Change Aircraft Names");   // a message dialog is on screen
    ASSERT_TRUE(messageShown("Unable to Load Batch File."));
    createFile();
    sim.unload();
    EXPECT_EQ(std::filesystem::file_size(recordingFile(1)), 280u);
    EXPECT_EQ(std::filesystem::file_size(recordingFile(2)), 0u);
    EXPECT_TRUE(sim.rootWidgets().empty()) << "every window, the message dialog too, goes with the plug-in";
}

}  // namespace

namespace {

class WithoutTheDataFolder : public RecorderTest {
protected:
    WithoutTheDataFolder() : RecorderTest({}, DataFolder::Missing) {}
};

TEST_F(WithoutTheDataFolder, TheRecorderLoadsAndCreateFileSaysWhatIsMissing) {
    EXPECT_EQ(start().startResult, 1);
    EXPECT_NE(sim.debugOutput().find("No ZephraneRecorder.ini file found.\n"), std::string::npos)
        << "the log file cannot be written, the debug channel still reports";
    openRecorder();
    createFile();
    EXPECT_TRUE(messageShown("Unable to create Data File."));
    EXPECT_TRUE(messageShown("Check that Zephrane directory exists"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_FALSE(std::filesystem::exists(dataDirectory()));
}

}  // namespace
