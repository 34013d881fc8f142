// What the simulated X-Plane gives a plug-in's own widget class, such as a list box that draws
// its rows, a highlight quad and a scroll bar: the interface colours, the font metrics, strings
// placed and wrapped, the track geometry, the gl calls recorded and rendered, and the mouse
// delivered press by drag by release.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"
#include "xphost/DisplayList.h"
#include "xphost/SimulatedXPlane.h"
#include "support/StoryName.h"

// The host's immediate-mode subset, spelled as a plug-in's platform layer declares it.
extern "C" {
void glBegin(unsigned int mode);
void glEnd(void);
void glVertex2i(int x, int y);
void glColor4f(float r, float g, float b, float a);
void glColor4fv(const float *v);
}

namespace {

using xphost::DrawCommand;
using xphost::DrawKind;

constexpr unsigned kGlQuads = 7;

// --- the mouse: who hears what, where -----------------------------------------------------

struct Heard {
    std::string who;
    int message, x, y;
    bool operator==(const Heard &o) const { return who == o.who && message == o.message && x == o.x && y == o.y; }
};
std::ostream &operator<<(std::ostream &out, const Heard &h) {
    return out << h.who << ":" << h.message << "@" << h.x << "," << h.y;
}

std::vector<Heard> heard;
XPWidgetID window = nullptr, list = nullptr, cell = nullptr;
bool listTakesPresses = true;

std::string nameOf(XPWidgetID w) { return w == window ? "window" : w == list ? "list" : w == cell ? "cell" : "?"; }

bool isMouse(int m) { return m == xpMsg_MouseDown || m == xpMsg_MouseDrag || m == xpMsg_MouseUp; }

// The window as a plug-in's dialog: raises itself on a press and eats that press.
int WindowProc(XPWidgetMessage m, XPWidgetID w, intptr_t p1, intptr_t) {
    if (XPUSelectIfNeeded(m, w, p1, 0, 1)) return 1;
    if (isMouse(m)) heard.push_back({nameOf(w), m, MOUSE_X(p1), MOUSE_Y(p1)});
    return isMouse(m) ? 1 : 0;
}

// A list-box-like custom widget: takes the press (or, when told not to, lets it climb).
int ListProc(XPWidgetMessage m, XPWidgetID w, intptr_t p1, intptr_t) {
    if (XPUSelectIfNeeded(m, w, p1, 0, 1)) return 1;
    if (!isMouse(m)) return 0;
    heard.push_back({nameOf(w), m, MOUSE_X(p1), MOUSE_Y(p1)});
    return m == xpMsg_MouseDown ? (listTakesPresses ? 1 : 0) : 1;
}

class CustomWidget : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        listTakesPresses = true;
        window = XPCreateCustomWidget(100, 500, 400, 200, 1, "dialog", 1, nullptr, WindowProc);
        list = XPCreateCustomWidget(120, 480, 320, 380, 1, "", 0, window, ListProc);
        // A plain child inside the list that ignores the mouse: presses on it climb to the list.
        cell = XPCreateCustomWidget(130, 470, 200, 460, 1, "", 0, list, [](XPWidgetMessage, XPWidgetID, intptr_t,
                                                                          intptr_t) { return 0; });
    }
    void TearDown() override { window = list = cell = nullptr; }

    xphost::SimulatedXPlane sim;
};

TEST_F(CustomWidget, ThePressOwnerAloneHearsTheDragAndTheReleaseWhereverThePointerGoes) {
    sim.mouseDown(150, 400);
    sim.dragTo(250, 390);
    sim.dragTo(600, 100);   // off the list, off the window, off nothing at all
    sim.mouseUp(610, 90);
    const std::vector<Heard> expected = {{"list", xpMsg_MouseDown, 150, 400},
                                         {"list", xpMsg_MouseDrag, 250, 390},
                                         {"list", xpMsg_MouseDrag, 600, 100},
                                         {"list", xpMsg_MouseUp, 610, 90}};
    EXPECT_EQ(heard, expected);
    sim.dragTo(300, 300);
    sim.mouseUp(300, 300);
    EXPECT_EQ(heard.size(), expected.size()) << "once released, nobody hears a drag or a release";
}

