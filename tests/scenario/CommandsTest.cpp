// The recorder worked from keys and joystick buttons alone: its four commands in X-Plane's
// list, each pressed as a pilot would press a bound key, with and without the windows built.
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <tuple>

#include "support/FileSizeLimit.h"
#include "support/Recorder.h"
#include "support/RecordingFixture.h"
#include "xpsdk/XplmCore.h"

using namespace zrtest;

namespace {

namespace fs = std::filesystem;

constexpr char kStart[] = "zephrane/recorder/start";
constexpr char kStop[] = "zephrane/recorder/stop";
constexpr char kToggle[] = "zephrane/recorder/toggle";
constexpr char kShowWindow[] = "zephrane/recorder/show_window";

// The automatic name the start command gives at `t` (UTC) for the aircraft (the default one).
std::string AutomaticName(std::time_t t, const std::string &suffix = "", const std::string &aircraft = "Cessna_172SP") {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", std::gmtime(&t));
    return aircraft + "_" + stamp + suffix + ".zrf";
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
    std::string startIntoANewFile(const std::string &suffix = "", const std::string &aircraft = "Cessna_172SP") {
        const std::time_t before = std::time(nullptr);
        tap(kStart);
        const std::time_t after = std::time(nullptr);
        for (std::time_t t = before; t <= after; ++t)
            if (fs::exists(dataDirectory() / AutomaticName(t, suffix, aircraft))) return AutomaticName(t, suffix, aircraft);
        ADD_FAILURE() << "no " << AutomaticName(before, suffix, aircraft) << " (or a second later) after the start command";
        return "";
    }
};

TEST_F(Commands, TheCommandsAreListedWithTheirDescriptions) {
    start();
    std::set<std::string> listed;
    for (const xphost::CommandInfo &c : sim.commands()) listed.insert(c.name + " | " + c.description);
    for (const char *expected : {"zephrane/recorder/start | Zephrane Recorder: start recording",
                                 "zephrane/recorder/stop | Zephrane Recorder: stop and save the recording",
                                 "zephrane/recorder/toggle | Zephrane Recorder: start or stop recording",
                                 "zephrane/recorder/show_window | Zephrane Recorder: show the recorder window",
                                 "zephrane/recorder/pop_out | Zephrane Recorder: pop the recorder window out or back in"})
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

// A key held on the toggle gives Begin, a Continue every frame and End: only the press acts.
// The first hold begins one run into one file, the second ends it and begins none.
TEST_F(Commands, AHeldToggleBeginsOneRunAndTheNextHoldEndsItLeavingOneRecording) {
    start(kEveryFrameIni);
    ASSERT_TRUE(sim.pressCommand(kToggle, 90));   // a second and a half
    sim.runFor(1.0);
    EXPECT_EQ(recordings().size(), 1u) << "one press, one file";
    tap(kShowWindow);
    EXPECT_TRUE(enabled(" Stop")) << "the run goes on after the key is let go";
    ASSERT_TRUE(sim.pressCommand(kToggle, 90));
    sim.runFor(1.0);
    const std::set<std::string> files = recordings();
    ASSERT_EQ(files.size(), 1u) << "the run ended, no other began";
    EXPECT_GT(readRecording(dataDirectory() / *files.begin()).records.size(), 50u);
    EXPECT_TRUE(enabled(" Create File")) << "no run going on";
}

// What another plug-in's handler, after the recorder's on the same command, heard.
int HearAfterTheRecorder(XPLMCommandRef, XPLMCommandPhase phase, void *heard) {
    static_cast<std::vector<int> *>(heard)->push_back(phase);
    return 1;
}

// The recorder handles its commands and lets X-Plane go on: a handler another plug-in put
// after it still hears every press, Begin and End.
TEST_F(Commands, AnotherPluginsHandlerAfterTheRecordersHearsEveryCommand) {
    start(kEveryFrameIni);
    const char *const inOrder[] = {kShowWindow, kStart, kStop, kToggle, kToggle};
    std::map<std::string, std::vector<int>> heard;
    for (const char *command : {kStart, kStop, kToggle, kShowWindow}) {
        XPLMCommandRef ref = XPLMFindCommand(command);
        ASSERT_NE(ref, nullptr) << command;
        XPLMRegisterCommandHandler(ref, HearAfterTheRecorder, 0, &heard[command]);
    }
    for (const char *command : inOrder) tap(command, 1.0);
    for (const char *command : {kStart, kStop, kToggle, kShowWindow}) {
        const std::vector<int> once = {xplm_CommandBegin, xplm_CommandEnd};
        const std::vector<int> twice = {xplm_CommandBegin, xplm_CommandEnd, xplm_CommandBegin, xplm_CommandEnd};
        EXPECT_EQ(heard[command], command == std::string(kToggle) ? twice : once) << command;
        XPLMUnregisterCommandHandler(XPLMFindCommand(command), HearAfterTheRecorder, 0, &heard[command]);
    }
    EXPECT_EQ(recordings().size(), 2u) << "the recorder acted all the same: start and stop, then the toggle's run";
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

// --- no window call without its window ---------------------------------------------------------

// Before the first Run and after Quit the windows' handles are null: the commands and AUTORECORD
// work all the same, and no widget call reaches X-Plane on the way (the fixture fails any test
// whose plug-in made one; this story goes through every path the recorder takes without them).
TEST_F(Commands, BeforeRunAndAfterQuitTheCommandsAndAutoRecordMakeNoWidgetCall) {
    start(std::string(kEveryFrameIni) + "AUTORECORD = 1\n");
    const auto useTheCommands = [this] {
        tap(kStop);
        tap(kToggle, 2.0);   // start
        tap(kToggle);        // stop
        tap(kStart, 2.0);
        tap(kStart);         // nothing during a run
        tap(kStop);
        sim.runFor(40.0);    // stood still long enough for AUTORECORD to start again
    };
    const auto flyTheCircuit = [this] {
        sim.flight().start();
        while (!sim.flight().finished()) sim.runFrames(60);
        sim.runFor(45.0);    // parked: AUTORECORD saves the flight
    };
    useTheCommands();
    flyTheCircuit();
    EXPECT_EQ(sim.describeFaults(), "") << "before Run";
    const size_t beforeRun = recordings().size();
    EXPECT_GE(beforeRun, 3u) << "two commanded runs and the circuit";

    tap(kShowWindow);
    ASSERT_TRUE(pilot.visible(" Record"));
    ASSERT_TRUE(pilot.quit());
    useTheCommands();
    flyTheCircuit();
    EXPECT_EQ(sim.describeFaults(), "") << "after Quit";
    EXPECT_GE(recordings().size(), beforeRun + 3);
    for (const std::string &name : recordings())
        EXPECT_GT(readRecording(dataDirectory() / name).records.size(), 10u) << name;
}

// Quit leaves the save-file dialog open: what it deletes or opens reaches no main window.
TEST_F(Commands, ASaveFileDialogLeftOpenByQuitDeletesAndOpensWithoutTheMainWindow) {
    start(kEveryFrameIni);
    writeText(dataDirectory() / "old.zrf", "old");
    openRecorder();
    press(" Create File");
    ASSERT_TRUE(pilot.quit());
    ASSERT_TRUE(pilot.typeFileName("old"));
    press(" Delete File");
    EXPECT_FALSE(fs::exists(dataDirectory() / "old.zrf"));
    ASSERT_TRUE(pilot.typeFileName("new"));
    press(" OK");
    tap(kStart, 2.0);
    tap(kStop);
    EXPECT_GT(readRecording(dataDirectory() / "new.zrf").records.size(), 10u) << "the run went into the file OK opened";
    EXPECT_EQ(sim.describeFaults(), "");
}

// --- the stop command does what the window's Stop does ----------------------------------------

// What leads to the state a row stops in.
enum class Do { Run, Quit, ChooseKeep, ChooseFlight, ChooseSecond, Record, StartCommand, Fly, RefusedStop };
enum class Way { StopCommand, StopButton };

struct StopCase {
    const char *story;
    std::vector<Do> before;
    bool stopOn;                                 // the window's Stop, in the window Run shows then
    std::map<std::string, std::string> after;   // every recording in the folder: what it holds
};
ZR_PRINTS_STORY(StopCase)

const std::string kKeepBytes = recordingBytes(recorderHeader(), std::vector<ZPR_DataPoint>(40));

class StopStates : public Commands, public ::testing::WithParamInterface<std::tuple<StopCase, Way>> {
protected:
    void perform(Do step) {
        switch (step) {
        case Do::Run: openRecorder(); break;
        case Do::Quit: ASSERT_TRUE(pilot.quit()); break;
        case Do::ChooseKeep: createFile("keep"); break;
        case Do::ChooseFlight: createFile("flight"); break;
        case Do::ChooseSecond: createFile("second"); break;
        case Do::Record: press(" Record"); break;
        case Do::StartCommand: tap(kStart); break;
        case Do::Fly: sim.runFor(2.0); break;
        case Do::RefusedStop:
#ifndef _WIN32
        {
            FileSizeLimit diskTakes(1000);
            press(" Stop");
        }
            ASSERT_TRUE(messageShown("The samples are kept for the next file."));
            press(" OK");
            sim.runFor(0.1);
#endif
            break;
        }
    }
    // Each recording in the folder (an automatic name as "<automatic>.zrf") and what it holds.
    std::map<std::string, std::string> folder() const {
        std::map<std::string, std::string> found;
        for (const std::string &name : recordings()) {
            const fs::path file = dataDirectory() / name;
            std::string holds = fs::file_size(file) == 0              ? "nothing"
                                : readText(file) == kKeepBytes        ? "what it held"
                                : readRecording(file).records.empty() ? "a header only"
                                                                      : "samples";
            found[name.rfind("Cessna_172SP_", 0) == 0 ? "<automatic>.zrf" : name] = holds;
        }
        return found;
    }
};

TEST_P(StopStates, TheStopCommandDoesWhatTheWindowsStopDoesAndNothingWhereItIsOff) {
    const auto &[c, way] = GetParam();
#ifdef _WIN32
    for (Do step : c.before)
        if (step == Do::RefusedStop) GTEST_SKIP() << "the refusal is injected with a POSIX file-size limit";
#endif
    start(kEveryFrameIni);
    writeText(dataDirectory() / "keep.zrf", kKeepBytes);
    for (Do step : c.before) ASSERT_NO_FATAL_FAILURE(perform(step)) << c.story;
    if (way == Way::StopCommand) {
        tap(kStop);
    } else {
        if (!pilot.visible(" Stop")) openRecorder();   // never built, or gone with Quit
        ASSERT_EQ(enabled(" Stop"), c.stopOn) << c.story;
        if (c.stopOn) press(" Stop");
    }
    std::map<std::string, std::string> expected = c.after;
    expected["keep.zrf"] = expected.count("keep.zrf") ? expected["keep.zrf"] : "what it held";
    EXPECT_EQ(folder(), expected) << c.story;
    EXPECT_FALSE(messageShown("No Data File Loaded")) << c.story;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopStates,
    ::testing::Combine(
        ::testing::Values(
            StopCase{"the windows never built", {}, false, {}},
            StopCase{"no file chosen", {Do::Run}, false, {}},
            StopCase{"OK on an existing keep zrf and no run", {Do::Run, Do::ChooseKeep}, false, {}},
            StopCase{"a run", {Do::Run, Do::ChooseFlight, Do::Record, Do::Fly}, true, {{"flight.zrf", "samples"}}},
            StopCase{"a run the start command began before Run", {Do::StartCommand, Do::Fly}, true,
                     {{"<automatic>.zrf", "samples"}}},
            StopCase{"a refused Stop and no file chosen since",
                     {Do::Run, Do::ChooseFlight, Do::Record, Do::Fly, Do::RefusedStop}, false,
                     {{"flight.zrf", "nothing"}}},
            StopCase{"a refused Stop and then OK on a new file",
                     {Do::Run, Do::ChooseFlight, Do::Record, Do::Fly, Do::RefusedStop, Do::ChooseSecond}, true,
                     {{"flight.zrf", "nothing"}, {"second.zrf", "samples"}}},
            StopCase{"a run Quit ended", {Do::Run, Do::ChooseFlight, Do::Record, Do::Fly, Do::Quit}, false,
                     {{"flight.zrf", "nothing"}}},
            StopCase{"OK on keep zrf and then Quit", {Do::Run, Do::ChooseKeep, Do::Quit}, false, {}},
            StopCase{"a run the start command began after Quit", {Do::Run, Do::Quit, Do::StartCommand, Do::Fly},
                     true, {{"<automatic>.zrf", "samples"}}}),
        ::testing::Values(Way::StopCommand, Way::StopButton)),
    [](const ::testing::TestParamInfo<std::tuple<StopCase, Way>> &info) {
        const StopCase &c = std::get<0>(info.param);
        return StoryName{}(::testing::TestParamInfo<StopCase>(c, info.index)) +
               (std::get<1>(info.param) == Way::StopCommand ? "_Command" : "_Button");
    });

TEST_F(Commands, TheToggleStopsOnlyARunAndStartsOtherwise) {
    start(kEveryFrameIni);
    writeText(dataDirectory() / "keep.zrf", kKeepBytes);
    openRecorder();
    createFile("keep");
    tap(kToggle, 2.0);   // no run: the toggle is Record
    EXPECT_TRUE(enabled(" Stop"));
    tap(kToggle);
    EXPECT_GT(readRecording(dataDirectory() / "keep.zrf").records.size(), 10u) << "the run went into keep.zrf";
    EXPECT_FALSE(enabled(" Stop"));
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

// --- the automatic name: the aircraft's file name and the computer's UTC time -----------------

struct AircraftName {
    const char *story;
    std::string acf;      // the user aircraft's file name
    std::string named;    // how the automatic name begins
};
ZR_PRINTS_STORY(AircraftName)

const AircraftName kAircraftNames[] = {
    {"letters digits dashes and underscores are kept", "Twin-Otter_300.acf", "Twin-Otter_300"},
    {"every other character becomes an underscore", "Cessna 172.v2+.acf", "Cessna_172_v2_"},
    {"acf in capitals goes too", "KINGAIR.ACF", "KINGAIR"},
    {"64 characters are kept whole", std::string(64, 'a') + ".acf", std::string(64, 'a')},
    {"a 65th character is cut", std::string(64, 'a') + "b.acf", std::string(64, 'a')},
    {"a name as long as a file name is cut to 64", std::string(64, 'a') + std::string(187, 'b') + ".acf",
     std::string(64, 'a')},
};

class AutomaticNames : public Commands, public ::testing::WithParamInterface<AircraftName> {};

TEST_P(AutomaticNames, StartNamesTheFileAfterTheAircraft) {
    sim.loadUserAircraft("Aircraft/Test/" + GetParam().acf);
    start();
    const std::string name = startIntoANewFile("", GetParam().named);
    tap(kStop);
    EXPECT_EQ(recordings(), std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Table, AutomaticNames, ::testing::ValuesIn(kAircraftNames), StoryName{});

// The computer's clock set to a zone 11 h 30 min ahead of UTC (its half hour tells it from
// any whole-hour mistake) from before the recorder loads until after it is gone.
class CommandsInAnotherZone : public Commands {
protected:
    void SetUp() override {
        if (const char *zone = std::getenv("TZ")) kept_ = zone;
        setZone("ZRT-11:30");
    }
    void TearDown() override {
        Commands::TearDown();
        setZone(kept_ ? kept_->c_str() : nullptr);
    }

private:
    static void setZone(const char *zone) {
#ifdef _WIN32
        _putenv((std::string("TZ=") + (zone ? zone : "")).c_str());
        _tzset();
#else
        if (zone) setenv("TZ", zone, 1);
        else unsetenv("TZ");
        tzset();
#endif
    }
    std::optional<std::string> kept_;
};

TEST_F(CommandsInAnotherZone, TheAutomaticNameTellsTheTimeInUtc) {
    const std::time_t now = std::time(nullptr);
    const int localMinute = std::localtime(&now)->tm_min, utcMinute = std::gmtime(&now)->tm_min;
    ASSERT_EQ((localMinute - utcMinute + 60) % 60, 30) << "the zone was not taken";
    start();
    const std::string name = startIntoANewFile();
    tap(kStop);
    EXPECT_EQ(recordings(), std::set<std::string>{name});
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
