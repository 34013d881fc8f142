// Widget trees in X-Plane's own modern windows (XPLM_USE_NATIVE_WIDGET_WINDOWS): each root a
// plug-in creates once the feature is on lives in a window that X-Plane can move, put into the
// headset or pop out, and the widgets follow it there, in its coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"
#include "xphost/Faults.h"
#include "xphost/SimulatedXPlane.h"

namespace {

std::vector<std::string> heard;   // "pad down 2170,318", "window pressed", "window reshape 50,-30"

std::string at(const XPMouseState_t *mouse) { return std::to_string(mouse->x) + "," + std::to_string(mouse->y); }

// A widget that takes the mouse and the wheel and says where they came.
int pad(XPWidgetMessage m, XPWidgetID, intptr_t p1, intptr_t) {
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(p1);
    switch (m) {
    case xpMsg_MouseDown: heard.push_back("pad down " + at(mouse)); return 1;
    case xpMsg_MouseUp: heard.push_back("pad up " + at(mouse)); return 1;
    case xpMsg_MouseWheel: heard.push_back("pad wheel " + at(mouse) + " " + std::to_string(mouse->delta)); return 1;
    default: return 0;
    }
}

int windowListener(XPWidgetMessage m, XPWidgetID w, intptr_t p1, intptr_t p2) {
    if (m == xpMsg_PushButtonPressed) heard.push_back("window pressed");
    if (m == xpMsg_Reshape && reinterpret_cast<XPWidgetID>(p1) == w) {
        const auto *change = reinterpret_cast<const XPWidgetGeometryChange_t *>(p2);
        heard.push_back("window reshape " + std::to_string(change->dx) + "," + std::to_string(change->dy));
    }
    return 0;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box &o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};
std::ostream &operator<<(std::ostream &out, const Box &b) {
    return out << b.left << "," << b.top << "," << b.right << "," << b.bottom;
}

Box widgetBox(XPWidgetID w) {
    Box b;
    XPGetWidgetGeometry(w, &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

Box windowBox(XPLMWindowID w) {
    Box b;
    XPLMGetWindowGeometry(w, &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

// On a desktop whose main window starts at (1920, -200): the widgets' boxels are not the
// screen's pixels, so a mix-up of the two shows.
xphost::SimOptions offsetDesktop() {
    xphost::SimOptions o;
    o.desktopLeft = 1920;
    o.desktopBottom = -200;
    return o;
}

class NativeWidgetWindows : public ::testing::Test {
protected:
    NativeWidgetWindows() : sim(offsetDesktop()) { heard.clear(); }
    void TearDown() override { EXPECT_EQ(sim.describeFaults(), ""); }

    // A 400 x 300 dialog at pixels (100, 568) .. (500, 268): a main window, an "OK" button and a pad.
    void openDialog() {
        XPLMEnableFeature("XPLM_USE_NATIVE_WIDGET_WINDOWS", 1);
        root = XPCreateWidget(2020, 368, 2420, 68, 1, "Dialog", 1, nullptr, xpWidgetClass_MainWindow);
        XPAddWidgetCallback(root, windowListener);
        ok = XPCreateWidget(2040, 330, 2120, 310, 1, "OK", 0, root, xpWidgetClass_Button);
        area = XPCreateCustomWidget(2200, 300, 2400, 100, 1, "pad", 0, root, pad);
        window = XPGetWidgetUnderlyingWindow(root);
        heard.clear();
    }

    xphost::SimulatedXPlane sim;
    XPWidgetID root = nullptr, ok = nullptr, area = nullptr;
    XPLMWindowID window = nullptr;
};

TEST_F(NativeWidgetWindows, ARootMadeOnceTheFeatureIsOnLivesInAModernWindowOneMadeBeforeStaysLegacy) {
    XPWidgetID legacy = XPCreateWidget(0, 100, 100, 0, 1, "Old", 1, nullptr, xpWidgetClass_MainWindow);
    EXPECT_EQ(XPGetWidgetUnderlyingWindow(legacy), nullptr);
    EXPECT_EQ(sim.describeFaults(), "XPGetWidgetUnderlyingWindow on a legacy root: its window is not simulated\n");
    xphost::clearFaults();
    openDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(XPGetWidgetUnderlyingWindow(ok), nullptr) << "only a root has one; the library does not climb";
    const auto info = sim.windowInfo(window);
    EXPECT_TRUE(info.modern);
    EXPECT_EQ(info.layer, xplm_WindowLayerFloatingWindows);
    EXPECT_EQ(info.decoration, xplm_WindowDecorationNone);
    EXPECT_EQ(windowBox(window), widgetBox(root));
    EXPECT_EQ(sim.windows().size(), 1u) << "the legacy root has no XPLM window here";
    sim.runFrames(1);
    EXPECT_TRUE(sim.frame().drewText("Dialog"));
    EXPECT_TRUE(sim.frame().drewText("Old"));
}

// --- the mouse, wherever the window is ---------------------------------------------------------

struct PlaceCase {
    const char *story;
    int mode;                 // xplm_WindowPositionFree, xplm_WindowVR, xplm_WindowPopOut
    bool vr;                  // the headset is on
    Box root;                 // where the root then is, in its window's coordinates
};

void PrintTo(const PlaceCase &c, std::ostream *out) { *out << c.story; }

class NativeWidgetWindowsPlaced : public NativeWidgetWindows, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(NativeWidgetWindowsPlaced, ClicksAndTheWheelReachTheWidgetWhereTheyLand) {
    const PlaceCase &c = GetParam();
    openDialog();
    if (c.vr) sim.startVR();
    XPLMSetWindowPositioningMode(window, c.mode, -1);
    sim.runFrames(1);   // the library syncs the root with its window as it draws it
    heard.clear();
    EXPECT_EQ(widgetBox(root), c.root);
    EXPECT_EQ(windowBox(window), c.root);
    const Box p = widgetBox(area);
    EXPECT_EQ(p.left - c.root.left, 180) << "the main window's children moved with it";
    const int x = p.left + 10, y = p.bottom + 10;
    const bool ownView = c.mode != xplm_WindowPositionFree;
    if (ownView) {
        EXPECT_TRUE(sim.clickInView(window, x, y));
        EXPECT_TRUE(sim.wheelInView(window, x, y, 2));
    } else {
        sim.clickAt(x - 1920, y + 200);
        EXPECT_TRUE(sim.mouseWheel(x - 1920, y + 200, 2));
    }
    const std::string where = std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(heard, std::vector<std::string>({"pad down " + where, "pad up " + where, "pad wheel " + where + " 2"}));
    heard.clear();
    EXPECT_TRUE(sim.click("OK"));
    EXPECT_EQ(heard, std::vector<std::string>({"window pressed"}));
    // Drawn where it is seen: the window's own view, or the screen in pixels.
    const auto drawn = sim.frame().drawnBy(ok);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front()->surface, ownView ? window : nullptr);
    const Box b = widgetBox(ok);
    EXPECT_EQ(drawn.front()->rect.left, ownView ? b.left : b.left - 1920);
}

INSTANTIATE_TEST_SUITE_P(
    EachPlace, NativeWidgetWindowsPlaced,
    ::testing::Values(PlaceCase{"OnTheScreen", xplm_WindowPositionFree, false, {2020, 368, 2420, 68}},
                      PlaceCase{"InTheHeadset", xplm_WindowVR, true, {0, 300, 400, 0}},
                      PlaceCase{"PoppedOut", xplm_WindowPopOut, false, {0, 300, 400, 0}}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.story); });

// --- geometry, visibility, life ------------------------------------------------------------------

TEST_F(NativeWidgetWindows, MovingTheWindowMovesTheWidgetsAndMovingTheRootMovesTheWindow) {
    openDialog();
    XPLMSetWindowGeometry(window, 2070, 338, 2470, 38);
    sim.runFrames(1);
    EXPECT_EQ(widgetBox(root), (Box{2070, 338, 2470, 38}));
    EXPECT_EQ(widgetBox(ok), (Box{2090, 300, 2170, 280}));
    EXPECT_EQ(heard, std::vector<std::string>({"window reshape 50,-30"}));
    XPSetWidgetGeometry(root, 1930, 500, 2330, 200);
    EXPECT_EQ(windowBox(window), (Box{1930, 500, 2330, 200}));
    // A drag by the title bar, in pixels on the screen: the window goes with the widget.
    sim.drag(100, 695, 140, 655);
    EXPECT_EQ(windowBox(window), (Box{1970, 460, 2370, 160}));
    EXPECT_EQ(widgetBox(root), windowBox(window));
}

TEST_F(NativeWidgetWindows, ClickingAButtonAnotherWindowCoversRaisesItsWindowFirstAsAPilotWould) {
    openDialog();
    // A second dialog over the OK button's centre, but not over the first one's title bar.
    XPCreateWidget(2000, 335, 2300, 200, 1, "Cover", 1, nullptr, xpWidgetClass_MainWindow);
    ASSERT_FALSE(XPLMIsWindowInFront(window));
    EXPECT_TRUE(sim.click("OK"));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "window pressed") << "the OK button took the click, not the cover";
    EXPECT_TRUE(XPLMIsWindowInFront(window));
}

TEST_F(NativeWidgetWindows, HidingShowingAndDestroyingTheRootDoTheSameToItsWindow) {
    openDialog();
    XPHideWidget(root);
    EXPECT_EQ(XPLMGetWindowIsVisible(window), 0);
    sim.runFrames(1);
    EXPECT_FALSE(sim.frame().drewText("Dialog"));
    sim.clickAt(300, 400);
    EXPECT_TRUE(heard.empty()) << "a hidden window takes no click";
    XPShowWidget(root);
    EXPECT_EQ(XPLMGetWindowIsVisible(window), 1);
    sim.runFrames(1);
    EXPECT_TRUE(sim.frame().drewText("Dialog"));
    XPLMDestroyWindow(window);
    EXPECT_EQ(sim.describeFaults(), "XPLMDestroyWindow on a widget's window: destroy the widget\n");
    xphost::clearFaults();
    XPDestroyWidget(root, 1);
    EXPECT_TRUE(sim.windows().empty());
    EXPECT_EQ(XPLMGetWindowIsVisible(window), 0);
    EXPECT_EQ(sim.describeFaults(), "XPLMGetWindowIsVisible with a destroyed window\n");
    xphost::clearFaults();
}

TEST_F(NativeWidgetWindows, AWindowLeftInVRModeWhenVREndsHidesItsWidgetsUntilItComesBack) {
    openDialog();
    sim.startVR();
    XPLMSetWindowPositioningMode(window, xplm_WindowVR, -1);
    EXPECT_TRUE(sim.isWidgetVisible(ok));
    sim.endVR();
    EXPECT_FALSE(sim.isWidgetVisible(ok));
    EXPECT_FALSE(sim.click("OK"));
    XPLMSetWindowPositioningMode(window, xplm_WindowPositionFree, -1);
    sim.runFrames(1);
    EXPECT_EQ(widgetBox(root), windowBox(window)) << "back at the screen's centre, the widgets with it";
    EXPECT_TRUE(sim.click("OK"));
}

// --- screenshots ---------------------------------------------------------------------------------

#if defined(ZR_HOST_RENDERER)
struct PictureCase {
    const char *story;
    int mode;
    bool vr;
    int strip[3];   // the colour above the window's view: the headset's panel, or an OS title bar
};

void PrintTo(const PictureCase &c, std::ostream *out) { *out << c.story; }

class NativeWidgetWindowsPictured : public NativeWidgetWindows, public ::testing::WithParamInterface<PictureCase> {};

// The picture's colour at (x, y), y up from its bottom row.
std::vector<int> colourAt(const std::vector<std::uint8_t> &rgb, int width, int height, int x, int y) {
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

TEST_P(NativeWidgetWindowsPictured, AWindowWithAViewOfItsOwnIsPicturedBesideTheScreen) {
    const PictureCase &c = GetParam();
    openDialog();
    int width = 0, height = 0;
    const std::vector<std::uint8_t> screen = sim.screenPixels(&width, &height);
    const std::vector<int> metal = colourAt(screen, width, height, 150, 418);
    ASSERT_EQ(width, 1024) << "on the screen, the picture is the screen alone";
    if (c.vr) sim.startVR();
    XPLMSetWindowPositioningMode(window, c.mode, -1);
    const std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    // The column right of the screen: 16 px apart, the 400 x 300 view 10 px in, under a 22 px strip.
    EXPECT_EQ(width, 1024 + 16 + 420 + 16);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(colourAt(rgb, width, height, 1050 + 50, 446 + 150), metal) << "the dialog's face, in its view";
    EXPECT_NE(colourAt(rgb, width, height, 150, 418), metal) << "and no longer on the screen";
    EXPECT_EQ(colourAt(rgb, width, height, 1440, 760), std::vector<int>(c.strip, c.strip + 3));
}

INSTANTIATE_TEST_SUITE_P(EachView, NativeWidgetWindowsPictured,
                         ::testing::Values(PictureCase{"InTheHeadset", xplm_WindowVR, true, {41, 61, 87}},
                                           PictureCase{"PoppedOut", xplm_WindowPopOut, false, {217, 219, 224}}),
                         [](const ::testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.story); });
#endif

}  // namespace
