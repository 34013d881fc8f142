// The recorder's windows where X-Plane can place them: each one shown in VR is in the headset,
// one open when VR starts follows the pilot into it and comes back where it was when VR ends,
// and the pop_out command takes the main window (with the data display, if shown) out into OS
// windows of their own and back. On an X-Plane without those calls everything stays on the
// screen, as before.
#include "support/Recorder.h"
#include "support/RecordingFixture.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"

using namespace zrtest;

namespace {

constexpr char kPopOut[] = "zephrane/recorder/pop_out";
constexpr char kShowWindow[] = "zephrane/recorder/show_window";
constexpr char kMainTitle[] = "Zephrane Recorder v2.50 by Tolvenmark";
constexpr char kDataTitle[] = "ZephraneRecorder Data";
constexpr char kErrorTitle[] = "Zephrane Recorder Plugin Error";

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box &o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};
std::ostream &operator<<(std::ostream &out, const Box &b) {
    return out << b.left << "," << b.top << "," << b.right << "," << b.bottom;
}

class Placement : public RecorderTest {
protected:
    using RecorderTest::RecorderTest;

    void tap(const char *command) { ASSERT_TRUE(sim.pressCommand(command)) << command; }
    // A frame first, as the pilot sees a window before clicking it: X-Plane draws a window it
    // placed, and its widgets follow it there, in the next frame.
    void press(const std::string &button) {
        sim.runFrames(1);
        RecorderTest::press(button);
    }
    // The X-Plane window behind a recorder window (by its title), null when it has none.
    void *windowOf(const char *title) const {
        void *root = sim.findWidget(title, false);
        return root ? XPGetWidgetUnderlyingWindow(root) : nullptr;
    }
    int modeOf(const char *title) const { return sim.windowInfo(windowOf(title)).mode; }
    Box placeOf(const char *title) const {
        const auto info = sim.windowInfo(windowOf(title));
        return {info.left, info.top, info.right, info.bottom};
    }
    // Where the pilot saw the title drawn last frame: the screen (null) or a view of its own.
    void *seenOn(const char *title) {
        sim.runFrames(1);
        for (const xphost::DrawCommand *text : sim.frame().ofKind(xphost::DrawKind::Text))
            if (text->text == title) return text->surface;
        ADD_FAILURE() << "\"" << title << "\" was not drawn";
        return nullptr;
    }
    // The recorder's four windows at once: main, data display, an error message, the dialog.
    void openEveryWindow() {
        openRecorder();
        press(" Display Data");
        press(" Batch Change Aircraft Names");   // no batch file here: an error message
        ASSERT_TRUE(messageShown("Unable to Load Batch File."));
        press(" Create File");
        ASSERT_TRUE(pilot.saveDialogShown());
    }
};

const char *const kEveryTitle[] = {kMainTitle, kDataTitle, kErrorTitle, kSaveDialogTitle};

TEST_F(Placement, EachWindowShownInVRIsInTheHeadsetAndTheScreenAgainWhenVREnds) {
    start();
    sim.startVR();
    openEveryWindow();
    for (const char *title : kEveryTitle) {
        EXPECT_EQ(modeOf(title), xplm_WindowVR) << title;
        EXPECT_EQ(seenOn(title), windowOf(title)) << title << " is seen in the headset";
    }
    sim.endVR();
    for (const char *title : kEveryTitle) {
        EXPECT_EQ(modeOf(title), xplm_WindowPositionFree) << title;
        EXPECT_EQ(seenOn(title), nullptr) << title << " is back on the screen";
    }
    EXPECT_EQ(placeOf(kMainTitle), (Box{300, 600, 580, 455})) << "where it is built";
    EXPECT_EQ(placeOf(kSaveDialogTitle), (Box{650, 600, 890, 300}));
}

