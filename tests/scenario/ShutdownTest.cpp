// X-Plane quitting, and the Plugin Admin disabling and enabling the recorder: whatever the
// pilot was doing, XPluginStop leaves nothing behind, and a disable / enable pair changes
// nothing the pilot can see.
#include <chrono>
#include <iterator>
#include <thread>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

// The threads of this process as the kernel lists them (-1 where it cannot say); a thread
// just joined may stay listed for a moment, so a count that should fall is given a second.
int threadsRunning(int fallingTo = -1) {
#ifdef _WIN32
    (void)fallingTo;
    return -1;
#else
    int n = 0;
    for (int tries = 0; tries < 100; ++tries) {
        std::error_code error;
        n = static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task", error),
                                           std::filesystem::directory_iterator()));
        if (error) return -1;
        if (n <= fallingTo || fallingTo < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return n;
#endif
}

struct QuitCase {
    const char *story;
    std::vector<Step> before;
};
ZR_PRINTS_STORY(QuitCase)

class XPlaneQuits : public RecorderTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(XPlaneQuits, XPluginStopLeavesNoLoopMenuWindowOpenFileOrThread) {
    const QuitCase &c = GetParam();
    const int threadsBefore = threadsRunning();
    start(kEveryFrameIni);
    for (Step step : c.before) ASSERT_TRUE(pilot.perform(step)) << c.story;
    sim.unload();
    EXPECT_TRUE(sim.leftoversAtStop().empty()) << c.story << ":\n" << sim.leftoversAtStop().describe();
    EXPECT_TRUE(sim.rootWidgets().empty()) << c.story;
    EXPECT_EQ(threadsRunning(threadsBefore), threadsBefore) << c.story << ": a thread outlives the library";
}

INSTANTIATE_TEST_SUITE_P(
    Stories, XPlaneQuits,
    ::testing::Values(QuitCase{"right after start", {}},
                      QuitCase{"with the main window open", {Step::Run}},
                      QuitCase{"with the data display shown", {Step::Run, Step::DisplayData}},
                      QuitCase{"after the close box", {Step::Run, Step::DisplayData, Step::CloseBox}},
                      QuitCase{"after Quit", {Step::Run, Step::Quit}},
                      QuitCase{"with the save-file dialog open", {Step::Run, Step::OpenSaveDialog}},
                      QuitCase{"with a file open", {Step::Run, Step::CreateFile}},
                      QuitCase{"with a file open and the dialog gone", {Step::Run, Step::CreateFile, Step::Fly}},
                      QuitCase{"during a run", {Step::Run, Step::CreateFile, Step::Record, Step::Fly}},
                      QuitCase{"after a run was stopped", {Step::Run, Step::CreateFile, Step::Record, Step::Fly, Step::Stop}},
                      QuitCase{"with a message on screen", {Step::Run, Step::BatchChange}},
                      QuitCase{"with a message closed but not yet destroyed", {Step::Run, Step::BatchChange, Step::Ok}}),
    StoryName());

class WriterThread : public RecorderTest {};

// The journal's thread begins with the first journal of a session, not with X-Plane: loaded and
// never recording, the recorder adds no thread to the simulator.
TEST_F(WriterThread, BeginsWithTheFirstRecordingNotWithXPlane) {
    if (threadsRunning() < 0) GTEST_SKIP() << "the kernel does not list this process's threads";
    const int threadsBefore = threadsRunning();
    start(kEveryFrameIni);
    openRecorder();
    createFile("flight");
    sim.runFor(2.0);
    EXPECT_EQ(threadsRunning(), threadsBefore) << "no run yet, no thread";
    press(" Record");
    sim.runFor(1.5);
    EXPECT_EQ(threadsRunning(), threadsBefore + 1) << "the journal's writer";
    press(" Stop");
    press(" Record");
    sim.runFor(1.5);
    EXPECT_EQ(threadsRunning(), threadsBefore + 1) << "the same thread for the next run";
}

class PluginAdmin : public RecorderTest {};

TEST_F(PluginAdmin, DisablingAndEnablingLeavesTheLoopTheWindowsAndARunAsTheyWere) {
    RunStart how;
    how.airspeed = 0.0f;   // every sample kept
    how.showDataDisplay = true;
    how.thenRunFor = 1.5;
    startRun(how);
    const int kept = keptSamples();
    ASSERT_GT(kept, 10);
    const std::string latitude = displayRow(0);

    sim.disable();
    sim.runFor(2.0);
    EXPECT_EQ(sim.registeredFlightLoops(), 1) << "the loop stays registered";
    EXPECT_FALSE(pilot.visible(" Stop")) << "a disabled plug-in's windows are off the screen";
    EXPECT_FALSE(pilot.run()) << "and its menu does nothing";

    ASSERT_TRUE(sim.enable());
    EXPECT_EQ(keptSamples(), kept) << "nothing sampled while disabled";
    EXPECT_EQ(sim.rootWidgets().size(), 2u) << "the same two windows, none rebuilt";
    EXPECT_TRUE(pilot.visible("Latitude")) << "the data display is still shown";
    EXPECT_EQ(displayRow(0), latitude);
    EXPECT_EQ(fileNameText(), "Recording_001.zrf");
    EXPECT_TRUE(enabled(" Stop"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_FALSE(enabled(" Create File"));

    sim.runFor(1.0);
    const int total = keptSamples();
    EXPECT_GT(total, kept) << "the run goes on";
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile()).records.size(), static_cast<size_t>(total));
}

}  // namespace
