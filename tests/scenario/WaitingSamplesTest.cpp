// Samples that Stop could not save: the disk refused them or the file vanished under the
// recorder. Nothing is reported as saved that is not, no file looks like a shorter flight, and
// the samples wait in the buffer until a Stop into a new file saves them.
#include "support/FileSizeLimit.h"
#include "support/Recorder.h"

using namespace zrtest;

namespace {

// Every entry reaches the debug channel as well, which a full disk or a deleted folder cannot
// take away the way they take the log file.
const char kEveryFrameToDebugIni[] = "[CONFIG]\nFRAMERATE = -1\n[DEBUG]\nDEBUGVIEW = 1\nDEBUGVIEWLEVEL = 3\n";

const char kUnableToWrite[] = "Unable to write Data File.";
const char kSamplesKept[] = "The samples are kept for the next file.";

class WaitingSamples : public RecorderTest {
protected:
    // A run of every frame for a second and a half, as in Recording_001.zrf; returns the count.
    int recordASecondAndAHalf() {
        RunStart how;
        how.thenRunFor = 1.5;
        how.ini = kEveryFrameToDebugIni;
        startRun(how);
        return keptSamples();
    }
    bool reportedAsSaved() const { return sim.debugOutput().find("Recording Stopped") != std::string::npos; }
    void expectTheRefusedStopMessage() {
        EXPECT_TRUE(messageShown(kUnableToWrite));
        EXPECT_TRUE(messageShown(kSamplesKept));
        EXPECT_NE(sim.debugOutput().find("Unable to write Data File "), std::string::npos) << sim.debugOutput();
        EXPECT_FALSE(reportedAsSaved()) << "a failure is never reported as done";
        press(" OK");
    }
    // Create File and Stop: the waiting samples go into file `n`, which must hold `count`.
    void expectTheNextFileSavesThem(int n, int count) {
        createFile(recordingFile(n).stem().string());
        EXPECT_TRUE(enabled(" Stop")) << "samples are waiting to be saved";
        press(" Stop");
        EXPECT_EQ(readRecording(recordingFile(n)).records.size(), static_cast<size_t>(count));
        EXPECT_TRUE(reportedAsSaved());
    }
};

TEST_F(WaitingSamples, ADiskThatTakesOnlyPartOfTheRecordingLeavesTheFileEmptyAndTheNextFileSavesIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the write failure is injected with a POSIX file-size limit";
#else
    int kept = recordASecondAndAHalf();
    ASSERT_GT(kept, 20);
    {
        FileSizeLimit diskTakes(1000);   // the header and a few whole records
        press(" Stop");
    }
    expectTheRefusedStopMessage();
    EXPECT_EQ(std::filesystem::file_size(recordingFile(1)), 0u) << "no shorter flight for a replaying program";
    expectTheNextFileSavesThem(2, kept);
#endif
}

// --- the data folder taken away between Create File and Stop ----------------------------------

struct VanishedCase {
    const char *story;
    bool recreated;            // the folder is made again before Stop
    bool strangerFile;         // and a file of the recording's name put in it
};
ZR_PRINTS_STORY(VanishedCase)

class VanishedFile : public WaitingSamples, public ::testing::WithParamInterface<VanishedCase> {};

TEST_P(VanishedFile, StopSaysTheRecordingCouldNotBeSavedAndKeepsTheSamples) {
    const VanishedCase &c = GetParam();
    int kept = recordASecondAndAHalf();
    ASSERT_GT(kept, 20);
    std::error_code gone;
    std::filesystem::remove_all(dataDirectory(), gone);
    if (gone || std::filesystem::exists(recordingFile()))
        GTEST_SKIP() << "this system keeps a file that is open from being deleted";
    if (c.recreated) createDataDirectory(sim);
    if (c.strangerFile) writeText(recordingFile(1), "another program's file");
    press(" Stop");
    expectTheRefusedStopMessage();
    if (c.strangerFile) EXPECT_EQ(readText(recordingFile(1)), "another program's file") << "never written over";
    else EXPECT_FALSE(std::filesystem::exists(recordingFile(1)));

    if (!c.recreated) createDataDirectory(sim);
    expectTheNextFileSavesThem(c.strangerFile ? 2 : 1, kept);
}

INSTANTIATE_TEST_SUITE_P(Table, VanishedFile,
                         ::testing::Values(VanishedCase{"the data folder deleted", false, false},
                                           VanishedCase{"the data folder deleted and made again", true, false},
                                           VanishedCase{"a file of the same name in the new folder", true, true}),
                         StoryName());

// --- a full buffer whose automatic save failed ------------------------------------------------

TEST_F(WaitingSamples, AFullBufferThatCouldNotBeSavedIsSavedByStopBeforeANewRunRecords) {
#ifdef _WIN32
    GTEST_SKIP() << "the write failure is injected with a POSIX file-size limit";
#else
    RunStart how;
    how.ini = kEveryFrameToDebugIni;
    how.thenRunFor = 1.0;   // the first sample
    startRun(how);
    constexpr int kCapacity = 250000;
    sim.runFrames(kCapacity - 10 - keptSamples());
    {
        FileSizeLimit diskTakes(1000);
        sim.runFrames(20);   // the buffer fills and its save fails
    }
    expectTheRefusedStopMessage();
    EXPECT_EQ(std::filesystem::file_size(recordingFile(1)), 0u);

    createFile();
    ASSERT_TRUE(enabled(" Record"));
    press(" Record");
    EXPECT_TRUE(messageShown("Recording Buffer Full."));
    EXPECT_TRUE(messageShown("Press Stop to save the waiting samples."));
    EXPECT_TRUE(enabled(" Create File")) << "no run has started";
    std::string counter = dataPointText();
    sim.runFor(1.0);
    EXPECT_EQ(dataPointText(), counter) << "nothing is sampled into a full buffer";
    press(" OK");

    // The one road on: Stop saves the waiting samples, then a new run records.
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile(2)).records.size(), static_cast<size_t>(kCapacity));
    createFile();
    press(" Record");
    EXPECT_FALSE(enabled(" Create File")) << "the run has started";
    sim.runFor(2.0);
    int kept = keptSamples();
    EXPECT_GT(kept, 10);
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile(3)).records.size(), static_cast<size_t>(kept));
#endif
}

}  // namespace