TEST_F(Placement, WindowsOpenWhenVRStartsFollowThePilotInAndComeBackWhereTheyWere) {
    start();
    openEveryWindow();
    // The pilot moved the main window by its title bar first.
    ASSERT_TRUE(sim.drag(440, 596, 340, 496));
    sim.runFrames(1);
    const Box moved = placeOf(kMainTitle);
    ASSERT_EQ(moved, (Box{200, 500, 480, 355}));
    Box before[4];
    for (int i = 0; i < 4; ++i) before[i] = placeOf(kEveryTitle[i]);
    sim.startVR();
    for (const char *title : kEveryTitle) EXPECT_EQ(seenOn(title), windowOf(title)) << title;
    sim.endVR();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(placeOf(kEveryTitle[i]), before[i]) << kEveryTitle[i];
        EXPECT_EQ(seenOn(kEveryTitle[i]), nullptr) << kEveryTitle[i];
    }
    EXPECT_TRUE(pilot.createFile("after_vr")) << "the dialog still takes its name and OK on the screen";
}

TEST_F(Placement, ARecorderLoadedWhileXPlaneIsInVROpensItsWindowInTheHeadset) {
    sim.startVR();   // no message reaches a plug-in not yet loaded
    start();
    openRecorder();
    EXPECT_EQ(seenOn(kMainTitle), windowOf(kMainTitle));
}

TEST_F(Placement, AHiddenDataDisplayGoesIntoTheHeadsetToo) {
    start();
    openRecorder();
    sim.startVR();
    press(" Display Data");
    EXPECT_EQ(seenOn(kDataTitle), windowOf(kDataTitle)) << "shown in VR, seen in the headset";
    press(" Display Data");
    sim.endVR();
    press(" Display Data");
    EXPECT_EQ(seenOn(kDataTitle), nullptr) << "shown after VR, on the screen";
}

TEST_F(Placement, PopOutTakesTheMainWindowAndTheShownDataDisplayOutAndBackWhereTheyWere) {
    start();
    openRecorder();
    press(" Display Data");
    const Box main = placeOf(kMainTitle), data = placeOf(kDataTitle);
    tap(kPopOut);
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPopOut);
    EXPECT_EQ(modeOf(kDataTitle), xplm_WindowPopOut);
    EXPECT_EQ(seenOn(kMainTitle), windowOf(kMainTitle)) << "in an OS window of its own";
    EXPECT_EQ(seenOn(kDataTitle), windowOf(kDataTitle));
    press(" Create File");
    EXPECT_EQ(seenOn(kSaveDialogTitle), nullptr) << "a dialog opens on the screen";
    press(" Cancel");
    tap(kPopOut);
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPositionFree);
    EXPECT_EQ(placeOf(kMainTitle), main);
    EXPECT_EQ(placeOf(kDataTitle), data);
    EXPECT_EQ(seenOn(kMainTitle), nullptr);
}

TEST_F(Placement, PopOutLeavesAHiddenDataDisplayOnTheScreenAndShowsAClosedMainWindowPoppedOut) {
    start();
    tap(kPopOut);
    ASSERT_TRUE(pilot.visible(" Stop")) << "never built: built and shown, as Run would";
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPopOut);
    EXPECT_EQ(modeOf(kDataTitle), xplm_WindowPositionFree);
    press(" Display Data");
    EXPECT_EQ(seenOn(kDataTitle), nullptr);
    // Its close box, in its OS window's corner.
    sim.runFrames(1);
    const auto out = sim.windowInfo(windowOf(kMainTitle));
    ASSERT_TRUE(sim.clickInView(windowOf(kMainTitle), out.right - 9, out.top - 9));
    ASSERT_FALSE(pilot.visible(" Stop"));
    tap(kPopOut);
    EXPECT_TRUE(pilot.visible(" Stop")) << "a closed one is shown again, still out";
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPopOut);
    tap(kPopOut);
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPositionFree);
    tap(kShowWindow);
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPositionFree) << "show_window leaves it where it is";
}

