// The recording light: a run started from the window, a command or AUTORECORD shows itself in
// the screen's upper corner while the main window is not shown, with its time and its samples;
// it goes with Stop, a click on it opens the main window, INDICATOR = 0 turns it off, it follows
// the pilot into the headset, and an X-Plane without the newer window calls still gets one.
#include <cstdio>

#include "support/Recorder.h"
#include "support/RecordingFixture.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"

using namespace zrtest;

namespace {

constexpr char kStart[] = "zephrane/recorder/start";
constexpr char kStop[] = "zephrane/recorder/stop";
constexpr char kMainWindowTitle[] = "Zephrane Recorder v2.50 by Tolvenmark";

// What the light said in the last frame drawn: the run's seconds and its samples.
struct LightLine {
    bool drawn = false;
    int seconds = 0, samples = 0;
    void *surface = nullptr;   // the main screen (null) or the headset view it was drawn in
};

class RecordingLight : public RecorderTest {
protected:
    using RecorderTest::RecorderTest;

    void tap(const char *command) { ASSERT_TRUE(sim.pressCommand(command)) << command; }
    LightLine light() const {
        LightLine line;
        for (const xphost::DrawCommand *text : sim.frame().ofKind(xphost::DrawKind::Text)) {
            int h = 0, m = 0, s = 0, n = 0;
            if (std::sscanf(text->text.c_str(), "Recording %d:%d:%d %d sample", &h, &m, &s, &n) == 4) {
                line = {true, h * 3600 + m * 60 + s, n, text->surface};
            }
        }
        return line;
    }
    // The recorder's one X-Plane window of its own, or null when it built none. The others,
    // where X-Plane has native widget windows, hold its widget windows: modern, undecorated.
    void *lightWindow() const {
        void *light = nullptr;
        for (void *window : sim.windows()) {
            const auto info = sim.windowInfo(window);
            if (info.modern && info.decoration == xplm_WindowDecorationNone) continue;
            EXPECT_EQ(light, nullptr) << "one light";
            light = window;
        }
        return light;
    }
    bool mainWindowShown() const { return pilot.visible(" Stop"); }
    // Right below X-Plane's menu bar at the screen's right edge, in the window's own units.
    void expectInTheUpperRightCorner(int screenRight, int screenTop) {
        const auto info = sim.windowInfo(lightWindow());
        EXPECT_TRUE(info.shown);
        EXPECT_EQ(info.right, screenRight - 10);
        EXPECT_EQ(info.top, screenTop - 40);
        EXPECT_GT(info.right - info.left, 150) << "wide enough for its line";
    }
    void expectInTheUpperRightCorner() {
        int top = 0, right = 0;
        XPLMGetScreenBoundsGlobal(nullptr, &top, &right, nullptr);
        expectInTheUpperRightCorner(right, top);
    }
    // A run from the start command, VR on and off in the middle of it.
    void followsThePilotIntoTheHeadsetAndBack() {
        start(kEveryFrameIni);
        tap(kStart);
        sim.runFor(2.0);
        void *window = lightWindow();
        sim.startVR();
        sim.runFrames(2);
        EXPECT_EQ(sim.windowInfo(window).mode, xplm_WindowVR);
        EXPECT_TRUE(sim.windowInfo(window).shown);
        const LightLine inHeadset = light();
        ASSERT_TRUE(inHeadset.drawn) << "seen in the headset";
        EXPECT_EQ(inHeadset.surface, window);
        sim.endVR();
        sim.runFrames(2);
        EXPECT_EQ(sim.windowInfo(window).mode, xplm_WindowPositionFree);
        EXPECT_EQ(light().surface, nullptr);
        expectInTheUpperRightCorner();
    }
};

TEST_F(RecordingLight, ARunFromTheRecordButtonShowsOnceTheWindowIsClosedAndGoesWithStop) {
    RunStart how;
    how.thenRunFor = 1.0;
    startRun(how);
    EXPECT_FALSE(light().drawn) << "the main window shows the run itself";
    ASSERT_TRUE(pilot.closeMainWindow());
    sim.runFor(3.0);
    const LightLine line = light();
    ASSERT_TRUE(line.drawn);
    EXPECT_GE(line.seconds, 3);
    EXPECT_LE(line.seconds, 4);
    EXPECT_GT(line.samples, 150);
    EXPECT_EQ(line.surface, nullptr);
    const auto info = sim.windowInfo(lightWindow());
    EXPECT_TRUE(info.modern);
    EXPECT_EQ(info.layer, xplm_WindowLayerFloatingWindows);
    EXPECT_EQ(info.decoration, xplm_WindowDecorationSelfDecorated) << "it takes its clicks";
    expectInTheUpperRightCorner();
    // Dark box first, light text on it: readable over any sky.
    ASSERT_FALSE(sim.frame().ofKind(xphost::DrawKind::DarkBox).empty());
    const xphost::DrawCommand *text = sim.frame().ofKind(xphost::DrawKind::Text).back();
    EXPECT_GT(text->color.r + text->color.g + text->color.b, 1.8f);

    tap(kStop);
    sim.runFrames(1);
    EXPECT_FALSE(light().drawn) << "gone in the frame after Stop";
    EXPECT_FALSE(sim.windowInfo(lightWindow()).shown);
    EXPECT_GE(readRecording(recordingFile()).records.size(), static_cast<size_t>(line.samples));
}

TEST_F(RecordingLight, ARunFromTheStartCommandShowsWithoutAnyWindowBuilt) {
    start(kEveryFrameIni);
    EXPECT_EQ(lightWindow(), nullptr) << "nothing is built before a run wants it";
    tap(kStart);
    sim.runFor(2.5);
    const LightLine line = light();
    ASSERT_TRUE(line.drawn);
    EXPECT_GE(line.seconds, 1);
    EXPECT_GT(line.samples, 50);
    expectInTheUpperRightCorner();
    tap(kStop);
    sim.runFrames(1);
    EXPECT_FALSE(light().drawn);
    tap(kStart);
    sim.runFor(1.5);
    EXPECT_LE(light().seconds, 1) << "a new run's clock starts again";
}

TEST_F(RecordingLight, AnAutomaticRunShowsItAndItsClockRuns) {
    start("[CONFIG]\nFRAMERATE = -1\nAUTORECORD = 1\n");
    sim.datarefs().setFloat("sim/flightmodel/position/indicated_airspeed", 0.0f);
    sim.datarefs().setInt("sim/flightmodel/failures/onground_any", 0);
    sim.datarefs().setFloat("sim/flightmodel/position/groundspeed", 60.0f);
    sim.runFor(2.0);
    const LightLine first = light();
    ASSERT_TRUE(first.drawn) << "AUTORECORD began a run";
    sim.runFor(3.0);
    const LightLine later = light();
    EXPECT_GE(later.seconds, first.seconds + 3);
    EXPECT_GE(later.samples, first.samples + 150);
}

TEST_F(RecordingLight, AClickOnItOpensTheMainWindowAndItMakesWayInTheNextFrame) {
    // A sample a second: the light must not wait for the next flight-loop call to go.
    start("[CONFIG]\nFRAMERATE = 1\n");
    tap(kStart);
    sim.runFor(2.5);
    const auto info = sim.windowInfo(lightWindow());
    sim.clickAt((info.left + info.right) / 2, (info.top + info.bottom) / 2);
    EXPECT_TRUE(mainWindowShown());
    EXPECT_TRUE(enabled(" Stop")) << "the window shows the run under way";
    sim.runFrames(1);
    EXPECT_FALSE(light().drawn);
    EXPECT_FALSE(sim.windowInfo(lightWindow()).shown) << "and no longer takes the clicks there";
    ASSERT_TRUE(pilot.closeMainWindow());
    sim.runFor(1.5);
    EXPECT_TRUE(light().drawn) << "back once the window is closed again";
}

TEST_F(RecordingLight, IndicatorZeroInTheSettingsTurnsItOff) {
    start(std::string(kEveryFrameIni) + "INDICATOR = 0\n");
    tap(kStart);
    sim.runFor(2.0);
    EXPECT_FALSE(light().drawn);
    EXPECT_TRUE(sim.windows().empty()) << "not even built";
    tap(kStop);
    EXPECT_TRUE(logText().find("INDICATOR is an invalid field") == std::string::npos);
}

TEST_F(RecordingLight, InVRItIsInTheHeadsetAndComesBackToTheCornerAfter) { followsThePilotIntoTheHeadsetAndBack(); }

TEST_F(RecordingLight, ARunBegunInVRShowsInTheHeadsetWhereAClickOpensTheMainWindow) {
    start(kEveryFrameIni);
    sim.startVR();
    tap(kStart);
    sim.runFor(2.0);
    void *window = lightWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(sim.windowInfo(window).mode, xplm_WindowVR);
    EXPECT_EQ(light().surface, window);
    EXPECT_TRUE(sim.clickInView(window, 20, 10));
    EXPECT_TRUE(mainWindowShown());
    void *main = XPGetWidgetUnderlyingWindow(sim.findWidget(kMainWindowTitle));
    EXPECT_EQ(sim.windowInfo(main).mode, xplm_WindowVR) << "it opens in the headset too";
}

// X-Plane 11.41: the headset for X-Plane's own windows (XPLM 3.0.1), but no native widget
// windows yet, so the recorder's widget windows stay on the screen; the light still goes in.
class RecordingLightBeforeNativeWidgetWindows : public RecordingLight {
protected:
    static xphost::SimOptions options() {
        xphost::SimOptions o;
        o.xplaneVersion = 11410;
        o.xplmVersion = 301;
        return o;
    }
    RecordingLightBeforeNativeWidgetWindows() : RecordingLight(options()) {}
};

TEST_F(RecordingLightBeforeNativeWidgetWindows, ItStillFollowsThePilotIntoTheHeadsetAndBack) {
    followsThePilotIntoTheHeadsetAndBack();
}

class RecordingLightOnAnOlderXPlane : public RecordingLight {
protected:
    static xphost::SimOptions older() {
        xphost::SimOptions o;
        o.xplaneVersion = 10510;   // X-Plane 10.51: XPLM 2.1, none of the newer window calls
        o.xplmVersion = 210;
        return o;
    }
    RecordingLightOnAnOlderXPlane() : RecordingLight(older()) {}
};

TEST_F(RecordingLightOnAnOlderXPlane, ItIsAnOlderKindOfWindowInTheSameCornerAndStillOpensTheMainWindow) {
    start(kEveryFrameIni);
    tap(kStart);
    sim.runFor(2.0);
    ASSERT_TRUE(light().drawn);
    EXPECT_FALSE(sim.windowInfo(lightWindow()).modern) << "in main-window pixels";
    int width = 0, height = 0;
    XPLMGetScreenSize(&width, &height);
    expectInTheUpperRightCorner(width, height);
    sim.startVR();   // no headset on such an X-Plane's windows: the light stays where it was
    sim.runFrames(2);
    EXPECT_EQ(sim.windowInfo(lightWindow()).mode, xplm_WindowPositionFree);
    sim.endVR();
    const auto info = sim.windowInfo(lightWindow());
    sim.clickAt((info.left + info.right) / 2, (info.top + info.bottom) / 2);
    EXPECT_TRUE(mainWindowShown());
    // TearDown: no call this X-Plane lacks was made, and the light went at XPluginStop.
}

}  // namespace