TEST_F(CustomWidget, EveryFrameWhileTheButtonIsHeldBringsOneMoreDragAtThePointer) {
    sim.mouseDown(150, 400);
    sim.dragTo(160, 420);
    sim.runFrames(3);
    sim.mouseUp(160, 420);
    int drags = 0;
    for (const auto &h : heard)
        if (h.message == xpMsg_MouseDrag) {
            ++drags;
            EXPECT_EQ(h, (Heard{"list", xpMsg_MouseDrag, 160, 420}));
        }
    EXPECT_EQ(drags, 1 + 3);
}

TEST_F(CustomWidget, APressTheDeepestWidgetRefusesClimbsToTheFirstParentThatTakesIt) {
    sim.drag(150, 465, 170, 300);   // on the cell, which ignores it; the list takes it
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), (Heard{"list", xpMsg_MouseDown, 150, 465}));
    EXPECT_EQ(heard.back(), (Heard{"list", xpMsg_MouseUp, 170, 300}));

    heard.clear();
    listTakesPresses = false;
    sim.drag(150, 400, 160, 410);
    const std::vector<Heard> expected = {{"list", xpMsg_MouseDown, 150, 400},
                                         {"window", xpMsg_MouseDown, 150, 400},
                                         {"window", xpMsg_MouseDrag, 160, 410},
                                         {"window", xpMsg_MouseUp, 160, 410}};
    EXPECT_EQ(heard, expected) << "the taker, not the widget under the pointer, owns the gesture";
}

TEST_F(CustomWidget, APressOnAWindowBehindOnlyRaisesItAndItsDragAndReleaseAreEatenToo) {
    XPWidgetID front = XPCreateWidget(600, 500, 800, 300, 1, "other", 1, nullptr, xpWidgetClass_MainWindow);
    ASSERT_TRUE(XPIsWidgetInFront(front));
    sim.drag(150, 400, 160, 390);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(XPIsWidgetInFront(window));
    sim.drag(150, 400, 160, 390);
    EXPECT_EQ(heard.size(), 3u) << "the next press is the list's";
}

// --- the interface colours and the light ----------------------------------------------------

TEST_F(CustomWidget, TheInterfaceColoursAndLightLevelsArePublishedAsThreeFloatsAndOneFloatEach) {
    const char *colours[] = {"background", "menu_dark", "menu_bkgnd", "menu_hilite", "menu_lite",
                             "menu_text", "menu_text_disabled", "subtitle_text", "tab_front", "tab_back",
                             "caption_text", "list_text", "glass_text"};
    for (const char *colour : colours) {
        const std::string name = std::string("sim/graphics/colors/") + colour + "_rgb";
        XPLMDataRef ref = XPLMFindDataRef(name.c_str());
        ASSERT_NE(ref, nullptr) << name;
        EXPECT_EQ(XPLMGetDataRefTypes(ref), xplmType_FloatArray) << name;
        float rgb[4] = {-1, -1, -1, -1};
        EXPECT_EQ(XPLMGetDatavf(ref, rgb, 0, 4), 3) << name;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(rgb[i] >= 0 && rgb[i] <= 1) << name;
        EXPECT_EQ(rgb[3], -1) << name << " holds three values";
    }
    for (const char *channel : {"r", "g", "b"}) {
        const std::string name = std::string("sim/graphics/misc/cockpit_light_level_") + channel;
        XPLMDataRef ref = XPLMFindDataRef(name.c_str());
        ASSERT_NE(ref, nullptr) << name;
        EXPECT_EQ(XPLMGetDataRefTypes(ref), xplmType_Float);
        EXPECT_EQ(XPLMGetDataf(ref), 1.0f) << "daylight";
    }
}

