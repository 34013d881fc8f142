// X-Plane's own windows in the simulated X-Plane, called the way a plug-in calls them: legacy
// and modern windows, their layers, decoration and positioning modes, the headset and popped-out
// windows, keys, the cursor and the right button, features, and the newer calls an older X-Plane
// lacks (XPLMFindSymbol).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"
#include "xphost/Faults.h"
#include "xphost/SimulatedXPlane.h"

namespace {

// What one window's callbacks heard, in its own coordinates.
struct Heard {
    int draws = 0;
    std::vector<std::string> events;   // "down 110,720", "wheel 110,720 3", "key a", "lost to X-Plane"
    int drawLeft = 0, drawTop = 0;     // its geometry as read inside the draw callback
    XPLMCursorStatus cursor = xplm_CursorDefault;   // what its cursor callback answers
};

void drawIt(XPLMWindowID id, void *refcon) {
    auto *heard = static_cast<Heard *>(refcon);
    ++heard->draws;
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetWindowGeometry(id, &left, &top, &right, &bottom);
    heard->drawLeft = left;
    heard->drawTop = top;
    float white[3] = {1, 1, 1};
    XPLMDrawString(white, left + 5, top - 20, "light", nullptr, xplmFont_Proportional);
}

int clickIt(XPLMWindowID, int x, int y, XPLMMouseStatus status, void *refcon) {
    static const char *kNames[] = {"", "down", "drag", "up"};
    static_cast<Heard *>(refcon)->events.push_back(std::string(kNames[status]) + " " + std::to_string(x) + "," +
                                                   std::to_string(y));
    return 1;
}

int wheelIt(XPLMWindowID, int x, int y, int, int clicks, void *refcon) {
    static_cast<Heard *>(refcon)->events.push_back("wheel " + std::to_string(x) + "," + std::to_string(y) + " " +
                                                   std::to_string(clicks));
    return 1;
}

// Key-downs, and losing the keyboard: to another window, or (0) to X-Plane.
void keyIt(XPLMWindowID id, char key, XPLMKeyFlags flags, char, void *refcon, int losingFocus) {
    auto *heard = static_cast<Heard *>(refcon);
    if (losingFocus) heard->events.push_back(id ? "lost to a window" : "lost to X-Plane");
    else if (flags & xplm_DownFlag) heard->events.push_back("key " + std::string(1, key));
}
XPLMCursorStatus cursorIt(XPLMWindowID, int, int, void *refcon) { return static_cast<Heard *>(refcon)->cursor; }

XPLMCreateWindow_t params(Heard *heard, int left, int top, int right, int bottom, int decoration, int layer) {
    XPLMCreateWindow_t p{};
    p.structSize = sizeof p;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    p.visible = 1;
    p.drawWindowFunc = drawIt;
    p.handleMouseClickFunc = clickIt;
    p.handleKeyFunc = keyIt;
    p.handleCursorFunc = cursorIt;
    p.handleMouseWheelFunc = wheelIt;
    p.refcon = heard;
    p.decorateAsFloatingWindow = decoration;
    p.layer = layer;
    p.handleRightClickFunc = clickIt;
    return p;
}

class HostWindows : public ::testing::Test {
protected:
    explicit HostWindows(xphost::SimOptions options = {}) : sim(options) {}
    XPLMWindowID modern(Heard *heard, int left, int top, int right, int bottom,
                        int decoration = xplm_WindowDecorationSelfDecorated,
                        int layer = xplm_WindowLayerFloatingWindows) {
        XPLMCreateWindow_t p = params(heard, left, top, right, bottom, decoration, layer);
        return XPLMCreateWindowEx(&p);
    }
    void TearDown() override { EXPECT_EQ(sim.describeFaults(), ""); }
    xphost::SimulatedXPlane sim;
};

// --- creating, geometry, layers ----------------------------------------------------------------

TEST_F(HostWindows, AModernWindowIsDrawnEachFrameAndReadsItsGeometryInTheCallback) {
    Heard heard;
    XPLMWindowID id = modern(&heard, 100, 740, 260, 700);
    ASSERT_NE(id, nullptr);
    sim.runFrames(2);
    EXPECT_EQ(heard.draws, 2);
    EXPECT_EQ(heard.drawLeft, 100);
    EXPECT_TRUE(sim.frame().drewText("light"));
    XPLMSetWindowGeometry(id, 10, 50, 170, 10);
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetWindowGeometry(id, &left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({10, 50, 170, 10}));
    XPLMSetWindowIsVisible(id, 0);
    sim.runFrames(1);
    EXPECT_EQ(heard.draws, 2) << "a hidden window is not drawn";
    EXPECT_EQ(XPLMGetWindowIsVisible(id), 0);
    XPLMDestroyWindow(id);
    EXPECT_TRUE(sim.windows().empty());
}

TEST_F(HostWindows, StructSizesSayLegacyOrModernAndOthersAreRefused) {
    Heard heard;
    XPLMCreateWindow_t p = params(&heard, 0, 100, 100, 0, xplm_WindowDecorationNone, xplm_WindowLayerModal);
    p.structSize = 72;   // built against the XPLM200 struct: a legacy window
    XPLMWindowID legacy = XPLMCreateWindowEx(&p);
    EXPECT_FALSE(sim.windowInfo(legacy).modern);
    EXPECT_EQ(sim.windowInfo(legacy).layer, xplm_WindowLayerFlightOverlay);
    p.structSize = 80;
    EXPECT_EQ(XPLMCreateWindowEx(&p), nullptr);
    EXPECT_EQ(sim.describeFaults(), "XPLMCreateWindowEx with a struct size X-Plane does not know\n");
    xphost::clearFaults();   // the point of this case
}

TEST_F(HostWindows, ModernLayersDrawAboveLegacyWindowsAndAClickGoesToTheFrontOne) {
    Heard low, high;
    XPLMWindowID legacy = XPLMCreateWindow(100, 400, 300, 200, 1, drawIt, keyIt, clickIt, &low);
    modern(&high, 150, 350, 250, 250, xplm_WindowDecorationSelfDecorated, xplm_WindowLayerModal);
    XPLMBringWindowToFront(legacy);
    EXPECT_TRUE(XPLMIsWindowInFront(legacy)) << "in front within its own layer";
    sim.clickAt(200, 300);
    EXPECT_TRUE(low.events.empty());
    EXPECT_EQ(high.events, std::vector<std::string>({"down 200,300", "up 200,300"}));
}

TEST_F(HostWindows, AWindowWithoutDecorationLetsClicksThroughOneSelfDecoratedTakesThem) {
    Heard below, none, self;
    XPLMCreateWindow(0, 768, 1024, 0, 1, drawIt, keyIt, clickIt, &below);
    modern(&none, 10, 760, 110, 730, xplm_WindowDecorationNone);
    modern(&self, 200, 760, 300, 730, xplm_WindowDecorationSelfDecorated);
    sim.clickAt(50, 745);
    sim.clickAt(250, 745);
    EXPECT_TRUE(none.events.empty());
    EXPECT_EQ(below.events, std::vector<std::string>({"down 50,745", "up 50,745"}));
    EXPECT_EQ(self.events, std::vector<std::string>({"down 250,745", "up 250,745"}));
}

TEST_F(HostWindows, ADragGoesToTheWindowThatTookThePressEvenOutsideIt) {
    Heard heard;
    modern(&heard, 100, 300, 200, 200);
    sim.mouseDown(150, 250);
    sim.runFrames(1);   // the held button drags every frame
    sim.dragTo(400, 100);
    sim.mouseUp(400, 100);
    EXPECT_EQ(heard.events,
              std::vector<std::string>({"down 150,250", "drag 150,250", "drag 400,100", "up 400,100"}));
}

// --- the global desktop ------------------------------------------------------------------------

class HostWindowsOnAnOffsetDesktop : public HostWindows {
protected:
    static xphost::SimOptions offset() {
        xphost::SimOptions o;
        o.desktopLeft = 1920;   // a monitor left of the main one
        o.desktopBottom = -200;
        return o;
    }
    HostWindowsOnAnOffsetDesktop() : HostWindows(offset()) {}
};

TEST_F(HostWindowsOnAnOffsetDesktop, ModernWindowsLiveInBoxelsLegacyOnesInPixels) {
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetScreenBoundsGlobal(&left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({1920, 568, 2944, -200}));
    Heard boxels, pixels;
    modern(&boxels, 2020, 500, 2120, 400);   // 100, 700 .. 200, 600 in pixels
    XPLMCreateWindow(300, 700, 400, 600, 1, drawIt, keyIt, clickIt, &pixels);
    sim.clickAt(150, 650);
    sim.clickAt(350, 650);
    EXPECT_EQ(boxels.events, std::vector<std::string>({"down 2070,450", "up 2070,450"}));
    EXPECT_EQ(pixels.events, std::vector<std::string>({"down 350,650", "up 350,650"}));
    sim.drawFrame();
    // The string drawn at (left + 5, top - 20) in boxels lands at pixel (105, 680); the modern
    // window is drawn after the legacy one, above it.
    const xphost::DrawCommand *text = sim.frame().ofKind(xphost::DrawKind::Text).back();
    EXPECT_EQ(text->x, 105);
    EXPECT_EQ(text->y, 680);
}

// Where a window's lower-left and upper-right corners land in the pixels of what it is drawn
// into, worked out inside its draw callback from the view datarefs as a plug-in does for
// glScissor, and the viewport: "100,600 200,700 in 0,0,1024,768" (the OpenGL pipeline:
// modelview, projection, viewport).
std::string cornersInPixels;

void drawThroughTheView(XPLMWindowID id, void *) {
    float modelview[16] = {}, projection[16] = {};
    int viewport[4] = {};   // left, bottom, right, top
    ASSERT_EQ(XPLMGetDatavf(XPLMFindDataRef("sim/graphics/view/modelview_matrix"), modelview, 0, 16), 16);
    ASSERT_EQ(XPLMGetDatavf(XPLMFindDataRef("sim/graphics/view/projection_matrix"), projection, 0, 16), 16);
    ASSERT_EQ(XPLMGetDatavi(XPLMFindDataRef("sim/graphics/view/viewport"), viewport, 0, 4), 4);
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetWindowGeometry(id, &left, &top, &right, &bottom);
    auto pixel = [&](int x, int y) {
        const float in[4] = {float(x), float(y), 0, 1};
        float eye[4], clip[4];
        for (int r = 0; r < 4; ++r) eye[r] = modelview[r] * in[0] + modelview[4 + r] * in[1] + modelview[12 + r];
        for (int r = 0; r < 4; ++r)
            clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                      projection[12 + r] * eye[3];
        const float px = viewport[0] + (clip[0] / clip[3] + 1) / 2 * (viewport[2] - viewport[0]);
        const float py = viewport[1] + (clip[1] / clip[3] + 1) / 2 * (viewport[3] - viewport[1]);
        return std::to_string(static_cast<int>(std::lround(px))) + "," + std::to_string(static_cast<int>(std::lround(py)));
    };
    cornersInPixels += pixel(left, bottom) + " " + pixel(right, top) + " in " + std::to_string(viewport[0]) + "," +
                       std::to_string(viewport[1]) + "," + std::to_string(viewport[2]) + "," +
                       std::to_string(viewport[3]) + ";";
}

struct ViewCase {
    const char *story;
    bool modern;
    int mode;
    const char *corners;   // as drawThroughTheView writes them
};

void PrintTo(const ViewCase &c, std::ostream *out) { *out << c.story; }

class HostWindowsViewed : public HostWindowsOnAnOffsetDesktop, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(HostWindowsViewed, TheViewDatarefsTakeAWindowsCoordinatesToThePixelsItIsDrawnInto) {
    const ViewCase &c = GetParam();
    cornersInPixels.clear();
    Heard heard;
    XPLMCreateWindow_t p = params(&heard, 2020, 500, 2120, 400, xplm_WindowDecorationSelfDecorated,
                                  xplm_WindowLayerFloatingWindows);
    p.drawWindowFunc = drawThroughTheView;
    XPLMWindowID id = c.modern ? XPLMCreateWindowEx(&p)
                               : XPLMCreateWindow(100, 700, 200, 600, 1, drawThroughTheView, keyIt, clickIt, &heard);
    if (c.mode == xplm_WindowVR) sim.startVR();
    if (c.mode != xplm_WindowPositionFree) XPLMSetWindowPositioningMode(id, c.mode, -1);
    sim.runFrames(1);
    EXPECT_EQ(cornersInPixels, c.corners);
}

INSTANTIATE_TEST_SUITE_P(
    EachView, HostWindowsViewed,
    ::testing::Values(
        ViewCase{"LegacyOnTheScreen", false, xplm_WindowPositionFree, "100,600 200,700 in 0,0,1024,768;"},
        ViewCase{"ModernOnTheScreen", true, xplm_WindowPositionFree, "100,600 200,700 in 0,0,1024,768;"},
        ViewCase{"InTheHeadset", true, xplm_WindowVR, "0,0 100,100 in 0,0,100,100;"},
        ViewCase{"PoppedOut", true, xplm_WindowPopOut, "0,0 100,100 in 0,0,100,100;"}),
    [](const ::testing::TestParamInfo<ViewCase> &info) { return std::string(info.param.story); });

// --- positioning modes, VR, pop-out --------------------------------------------------------------

TEST_F(HostWindows, AWindowInVRIsSeenOnlyInTheHeadsetAndTakesClicksInItsOwnView) {
    Heard heard;
    XPLMWindowID id = modern(&heard, 100, 500, 300, 400);
    EXPECT_EQ(XPLMGetDatai(XPLMFindDataRef("sim/graphics/VR/enabled")), 0);
    sim.startVR();
    EXPECT_EQ(XPLMGetDatai(XPLMFindDataRef("sim/graphics/VR/enabled")), 1);
    EXPECT_FALSE(sim.windowInfo(id).shown) << "a window not in VR vanishes for the pilot";
    XPLMSetWindowPositioningMode(id, xplm_WindowVR, -1);
    EXPECT_TRUE(XPLMWindowIsInVR(id));
    EXPECT_FALSE(XPLMWindowIsPoppedOut(id));
    EXPECT_TRUE(sim.windowInfo(id).shown);
    int width = 0, height = 0;
    XPLMGetWindowGeometryVR(id, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    sim.runFrames(1);
    EXPECT_EQ(heard.drawLeft, 0) << "in the headset the window has a view of its own";
    EXPECT_EQ(sim.frame().ofKind(xphost::DrawKind::Text).front()->surface, id);
    EXPECT_TRUE(sim.clickInView(id, 20, 30));
    EXPECT_TRUE(sim.wheelInView(id, 20, 30, -2));
    EXPECT_EQ(heard.events, std::vector<std::string>({"down 20,30", "up 20,30", "wheel 20,30 -2"}));
    sim.clickAt(150, 450);
    EXPECT_EQ(heard.events.size(), 3u) << "nothing of it is on the main screen";
    sim.endVR();
    EXPECT_FALSE(sim.windowInfo(id).shown) << "left in VR mode once VR ends, it is seen nowhere";
    XPLMSetWindowPositioningMode(id, xplm_WindowPositionFree, -1);
    EXPECT_TRUE(sim.windowInfo(id).shown);
    EXPECT_FALSE(XPLMWindowIsInVR(id));
}

TEST_F(HostWindows, VRMessagesComeJustBeforeTheChange) {
    // No plug-in is loaded here; what the dataref says around the change is the story.
    sim.startVR();
    sim.startVR();   // already on: nothing happens
    EXPECT_TRUE(sim.inVR());
    sim.endVR();
    EXPECT_FALSE(sim.inVR());
    EXPECT_EQ(XPLMGetDatai(XPLMFindDataRef("sim/graphics/VR/enabled")), 0);
}

TEST_F(HostWindows, APoppedOutWindowHasAnOSWindowAndComesBackAtTheScreensCentre) {
    Heard heard;
    XPLMWindowID id = modern(&heard, 10, 760, 210, 660);
    XPLMSetWindowPositioningMode(id, xplm_WindowPopOut, -1);
    EXPECT_TRUE(XPLMWindowIsPoppedOut(id));
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetWindowGeometryOS(id, &left, &top, &right, &bottom);
    EXPECT_EQ(right - left, 200);
    EXPECT_EQ(top - bottom, 100);
    XPLMSetWindowGeometryOS(id, 500, 900, 800, 700);
    XPLMGetWindowGeometry(id, &left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({0, 200, 300, 0}));
    sim.startVR();
    EXPECT_TRUE(sim.windowInfo(id).shown) << "an OS window stays on the desktop in VR";
    sim.endVR();
    EXPECT_TRUE(sim.clickInView(id, 5, 5));
    XPLMSetWindowPositioningMode(id, xplm_WindowPositionFree, -1);
    XPLMGetWindowGeometry(id, &left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({362, 484, 662, 284}));
}

// --- keys, the cursor and the right button --------------------------------------------------------

// On the offset desktop: window coordinates are pixels + (1920, -200).
TEST_F(HostWindowsOnAnOffsetDesktop, KeysGoToTheWindowThatTookTheKeyboardAndTheOneThatHadItHearsItLost) {
    Heard a, b;
    XPLMWindowID wa = modern(&a, 2020, 500, 2220, 400), wb = modern(&b, 2320, 500, 2520, 400);
    sim.pressKey('x', 0x58);
    XPLMTakeKeyboardFocus(wa);
    EXPECT_EQ(sim.keyboardWindow(), wa);
    sim.typeText("hi");
    XPLMTakeKeyboardFocus(wb);
    sim.typeText("k");
    XPLMTakeKeyboardFocus(nullptr);
    sim.pressKey('x', 0x58);
    EXPECT_EQ(a.events, std::vector<std::string>({"key h", "key i", "lost to a window"})) << "nothing before it took it";
    EXPECT_EQ(b.events, std::vector<std::string>({"key k", "lost to X-Plane"}));
    a.events.clear();
    XPLMTakeKeyboardFocus(wa);
    XPLMDestroyWindow(wa);
    sim.pressKey('x', 0x58);
    EXPECT_TRUE(a.events.empty()) << "a destroyed window hears nothing, not even that it lost the keyboard";
    EXPECT_EQ(sim.keyboardWindow(), nullptr);
    XPLMTakeKeyboardFocus(wa);
    EXPECT_EQ(sim.describeFaults(), "XPLMTakeKeyboardFocus with a destroyed window\n");
    xphost::clearFaults();
}

std::vector<std::string> fieldHeard;   // "key a", "lost 1"; "pad cursor 2210,110"

int hearField(XPWidgetMessage m, XPWidgetID, intptr_t p1, intptr_t) {
    if (m == xpMsg_KeyTakeFocus) return 1;
    if (m == xpMsg_KeyLoseFocus) fieldHeard.push_back("lost " + std::to_string(p1));
    if (m != xpMsg_KeyPress) return 0;
    const auto *key = reinterpret_cast<const XPKeyState_t *>(p1);
    if (key->flags & xplm_DownFlag) fieldHeard.push_back("key " + std::string(1, key->key));
    return 1;
}

int padCursor(XPWidgetMessage m, XPWidgetID, intptr_t p1, intptr_t p2) {
    if (m != xpMsg_CursorAdjust) return 0;
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(p1);
    fieldHeard.push_back("pad cursor " + std::to_string(mouse->x) + "," + std::to_string(mouse->y));
    *reinterpret_cast<XPLMCursorStatus *>(p2) = xplm_CursorHidden;
    return 1;
}

TEST_F(HostWindowsOnAnOffsetDesktop, ALegacyWidgetWindowAndAModernWindowShareOneKeyboard) {
    fieldHeard.clear();
    XPWidgetID legacy = XPCreateWidget(100, 300, 300, 200, 1, "Old", 1, nullptr, xpWidgetClass_MainWindow);
    XPWidgetID field = XPCreateCustomWidget(110, 280, 290, 260, 1, "field", 0, legacy, hearField);
    Heard a;
    XPLMWindowID wa = modern(&a, 2320, 500, 2520, 400);
    XPSetKeyboardFocus(field);
    sim.typeText("a");
    XPLMTakeKeyboardFocus(wa);
    sim.typeText("b");
    XPSetKeyboardFocus(field);
    sim.typeText("c");
    EXPECT_EQ(fieldHeard, std::vector<std::string>({"key a", "lost 1", "key c"}));
    EXPECT_EQ(a.events, std::vector<std::string>({"key b", "lost to X-Plane"}))
        << "the library's legacy window is no window a plug-in knows: 0";
    XPCreateCustomWidget(110, 250, 290, 210, 1, "pad", 0, legacy, padCursor);
    EXPECT_EQ(sim.cursorAt(150, 230), xplm_CursorHidden) << "a legacy root's widgets name the cursor too";
    EXPECT_EQ(fieldHeard.back(), "pad cursor 150,230");
}

struct InputCase {
    const char *story;
    int mode;   // xplm_WindowPositionFree, xplm_WindowVR, xplm_WindowPopOut
    bool vr;
};

void PrintTo(const InputCase &c, std::ostream *out) { *out << c.story; }

// A 400 x 300 native widget window at pixels (100, 568) .. (500, 268), with a field and a pad
// that asks for a hidden cursor, on the screen, in the headset or popped out.
class HostWindowsNativeInput : public HostWindowsOnAnOffsetDesktop, public ::testing::WithParamInterface<InputCase> {
protected:
    void SetUp() override {
        fieldHeard.clear();
        XPLMEnableFeature("XPLM_USE_NATIVE_WIDGET_WINDOWS", 1);
        root = XPCreateWidget(2020, 368, 2420, 68, 1, "Dialog", 1, nullptr, xpWidgetClass_MainWindow);
        field = XPCreateCustomWidget(2040, 330, 2200, 310, 1, "field", 0, root, hearField);
        XPCreateCustomWidget(2200, 300, 2400, 100, 1, "pad", 0, root, padCursor);
        dialog = XPGetWidgetUnderlyingWindow(root);
        if (GetParam().vr) sim.startVR();
        XPLMSetWindowPositioningMode(dialog, GetParam().mode, -1);
        sim.runFrames(1);   // the library moves the root with its window as it draws it
    }
    bool ownView() const { return GetParam().mode != xplm_WindowPositionFree; }
    XPWidgetID root = nullptr, field = nullptr;
    XPLMWindowID dialog = nullptr;
};

TEST_P(HostWindowsNativeInput, AFocusedWidgetTakesTheKeysUntilAnotherWindowTakesTheKeyboard) {
    EXPECT_EQ(XPSetKeyboardFocus(field), field);
    EXPECT_EQ(sim.keyboardWindow(), dialog) << "the library gives X-Plane's keyboard to the root's window";
    sim.typeText("ok");
    Heard other;
    XPLMTakeKeyboardFocus(modern(&other, 2520, 100, 2720, 0));
    sim.typeText("z");
    EXPECT_EQ(fieldHeard, std::vector<std::string>({"key o", "key k", "lost 1"}));
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
    XPSetKeyboardFocus(field);
    XPLoseKeyboardFocus(field);
    EXPECT_EQ(sim.keyboardWindow(), nullptr) << "the chain ended at the root: X-Plane has the keyboard back";
    sim.typeText("q");
    EXPECT_EQ(other.events, std::vector<std::string>({"key z", "lost to a window"}));
    EXPECT_EQ(fieldHeard.back(), "lost 0");
}

TEST_P(HostWindowsNativeInput, TheCursorReachesTheWidgetUnderTheMouseAndTheRightButtonNone) {
    // In the pad, in the window's coordinates: (2210, 110) on the desktop, (190, 42) in a view.
    const int x = ownView() ? 190 : 2210, y = ownView() ? 42 : 110;
    const int px = ownView() ? x : x - 1920, py = ownView() ? y : y + 200;
    EXPECT_EQ(ownView() ? sim.cursorInView(dialog, px, py) : sim.cursorAt(px, py), xplm_CursorHidden);
    EXPECT_EQ(fieldHeard, std::vector<std::string>({"pad cursor " + std::to_string(x) + "," + std::to_string(y)}));
    EXPECT_FALSE(ownView() ? sim.rightClickInView(dialog, px, py) : sim.rightClickAt(px, py))
        << "the widget library takes no right click: X-Plane has it";
}

INSTANTIATE_TEST_SUITE_P(EachPlace, HostWindowsNativeInput,
                         ::testing::Values(InputCase{"OnTheScreen", xplm_WindowPositionFree, false},
                                           InputCase{"InTheHeadset", xplm_WindowVR, true},
                                           InputCase{"PoppedOut", xplm_WindowPopOut, false}),
                         [](const ::testing::TestParamInfo<InputCase> &info) { return std::string(info.param.story); });

TEST_F(HostWindowsOnAnOffsetDesktop, TheCursorIsAskedFrontToBackUntilAWindowNamesOneAsIsTheRightButton) {
    Heard back, front, clear;
    back.cursor = xplm_CursorArrow;
    clear.cursor = xplm_CursorHidden;
    modern(&back, 2020, 500, 2220, 400);
    modern(&front, 2070, 480, 2270, 380);
    modern(&clear, 2080, 470, 2280, 370, xplm_WindowDecorationNone);
    EXPECT_EQ(sim.cursorAt(170, 650), xplm_CursorArrow) << "the front one defers; one without decoration is not there";
    EXPECT_EQ(sim.cursorAt(900, 100), xplm_CursorDefault) << "no window: X-Plane's own";
    EXPECT_TRUE(sim.rightClickAt(170, 650));
    EXPECT_EQ(front.events, std::vector<std::string>({"down 2090,450", "up 2090,450"}));
    XPLMCreateWindow(600, 300, 700, 200, 1, drawIt, keyIt, clickIt, &back);
    EXPECT_FALSE(sim.rightClickAt(650, 250)) << "a legacy window has no right button";
    EXPECT_TRUE(back.events.empty());
}

// --- features and the calls an older X-Plane lacks ----------------------------------------------

TEST_F(HostWindows, NativeWidgetWindowsAreAFeatureEachPluginTurnsOn) {
    ASSERT_TRUE(XPLMHasFeature("XPLM_USE_NATIVE_WIDGET_WINDOWS"));
    EXPECT_FALSE(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_WIDGET_WINDOWS"));
    XPLMEnableFeature("XPLM_USE_NATIVE_WIDGET_WINDOWS", 1);
    EXPECT_TRUE(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_WIDGET_WINDOWS"));
    EXPECT_FALSE(XPLMHasFeature("XPLM_NO_SUCH_FEATURE"));
}

TEST_F(HostWindows, FindSymbolAnswersWithTheFunctionsOfThisXplm) {
    EXPECT_EQ(XPLMFindSymbol("XPLMSetWindowPositioningMode"), reinterpret_cast<void *>(&XPLMSetWindowPositioningMode));
    EXPECT_EQ(XPLMFindSymbol("XPLMWindowIsInVR"), reinterpret_cast<void *>(&XPLMWindowIsInVR));
    EXPECT_EQ(XPLMFindSymbol("XPLMNoSuchCall"), nullptr);
    EXPECT_EQ(XPLMFindSymbol("XPCreateWidget"), nullptr) << "the widget library is another library";
    int xplane = 0, xplm = 0;
    XPLMGetVersions(&xplane, &xplm, nullptr);
    EXPECT_EQ(xplm, 303);
}

class HostWithoutNewerCalls : public HostWindows {
protected:
    static xphost::SimOptions older() {
        xphost::SimOptions o;
        o.xplaneVersion = 10510;   // X-Plane 10.51: the XPLM 2.1 API and nothing newer
        o.xplmVersion = 210;
        return o;
    }
    HostWithoutNewerCalls() : HostWindows(older()) {}
};

TEST_F(HostWithoutNewerCalls, FindSymbolAnswersNullForTheNewerCallsAndACallAnywayIsAFault) {
    int xplane = 0, xplm = 0;
    XPLMGetVersions(&xplane, &xplm, nullptr);
    EXPECT_EQ(xplane, 10510);
    EXPECT_EQ(xplm, 210);
    for (const char *name : {"XPLMSetWindowPositioningMode", "XPLMWindowIsInVR", "XPLMWindowIsPoppedOut",
                             "XPLMGetScreenBoundsGlobal", "XPLMSetWindowGeometryOS", "XPLMGetWindowGeometryVR"})
        EXPECT_EQ(XPLMFindSymbol(name), nullptr) << name;
    EXPECT_NE(XPLMFindSymbol("XPLMCreateWindowEx"), nullptr);
    EXPECT_FALSE(XPLMHasFeature("XPLM_USE_NATIVE_WIDGET_WINDOWS"));
    Heard heard;
    XPLMWindowID id = modern(&heard, 100, 500, 300, 400);
    EXPECT_FALSE(sim.windowInfo(id).modern) << "an older XPLM reads only the legacy part of the struct";
    XPLMSetWindowPositioningMode(id, xplm_WindowPopOut, -1);
    ASSERT_EQ(sim.faults().size(), 1u);
    EXPECT_NE(sim.faults()[0].find("XPLMSetWindowPositioningMode called, but this X-Plane (XPLM 210) lacks it"),
              std::string::npos);
    xphost::clearFaults();
}

TEST_F(HostWindows, CallsWithAStaleWindowAreFaults) {
    Heard heard;
    XPLMWindowID id = modern(&heard, 0, 10, 10, 0);
    XPLMDestroyWindow(id);
    XPLMSetWindowIsVisible(id, 1);
    XPLMGetWindowGeometry(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(sim.describeFaults(),
              "XPLMSetWindowIsVisible with a destroyed window\nXPLMGetWindowGeometry with a null window\n");
    xphost::clearFaults();
}

}  // namespace
