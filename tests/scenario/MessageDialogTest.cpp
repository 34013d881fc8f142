// The message dialog: one at a time, closed by the flight loop after OK or Cancel.
#include "support/Recorder.h"

using namespace zrtest;

namespace {

class MessageDialog : public RecorderTest {
protected:
    // Record with no file open is the simplest way to get a message on screen.
    void showNoFileMessage() {
        start();
        openRecorder();
        press(" Batch Change Aircraft Names");   // its error box, then Record is enabled with no file
        press(" OK");
        sim.runFor(1.0);
        ASSERT_FALSE(messageShown("Unable to Load Batch File."));
        press(" Record");
        ASSERT_TRUE(messageShown("No Data File Loaded"));
    }
};

TEST_F(MessageDialog, ShowsItsTitleTwoLinesAndOkAndCancelAtItsFixedPlace) {
    showNoFileMessage();
    void *window = sim.findWidget("Zephrane Recorder Plugin Error");
    ASSERT_NE(window, nullptr);
    int l, t, r, b;
    sim.geometryOf(window, &l, &t, &r, &b);
    EXPECT_EQ(l, 300);
    EXPECT_EQ(t, 550);
    EXPECT_EQ(r, 550);
    EXPECT_EQ(b, 450);
    EXPECT_TRUE(messageShown("Please Create a Data File"));
    EXPECT_NE(sim.findWidget(" OK"), nullptr);
    EXPECT_NE(sim.findWidget(" Cancel"), nullptr);
}

struct CloseCase {
    const char *story;
    const char *button;
};
ZR_PRINTS_STORY(CloseCase)

class ClosingTheDialog : public MessageDialog, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheDialog, StaysUntilTheNextFlightLoopCallThenGoes) {
    showNoFileMessage();
    sim.runFor(1.0);   // line the clock up with the loop's one-second beat
    press(GetParam().button);
    EXPECT_TRUE(messageShown("No Data File Loaded")) << "dialogs never destroy themselves";
    sim.runFor(1.0);
    EXPECT_FALSE(messageShown("No Data File Loaded"));
    EXPECT_EQ(sim.findWidget("Zephrane Recorder Plugin Error", false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingTheDialog,
                         ::testing::Values(CloseCase{"OK", " OK"}, CloseCase{"Cancel", " Cancel"}), StoryName());

TEST_F(MessageDialog, ANewMessageReplacesTheOneOnScreenAtOnce) {
    showNoFileMessage();
    createFile();
    press(" Batch Change Aircraft Names");
    EXPECT_TRUE(messageShown("Not Allowed When Recording"));
    EXPECT_FALSE(messageShown("No Data File Loaded"));
    int dialogs = 0;
    for (void *root : sim.rootWidgets())
        if (sim.descriptorOf(root) == "Zephrane Recorder Plugin Error") ++dialogs;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(MessageDialog, AMessageShownJustAfterOkIsNotClosedByTheOldRequest) {
    showNoFileMessage();
    press(" OK");
    createFile();
    press(" Batch Change Aircraft Names");   // within the same flight-loop interval
    sim.runFor(2.0);
    EXPECT_TRUE(messageShown("Not Allowed When Recording"));
}

TEST_F(MessageDialog, DuringARunItClosesWithinOneSamplingPeriod) {
    start("[CONFIG]\nFRAMERATE = 20\n");
    openRecorder();
    createFile();
    press(" Batch Change Aircraft Names");
    press(" Record");
    sim.runFor(1.1);   // the loop now runs at 1/20 s
    press(" OK");
    sim.runFor(0.05 + 1.0 / 60);
    EXPECT_FALSE(messageShown("Not Allowed When Recording"));
}

}  // namespace