TEST_F(CustomWidget, X_PlanesOwnWidgetsDrawWithTheColourTheDatarefHoldsAndGreyWithoutIt) {
    XPWidgetID caption = XPCreateWidget(130, 360, 300, 340, 1, "File name:", 0, window, xpWidgetClass_Caption);
    ASSERT_NE(caption, nullptr);
    auto captionColour = [&] {
        sim.drawFrame();
        for (const DrawCommand *c : sim.frame().drawnBy(caption))
            if (c->kind == DrawKind::Text) return std::vector<float>{c->color.r, c->color.g, c->color.b};
        return std::vector<float>{};
    };
    sim.datarefs().setFloats("sim/graphics/colors/caption_text_rgb", {0.9f, 0.1f, 0.2f});
    EXPECT_EQ(captionColour(), (std::vector<float>{0.9f, 0.1f, 0.2f}));
    XPLMDataRef kept = XPLMFindDataRef("sim/graphics/colors/caption_text_rgb");
    sim.datarefs().remove("sim/graphics/colors/caption_text_rgb");
    EXPECT_EQ(captionColour(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(XPLMFindDataRef("sim/graphics/colors/caption_text_rgb"), nullptr)
        << "a plug-in looking it up now finds nothing and uses its own fallback";
    float rgb[3] = {7, 7, 7};
    EXPECT_EQ(XPLMGetDatavf(kept, rgb, 0, 3), 0) << "a handle kept from before reads nothing, and never dangles";
    EXPECT_EQ(rgb[0], 7.0f);
}

// --- fonts and strings ------------------------------------------------------------------------

TEST_F(CustomWidget, TheBasicFontIsSixByTenAndEveryCharacterAdvancesBySix) {
    int width = 0, height = 0, digitsOnly = 1;
    XPLMGetFontDimensions(xplmFont_Basic, &width, &height, &digitsOnly);
    EXPECT_EQ((std::vector<int>{width, height, digitsOnly}), (std::vector<int>{6, 10, 0}));
    EXPECT_EQ(XPLMMeasureString(xplmFont_Basic, "Recording_001.zrf", 17), 17 * 6.0f);
    // A 120-pixel text area holds 20 columns: what a list box cuts its rows to.
    EXPECT_EQ(120 / width, 20);
}

struct StringCase {
    const char *story;
    const char *text;
    int wrap;                              // < 0: no wrap width at all (NULL)
    std::vector<std::string> lines;        // each one font height below the last
};

ZR_PRINTS_STORY(StringCase)

class Strings : public CustomWidget, public ::testing::WithParamInterface<StringCase> {};

TEST_P(Strings, AreRecordedLineByLineFromTheBaselineOfTheFirst) {
    const StringCase &c = GetParam();
    float black[3] = {0, 0, 0};
    int wrap = c.wrap;
    sim.drawFrame();   // an empty frame to draw into
    XPLMDrawString(black, 40, 300, c.text, c.wrap < 0 ? nullptr : &wrap, xplmFont_Basic);
    const auto texts = sim.frame().ofKind(DrawKind::Text);
    std::vector<std::string> lines;
    for (size_t i = 0; i < texts.size(); ++i) {
        lines.push_back(texts[i]->text);
        EXPECT_EQ(texts[i]->x, 40);
        EXPECT_EQ(texts[i]->y, 300 - 10 * static_cast<int>(i));
        EXPECT_EQ(texts[i]->wrapWidth, c.wrap > 0 ? c.wrap : 0);
    }
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strings,
    ::testing::Values(
        StringCase{"Without a wrap width the whole string is one line, even past the window",
                   "Recording_20261222_with_a_very_long_name_indeed.zrf", -1,
                   {"Recording_20261222_with_a_very_long_name_indeed.zrf"}},
        StringCase{"A zero wrap width wraps nothing", "one two three", 0, {"one two three"}},
        StringCase{"Lines break at the last space that fits", "one two three", 8 * 6, {"one two", "three"}},
        StringCase{"A line that fits exactly is not broken", "one two", 7 * 6, {"one two"}},
        StringCase{"A word longer than the width is cut inside it", "recordings", 5 * 6, {"recor", "dings"}},
        StringCase{"A width narrower than a character still draws one a line", "ab", 3, {"a", "b"}},
        StringCase{"An empty string records an empty line", "", -1, {""}}),
    zrtest::StoryName());

// --- tracks -------------------------------------------------------------------------------------

struct TrackCase {
    const char *story;
    int x1, y1, x2, y2, min, max, value, style;
    std::vector<int> metrics;   // vertical, down button, down page, thumb, up page, up button
};

ZR_PRINTS_STORY(TrackCase)

class Tracks : public ::testing::TestWithParam<TrackCase> {};

TEST_P(Tracks, LayTheirPartsOutFromTheBottomOrLeftAsX_PlanesLibraryDoes) {
    const TrackCase &c = GetParam();
    std::vector<int> m(6, -99);
    XPGetTrackMetrics(c.x1, c.y1, c.x2, c.y2, c.min, c.max, c.value, c.style, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    EXPECT_EQ(m, c.metrics);
    if (c.style == xpTrack_ScrollBar) {
        EXPECT_EQ(m[1] + m[2] + m[3] + m[4] + m[5], std::max(c.x2 - c.x1, c.y2 - c.y1)) << "the parts fill the track";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tracks,
    ::testing::Values(
        TrackCase{"At the minimum the thumb sits on the bottom button", 0, 0, 11, 200, 0, 10, 0, xpTrack_ScrollBar,
                  {1, 14, 0, 16, 157, 13}},
        TrackCase{"At the maximum the thumb sits under the top button", 0, 0, 11, 200, 0, 10, 10, xpTrack_ScrollBar,
                  {1, 14, 157, 16, 0, 13}},
        TrackCase{"Halfway rounds half a pixel up", 0, 0, 11, 200, 0, 10, 5, xpTrack_ScrollBar, {1, 14, 79, 16, 78, 13}},
        TrackCase{"A list box column showing its first item has the thumb at the top", 300, 380, 320, 480, 0, 20, 20,
                  xpTrack_ScrollBar, {1, 14, 57, 16, 0, 13}},
        TrackCase{"A list box column scrolled halfway", 300, 380, 320, 480, 0, 20, 10, xpTrack_ScrollBar,
                  {1, 14, 29, 16, 28, 13}},
        TrackCase{"An empty list has no down page", 300, 380, 320, 480, 0, 0, 0, xpTrack_ScrollBar,
                  {1, 14, 0, 16, 57, 13}},
        TrackCase{"A value past the maximum is not clamped", 0, 0, 11, 200, 0, 10, 20, xpTrack_ScrollBar,
                  {1, 14, 314, 16, -157, 13}},
        TrackCase{"A track shorter than its buttons has a negative travel", 0, 0, 20, 30, 0, 10, 5, xpTrack_ScrollBar,
                  {1, 14, -7, 16, -6, 13}},
        TrackCase{"A square track is horizontal", 0, 0, 50, 50, 0, 1, 0, xpTrack_ScrollBar, {0, 14, 0, 16, 7, 13}},
        TrackCase{"The widest range of ints neither overflows nor loses the ends", 0, 0, 11, 200, INT_MIN, INT_MAX,
                  INT_MAX, xpTrack_ScrollBar, {1, 14, 157, 16, 0, 13}},
        TrackCase{"A slider has no buttons", 0, 0, 200, 11, 0, 4, 1, xpTrack_Slider, {0, 0, 47, 11, 142, 0}},
        TrackCase{"A progress bar fills its down page", 0, 0, 200, 11, 0, 100, 25, xpTrack_Progress,
                  {0, 0, 50, 0, 150, 0}}),
    zrtest::StoryName());

// --- a list box's drawing, recorded and rendered ------------------------------------------------

// One frame of what a list box draws: its background, its scroll bar, then for its one selected
// row a quarter-opaque highlight quad in menu_hilite_rgb and the row's text in list_text_rgb.
int DrawingListProc(XPWidgetMessage m, XPWidgetID w, intptr_t, intptr_t) {
    if (m != xpMsg_Draw) return 0;
    int l, t, r, b;
    XPGetWidgetGeometry(w, &l, &t, &r, &b);
    XPDrawWindow(l, b, r - 20, t, xpWindow_ListView);
    XPDrawTrack(r - 20, b, r, t, 0, 3, 3, xpTrack_ScrollBar, 0);
    XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0);
    XPLMBindTexture2d(XPLMGetTexture(xplm_Tex_GeneralInterface), 0);
    glColor4f(1, 1, 1, 1);
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    const int top = t - 12, bottom = top - 12;   // row 1
    float hilite[4] = {0, 0, 0, 0.25f};
    XPLMGetDatavf(XPLMFindDataRef("sim/graphics/colors/menu_hilite_rgb"), hilite, 0, 3);
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4fv(hilite);
    glBegin(kGlQuads);
    glVertex2i(l, top);
    glVertex2i(r - 20, top);
    glVertex2i(r - 20, bottom);
    glVertex2i(l, bottom);
    glEnd();
    float text[3];
    XPLMGetDatavf(XPLMFindDataRef("sim/graphics/colors/list_text_rgb"), text, 0, 3);
    XPLMDrawString(text, l, top - 10, "circuit.zrf", nullptr, xplmFont_Basic);
    return 1;
}

class ListDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        root = XPCreateWidget(100, 500, 400, 200, 1, "Save", 1, nullptr, xpWidgetClass_MainWindow);
        listBox = XPCreateCustomWidget(120, 480, 320, 380, 1, "", 0, root, DrawingListProc);
        sim.drawFrame();
    }
    xphost::SimulatedXPlane sim;
    XPWidgetID root = nullptr, listBox = nullptr;
};

TEST_F(ListDrawing, EveryGraphicsCallIsRecordedInOrderAsTheWidgetsOwn) {
    std::vector<std::string> calls;
    for (const auto &call : sim.frame().callsBy(listBox)) calls.push_back(call.text());
    const std::vector<std::string> expected = {
        "XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0)", "XPLMGetTexture(0)", "XPLMBindTexture2d(1, 0)",
        "glColor4f(1, 1, 1, 1)", "XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0)", "XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0)",
        "glColor4fv(0.2, 0.42, 0.85, 0.25)", "glBegin(7)", "glVertex2i(120, 468)", "glVertex2i(300, 468)",
        "glVertex2i(300, 456)", "glVertex2i(120, 456)", "glEnd()"};
    EXPECT_EQ(calls, expected);

    std::vector<DrawKind> kinds;
    for (const DrawCommand *c : sim.frame().drawnBy(listBox)) kinds.push_back(c->kind);
    EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::Window, DrawKind::Track, DrawKind::Shape, DrawKind::Text}))
        << "background, scroll bar, highlight, then the row's text over it";
    const DrawCommand &quad = *sim.frame().drawnBy(listBox)[2];
    EXPECT_TRUE(quad.blend);
    EXPECT_EQ(quad.textureUnits, 0) << "drawn untextured, after the state was set for it";
    EXPECT_EQ(quad.style, static_cast<int>(kGlQuads));
    EXPECT_FLOAT_EQ(quad.vertices[0].color.a, 0.25f);
    EXPECT_TRUE(sim.frame().callsBy(root).empty()) << "the standard window makes no gl calls of its own";
    EXPECT_EQ(sim.frame().textsBy(listBox), (std::vector<std::string>{"circuit.zrf"}));
    EXPECT_EQ(sim.frame().textsBy(root), (std::vector<std::string>{"Save"})) << "the window's own title";
}