TEST_F(Placement, APoppedOutWindowGoesIntoTheHeadsetAndBackIntoItsOSWindowAfter) {
    start();
    tap(kPopOut);
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetWindowGeometryOS(windowOf(kMainTitle), &left, &top, &right, &bottom);
    sim.startVR();
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowVR) << "the pilot cannot see the desktop";
    tap(kPopOut);
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowVR) << "in VR the command keeps it in the headset";
    sim.endVR();
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowPopOut);
    int l = 0, t = 0, r = 0, b = 0;
    XPLMGetWindowGeometryOS(windowOf(kMainTitle), &l, &t, &r, &b);
    EXPECT_EQ((Box{l, t, r, b}), (Box{left, top, right, bottom})) << "at its place on the desktop";
}

TEST_F(Placement, PopOutInVRShowsTheWindowInTheHeadset) {
    start();
    sim.startVR();
    tap(kPopOut);
    ASSERT_TRUE(pilot.visible(" Stop"));
    EXPECT_EQ(modeOf(kMainTitle), xplm_WindowVR);
    EXPECT_EQ(seenOn(kMainTitle), windowOf(kMainTitle));
}

// The picture X-Plane's screen and its other views make: the main window leaves the screen
// for a view beside it, the headset's or its OS window's, and comes back.
TEST_F(Placement, TheScreenshotShowsTheMainWindowBesideTheScreenInTheHeadsetOrPoppedOut) {
    start();
    openRecorder();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    if (rgb.empty()) GTEST_SKIP() << "this build of the simulator has no renderer";
    const auto at = [&](int x, int y) {   // y up from the bottom row
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return std::vector<int>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    const std::vector<int> desktop = at(100, 100), body = at(305, 470);
    ASSERT_NE(body, desktop);
    for (const bool vr : {false, true}) {
        if (vr) sim.startVR();
        else tap(kPopOut);
        rgb = sim.screenPixels(&width, &height);
        EXPECT_GT(width, 1024 + 280) << (vr ? "the headset's view" : "its OS window") << " right of the screen";
        EXPECT_EQ(at(305, 470), desktop) << "and no longer on the screen";
        if (vr) sim.endVR();
        else tap(kPopOut);
        rgb = sim.screenPixels(&width, &height);
        EXPECT_EQ(width, 1024);
        EXPECT_EQ(at(305, 470), body) << "back on the screen";
    }
}

// --- an X-Plane without the newer calls --------------------------------------------------------

struct OlderCase {
    const char *story;
    int xplm;   // the XPLM revision: 210 none of the calls, 301 VR but no native widget windows
};
ZR_PRINTS_STORY(OlderCase)

class PlacementOnAnOlderXPlane : public Placement, public ::testing::WithParamInterface<OlderCase> {
protected:
    static xphost::SimOptions older() {
        xphost::SimOptions o;
        o.xplmVersion = GetParam().xplm;
        o.xplaneVersion = GetParam().xplm < 300 ? 10510 : 11110;
        return o;
    }
    PlacementOnAnOlderXPlane() : Placement(older()) {}
};

TEST_P(PlacementOnAnOlderXPlane, EverythingStaysOnTheScreenAndWorksAsBefore) {
    start(kVerboseIni);
    openRecorder();
    press(" Display Data");
    EXPECT_TRUE(sim.windows().empty()) << "widget windows of the older kind: no X-Plane window";
    tap(kPopOut);
    tap(kPopOut);
    EXPECT_EQ(seenOn(kMainTitle), nullptr);
    int told = 0;
    for (const std::string &line : logLines())
        if (line.find("cannot pop windows out") != std::string::npos) ++told;
    EXPECT_EQ(told, 1) << "said once in the log";
    sim.startVR();
    sim.endVR();
    createFile();
    press(" Record");
    sim.runFor(1.0);
    press(" Stop");
    EXPECT_GT(readRecording(recordingFile()).records.size(), 0u);
    ASSERT_TRUE(pilot.closeMainWindow());
    tap(kPopOut);
    EXPECT_TRUE(pilot.visible(" Stop")) << "the command still brings the window back";
}

INSTANTIATE_TEST_SUITE_P(Revisions, PlacementOnAnOlderXPlane,
                         ::testing::Values(OlderCase{"XPlane10WithNoneOfTheCalls", 210},
                                           OlderCase{"XPlane11_10WithoutNativeWidgetWindows", 301}),
                         StoryName());

}  // namespace
