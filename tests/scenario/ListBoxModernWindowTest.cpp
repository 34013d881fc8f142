// The list box in one of X-Plane's modern windows (the probe built for native widget windows),
// on a desktop whose main window starts at (1920, -200), so the widgets' boxels are not the
// screen's pixels. On the screen, in the headset and popped out, a click on a row picks that row,
// the wheel scrolls, and the drawing is clipped to the box in the pixels of the view the window
// is seen in, looking as it does in a legacy window.
#include <cstdint>
#include <string>
#include <vector>

#include "support/StoryName.h"
#include "xphost/SimulatedXPlane.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"

using namespace zrtest;
using xphost::DrawCommand;

namespace {

enum { Selection = 1900, AddItem = 1901, ScrollMax = 1910, ScrollPos = 1911 };

constexpr int kDesktopLeft = 1920, kDesktopBottom = -200;

xphost::SimOptions OffsetDesktop() {
    xphost::SimOptions o;
    o.desktopLeft = kDesktopLeft;
    o.desktopBottom = kDesktopBottom;
    return o;
}

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Rect GeometryOf(XPWidgetID w) {
    Rect r;
    XPGetWidgetGeometry(w, &r.left, &r.top, &r.right, &r.bottom);
    return r;
}

void Fill(XPWidgetID box, int count) {
    for (int i = 0; i < count; ++i) {
        XPSetWidgetDescriptor(box, ("a" + std::to_string(i)).c_str());
        XPSetWidgetProperty(box, AddItem, 1);
    }
}

long FirstShown(XPWidgetID box) {
    return static_cast<long>(XPGetWidgetProperty(box, ScrollMax, nullptr) - XPGetWidgetProperty(box, ScrollPos, nullptr));
}

// The picture's pixels in a rectangle (x, y from its bottom row, as the screen's), row by row.
std::vector<std::uint8_t> Crop(const std::vector<std::uint8_t> &rgb, int width, int height, int left, int bottom,
                               int w, int h) {
    std::vector<std::uint8_t> out;
    for (int y = bottom + h - 1; y >= bottom; --y) {
        const std::size_t row = static_cast<std::size_t>(height - 1 - y) * width;
        out.insert(out.end(), rgb.begin() + static_cast<std::ptrdiff_t>((row + left) * 3),
                   rgb.begin() + static_cast<std::ptrdiff_t>((row + left + w) * 3));
    }
    return out;
}

// List box A of the legacy probe after the story's pick and wheel, as the screen shows it: what
// the list box looks like in a modern window too. Empty without a renderer.
std::vector<std::uint8_t> LegacyPicture() {
    xphost::SimulatedXPlane sim;
    if (sim.load(ZR_LISTBOX_PROBE_BINARY, "ListBoxProbe").startResult != 1) return {};
    auto *box = static_cast<XPWidgetID>(sim.widgetAt(100, 650));
    Fill(box, 30);
    sim.clickAt(70, 700 - 12 * 3 - 6);
    sim.mouseWheel(70, 650, -2);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    return rgb.empty() ? rgb : Crop(rgb, width, height, 60, 500, 220, 200);
}

struct PlaceCase {
    const char *story;
    int mode;   // xplm_WindowPositionFree, xplm_WindowVR, xplm_WindowPopOut
    bool vr;    // the headset is on
};
ZR_PRINTS_STORY(PlaceCase)

class ListBoxInAModernWindow : public ::testing::TestWithParam<PlaceCase> {
protected:
    static void SetUpTestSuite() { legacy = LegacyPicture(); }   // before this suite's simulator exists
    ListBoxInAModernWindow() : sim(OffsetDesktop()) {}
    void SetUp() override {
        ASSERT_EQ(sim.load(ZR_LISTBOX_NATIVE_PROBE_BINARY, "ListBoxNativeProbe").startResult, 1);
        ASSERT_EQ(sim.rootWidgets().size(), 1u);
        root = static_cast<XPWidgetID>(sim.rootWidgets().front());
        window = XPGetWidgetUnderlyingWindow(root);
        ASSERT_NE(window, nullptr) << "the probe asked for native widget windows";
        a = XPGetNthChildWidget(root, 0);
        tall = XPGetNthChildWidget(root, 5);
        notice = XPGetNthChildWidget(root, 6);
    }
    void TearDown() override { EXPECT_EQ(sim.describeFaults(), ""); }