TEST_F(ListDrawing, AQuadDrawnRightAfterAStringWithoutSettingTheStateIsTexturedAsInX_Plane) {
    float black[3] = {0, 0, 0};
    XPLMDrawString(black, 10, 10, "x", nullptr, xplmFont_Basic);
    glBegin(kGlQuads);
    for (int i = 0; i < 4; ++i) glVertex2i(10 * (i / 2), 10 * (i % 2));
    glEnd();
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    glBegin(kGlQuads);
    for (int i = 0; i < 4; ++i) glVertex2i(10 * (i / 2), 10 * (i % 2));
    glEnd();
    const auto shapes = sim.frame().ofKind(DrawKind::Shape);
    ASSERT_GE(shapes.size(), 2u);
    const DrawCommand &careless = *shapes[shapes.size() - 2], &careful = *shapes.back();
    EXPECT_EQ((std::vector<int>{careless.textureUnits, careless.blend}), (std::vector<int>{1, 1}));
    EXPECT_EQ((std::vector<int>{careful.textureUnits, careful.blend}), (std::vector<int>{0, 0}));
}

#if defined(ZR_HOST_RENDERER)
TEST_F(ListDrawing, TheScreenshotShowsTheHighlightBlendedOverTheListAndTheRowTextOnIt) {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
    // Screen coordinates with y up, as the widget drew.
    auto channel = [&](int x, int y, int c) { return int(rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3 + c]); };

    const int background[3] = {channel(250, 420, 0), channel(250, 420, 1), channel(250, 420, 2)};   // a plain row
    const float hilite[3] = {0.20f, 0.42f, 0.85f};
    for (int c = 0; c < 3; ++c) {
        const float expected = background[c] * 0.75f + hilite[c] * 255 * 0.25f;
        EXPECT_NEAR(channel(250, 460, c), expected, 2.0) << "channel " << c << " inside the highlight";
    }
    EXPECT_NE(channel(250, 460, 2) - channel(250, 460, 0), background[2] - background[0]) << "the row is tinted";
    for (int c = 0; c < 3; ++c) EXPECT_EQ(channel(250, 455, c), background[c]) << "the highlight covers its row only";

    // The text: dark ink in the highlighted row, from its left edge, between baseline - 2 and + 8.
    int ink = 0, inkOutside = 0;
    for (int y = 440; y < 480; ++y)
        for (int x = 120; x < 300; ++x) {
            const bool dark = channel(x, y, 0) + channel(x, y, 1) + channel(x, y, 2) < 200;
            const bool inRow = y >= 458 - 2 && y < 458 + 8 && x >= 120 && x < 120 + 11 * 6;
            (inRow ? ink : inkOutside) += dark;
        }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(inkOutside, 0) << "nothing drawn off the row's text cell";
}
#endif

