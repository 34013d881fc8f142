// The recorder worked from keys and joystick buttons alone: its four commands in X-Plane's
// list, each pressed as a pilot would press a bound key, with and without the windows built.
#include <ctime>
#include <set>

#include "support/FileSizeLimit.h"
#include "support/Recorder.h"

using namespace zrtest;

namespace {

namespace fs = std::filesystem;

constexpr char kStart[] = "zephrane/recorder/start";
constexpr char kStop[] = "zephrane/recorder/stop";
constexpr char kToggle[] = "zephrane/recorder/toggle";
constexpr char kShowWindow[] = "zephrane/recorder/show_window";

// The automatic name the start command gives at `t` for the default aircraft.
std::string AutomaticName(std::time_t t, const std::string &suffix = "") {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", std::gmtime(&t));
    return std::string("Cessna_172SP_") + stamp + suffix + ".zrf";
}

class Commands : public RecorderTest {
protected:
    // Presses the command as a key tapped, then lets the next flight loops come.
    void tap(const char *command, double thenFly = 0.0) {
        ASSERT_TRUE(sim.pressCommand(command)) << command << " is not among X-Plane's commands";
        if (thenFly > 0) sim.runFor(thenFly);
    }
    std::set<std::string> recordings() const { return recordingsIn(dataDirectory()); }
    // Start tapped with no file open: the automatic name it took, checked against the clock.
    std::string startIntoANewFile(const std::string &suffix = "") {
        const std::time_t before = std::time(nullptr);
        tap(kStart);
        const std::time_t after = std::time(nullptr);
        for (std::time_t t = before; t <= after; ++t)
            if (fs::exists(dataDirectory() / AutomaticName(t, suffix))) return AutomaticName(t, suffix);
        ADD_FAILURE() << "no " << AutomaticName(before, suffix) << " (or a second later) after the start command";
        return "";
    }
};

TEST_F(Commands, TheFourCommandsAreListedWithTheirDescriptions) {
    start();
    std::set<std::string> listed;
    for (const xphost::CommandInfo &c : sim.commands()) listed.insert(c.name + " | " + c.description);
    for (const char *expected : {"zephrane/recorder/start | Zephrane Recorder: start recording",
                                 "zephrane/recorder/stop | Zephrane Recorder: stop and save the recording",
                                 "zephrane/recorder/toggle | Zephrane Recorder: start or stop recording",
                                 "zephrane/recorder/show_window | Zephrane Recorder: show the recorder window"})
        EXPECT_EQ(listed.count(expected), 1u) << expected;
}

TEST_F(Commands, StartAndStopWithoutTheWindowsRecordIntoAnAutomaticallyNamedFile) {
    start(std::string(kEveryFrameIni) + kVerboseIni);
    const std::string name = startIntoANewFile();
    sim.runFor(2.0);
    tap(kStop);
    EXPECT_EQ(sim.findWidget(" Record", false), nullptr) << "no window was built";
    zrf::Recording r = readRecording(dataDirectory() / name);
    EXPECT_GT(r.records.size(), 50u);
    const std::string log = logText();
    EXPECT_NE(log.find("Recorded data will be written to :-\n" + (dataDirectory() / name).string()), std::string::npos)
        << "logged as OK logs the file it opens";
    EXPECT_NE(log.find("Recording Started"), std::string::npos);
    EXPECT_NE(log.find("Recording Stopped"), std::string::npos);
}

TEST_F(Commands, AWindowBuiltDuringACommandedRunShowsItAsIfRecordHadBeenPressed) {
    start(kEveryFrameIni);
    const std::string name = startIntoANewFile();
    sim.runFor(2.0);
    tap(kShowWindow);
    EXPECT_EQ(fileNameText(), name);
    EXPECT_FALSE(enabled(" Create File"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_TRUE(enabled(" Stop"));
    EXPECT_GT(keptSamples(), 50);
    tap(kStop);
    EXPECT_TRUE(enabled(" Create File"));
    EXPECT_FALSE(enabled(" Stop"));
    EXPECT_EQ(readRecording(dataDirectory() / name).records.size(), 0u + keptSamples());
}

TEST_F(Commands, WithTheWindowOpenStartShowsTheAutomaticNameAndTheRunsButtons) {
    start(kEveryFrameIni);
    openRecorder();
    const std::string name = startIntoANewFile();
    EXPECT_EQ(fileNameText(), name);
    EXPECT_FALSE(enabled(" Create File"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_TRUE(enabled(" Stop"));
    sim.runFor(2.0);
    press(" Stop");
    EXPECT_EQ(readRecording(dataDirectory() / name).records.size(), static_cast<size_t>(keptSamples()));
}

TEST_F(Commands, WithAFileOpenInTheWindowStartRecordsIntoItAndTheButtonsFollow) {
    start(kEveryFrameIni);
    openRecorder();
    createFile();
    sim.runFor(1.0);
    tap(kStart, 2.0);
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_TRUE(enabled(" Stop"));
    const int kept = keptSamples();
    tap(kToggle);
    EXPECT_TRUE(enabled(" Create File"));
    EXPECT_EQ(readRecording(recordingFile()).records.size(), static_cast<size_t>(kept));
    EXPECT_EQ(recordings(), std::set<std::string>{recordingFile().filename().string()}) << "no automatic file";
}

TEST_F(Commands, StartDuringARunAndAHeldToggleKeyActOnlyOnce) {
    start(kEveryFrameIni);
    const std::string name = startIntoANewFile();
    sim.runFor(1.0);
    tap(kStart, 1.0);
    EXPECT_EQ(recordings(), std::set<std::string>{name}) << "a run is going on: start does nothing";
    ASSERT_TRUE(sim.pressCommand(kToggle, 30));   // held half a second: one stop, no restart
    sim.runFor(1.0);
    const size_t saved = readRecording(dataDirectory() / name).records.size();
    EXPECT_GT(saved, 50u);
    tap(kShowWindow);
    EXPECT_TRUE(enabled(" Create File")) << "no run going on";
}

TEST_F(Commands, ATakenNameGetsTheNextNumber) {
    start();
    // Every name the next seconds could give is taken already.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t <= now + 3; ++t) writeText(dataDirectory() / AutomaticName(t), "taken");
    const std::string name = startIntoANewFile("_2");
    tap(kStop);
    EXPECT_EQ(fs::file_size(dataDirectory() / AutomaticName(now)), 5u) << "the taken file is left alone";
    EXPECT_EQ(readRecording(dataDirectory() / name).fileSize, 280u);
}

TEST_F(Commands, StopWithoutAFileShowsTheButtonsMessage) {
    start();
    tap(kStop);
    EXPECT_TRUE(messageShown("No Data File Loaded"));
}

TEST_F(Commands, ShowWindowBuildsTheWindowsAndShowsAClosedOneAgain) {
    start();
    tap(kShowWindow);
    ASSERT_TRUE(pilot.visible(" Record"));
    ASSERT_TRUE(pilot.closeMainWindow());
    EXPECT_FALSE(pilot.visible(" Record"));
    tap(kShowWindow);
    EXPECT_TRUE(pilot.visible(" Record"));
}

TEST_F(Commands, ADiskThatRefusesTheRecordingKeepsTheSamplesAndSaysSo) {
#ifdef _WIN32
    GTEST_SKIP() << "the write failure is injected with a POSIX file-size limit";
#else
    start(kEveryFrameIni);
    const std::string name = startIntoANewFile();
    sim.runFor(2.0);
    {
        FileSizeLimit diskTakes(1000);
        tap(kStop);
    }
    EXPECT_TRUE(messageShown("Unable to write Data File."));
    EXPECT_TRUE(messageShown("The samples are kept for the next file."));
    EXPECT_FALSE(fs::exists(dataDirectory() / name)) << "nothing was saved into it: no empty automatic file stays";
    press(" OK");
    tap(kStart);   // a new automatic file
    tap(kStop);
    std::set<std::string> files = recordings();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_GT(readRecording(dataDirectory() / *files.begin()).records.size(), 50u)
        << "the kept samples reach the next file";
#endif
}

TEST_F(Commands, OKDuringARunTheStartCommandBeganTakesTheRunAndLeavesNoEmptyAutomaticFile) {
    start(kEveryFrameIni);
    openRecorder();
    press(" Create File");   // the dialog stays open while the key starts a run
    const std::string automatic = startIntoANewFile();
    sim.runFor(1.0);
    ASSERT_TRUE(pilot.typeFileName("chosen"));
    press(" OK");
    EXPECT_FALSE(fs::exists(dataDirectory() / automatic)) << "nothing was saved into it";
    sim.runFor(1.0);
    tap(kStop);
    EXPECT_EQ(recordings(), std::set<std::string>{"chosen.zrf"});
    EXPECT_GT(readRecording(dataDirectory() / "chosen.zrf").records.size(), 50u) << "the run the key began";
}

class CommandsWithoutTheDataFolder : public RecorderTest {
protected:
    CommandsWithoutTheDataFolder() : RecorderTest({}, DataFolder::Missing) {}
};

TEST_F(CommandsWithoutTheDataFolder, StartSaysTheFileCannotBeCreatedAndRecordsNothing) {
    start();
    ASSERT_TRUE(sim.pressCommand(kStart));
    EXPECT_TRUE(messageShown("Unable to create Data File."));
    sim.runFor(2.0);
    ASSERT_TRUE(sim.pressCommand(kShowWindow));
    EXPECT_TRUE(enabled(" Create File")) << "no run began";
}

}  // namespace