    void place(const PlaceCase &c) {
        if (c.vr) sim.startVR();
        XPLMSetWindowPositioningMode(window, c.mode, -1);
        sim.runFrames(1);   // the library moves the root with its window as it draws it
        ownView = c.mode != xplm_WindowPositionFree;
    }
    // From the window's coordinates to the pixels of the view it is seen in: its own, or the
    // screen's, whose lower-left corner is the desktop's (1920, -200).
    int pixelX(int x) const { return ownView ? x : x - kDesktopLeft; }
    int pixelY(int y) const { return ownView ? y : y - kDesktopBottom; }
    void clickAt(int x, int y) {
        if (ownView) sim.clickInView(window, x, y);
        else sim.clickAt(pixelX(x), pixelY(y));
    }
    bool wheelAt(int x, int y, int clicks) {
        return ownView ? sim.wheelInView(window, x, y, clicks) : sim.mouseWheel(pixelX(x), pixelY(y), clicks);
    }

    xphost::SimulatedXPlane sim;
    XPWidgetID root = nullptr, a = nullptr, tall = nullptr, notice = nullptr;
    XPLMWindowID window = nullptr;
    bool ownView = false;
    static std::vector<std::uint8_t> legacy;
};
std::vector<std::uint8_t> ListBoxInAModernWindow::legacy;

TEST_P(ListBoxInAModernWindow, APickTheWheelAndTheDrawingLandWhereTheListIsSeen) {
    Fill(a, 30);
    place(GetParam());
    const Rect box = GeometryOf(a);
    clickAt(box.left + 10, box.top - 12 * 3 - 6);
    EXPECT_EQ(XPGetWidgetProperty(a, Selection, nullptr), 3);
    EXPECT_EQ(sim.descriptorOf(notice), "A 3 a3");

    EXPECT_TRUE(wheelAt(box.left + 10, box.top - 50, -2));
    EXPECT_EQ(FirstShown(a), 2) << "two clicks towards the user, two rows down";
    EXPECT_TRUE(wheelAt(box.right - 5, box.top - 50, 5)) << "over the scroll bar too";
    EXPECT_EQ(FirstShown(a), 0) << "back up, no further than item 0";
    EXPECT_TRUE(wheelAt(box.left + 10, box.top - 50, -2));
    EXPECT_EQ(XPGetWidgetProperty(a, Selection, nullptr), 3) << "the wheel picks nothing";

    sim.drawFrame();
    const std::vector<std::string> rows = sim.frame().textsBy(a);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "a2");
    // Clipped to its box in the view's pixels, as glScissor takes them (right and top exclusive).
    const std::vector<const DrawCommand *> drawn = sim.frame().drawnBy(a);
    ASSERT_FALSE(drawn.empty());
    for (const DrawCommand *c : drawn) {
        EXPECT_EQ(c->surface, ownView ? window : nullptr);
        EXPECT_TRUE(c->clipped);
        EXPECT_EQ(c->clip, (xphost::ScreenRect{pixelX(box.left), pixelY(box.bottom), pixelX(box.right) - 1,
                                               pixelY(box.top) - 1}));
    }

    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    if (rgb.empty() || legacy.empty()) GTEST_SKIP() << "no renderer in this build";
    // A window with a view of its own is pictured right of the 1024 x 768 screen, 26 px in,
    // its top 22 px below the picture's.
    const int left = ownView ? 1024 + 26 : 0, bottom = ownView ? height - 22 - (GeometryOf(root).top) : 0;
    EXPECT_EQ(Crop(rgb, width, height, left + pixelX(box.left), bottom + pixelY(box.bottom), 220, 200), legacy)
        << "the list looks as it does in a legacy window";
}

INSTANTIATE_TEST_SUITE_P(EachPlace, ListBoxInAModernWindow,
                         ::testing::Values(PlaceCase{"on the screen", xplm_WindowPositionFree, false},
                                           PlaceCase{"in the headset", xplm_WindowVR, true},
                                           PlaceCase{"popped out", xplm_WindowPopOut, false}),
                         StoryName{});

// The tall list box reaches 60 px below its window's bottom edge (440 on the screen): its rows
// there are cut off where the window ends, as the window's own art is.
TEST_F(ListBoxInAModernWindow, AListReachingOutOfItsWindowIsCutAtTheWindowsEdge) {
    place({"on the screen", xplm_WindowPositionFree, false});
    sim.drawFrame();
    EXPECT_EQ(sim.frame().textsBy(tall).size(), 17u) << "every row is drawn, the last ones cut";
    for (const DrawCommand *c : sim.frame().drawnBy(tall)) {
        EXPECT_TRUE(c->clipped);
        EXPECT_EQ(c->clip, (xphost::ScreenRect{300, 440, 519, 589}));
    }
    for (const DrawCommand *c : sim.frame().drawnBy(notice))
        EXPECT_FALSE(c->clipped) << "the caption drawn after the list boxes is not cut to the last one";
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    if (rgb.empty()) GTEST_SKIP() << "no renderer in this build";
    EXPECT_EQ(Crop(rgb, width, height, 300, 390, 220, 45), Crop(rgb, width, height, 780, 390, 220, 45))
        << "below the window, the desktop as beside it";
}

}  // namespace