#if defined(_WIN32)
// On Windows a plug-in imports its gl* calls from opengl32.dll, so the one beside the program
// must be the host's, forwarding into XPLM_64.dll's recorder, and not the system's.
TEST_F(ListDrawing, APlugInsOpenGl32ImportsReachTheHostsRecorder) {
    HMODULE opengl = LoadLibraryA("opengl32.dll");
    HMODULE xplm = GetModuleHandleA("XPLM_64.dll");
    ASSERT_NE(opengl, nullptr);
    ASSERT_NE(xplm, nullptr);
    for (const char *name : {"glBegin", "glEnd", "glVertex2i", "glColor4f", "glColor4fv"})
        EXPECT_EQ(reinterpret_cast<void *>(GetProcAddress(opengl, name)),
                  reinterpret_cast<void *>(GetProcAddress(xplm, name)))
            << name;
    using Begin = void (*)(unsigned);
    using End = void (*)();
    using Vertex = void (*)(int, int);
    sim.drawFrame();
    reinterpret_cast<Begin>(reinterpret_cast<void *>(GetProcAddress(opengl, "glBegin")))(kGlQuads);
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<Vertex>(reinterpret_cast<void *>(GetProcAddress(opengl, "glVertex2i")))(10 * (i / 2), 10 * (i % 2));
    reinterpret_cast<End>(reinterpret_cast<void *>(GetProcAddress(opengl, "glEnd")))();
    const auto shapes = sim.frame().ofKind(DrawKind::Shape);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.back()->vertices.size(), 4u);
    FreeLibrary(opengl);
}
#endif

}  // namespace
