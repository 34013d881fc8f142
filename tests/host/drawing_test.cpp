// What the host's drawing calls record, the metrics they report, and what the standard widgets
// look like once a frame is rendered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "drawing/Graphics.h"
#include "drawing/GlSubset.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "renderer/Renderer.h"
#include "widgets/WidgetSystem.h"

namespace {

using xphost::currentDisplayList;
using xphost::currentWidgets;
using xphost::DrawKind;

class Drawing : public ::testing::Test {
protected:
    void SetUp() override { xphost::resetWidgets(); }
    void TearDown() override { xphost::resetWidgets(); }

    const xphost::DrawCommand *textCommand(const std::string &text) {
        for (const auto *c : currentDisplayList().ofKind(DrawKind::Text))
            if (c->text == text) return c;
        return nullptr;
    }
};

TEST_F(Drawing, DefaultDimensionsMatchX_PlanesArt) {
    int w = 0, h = 0, lit = 0;
    XPGetElementDefaultDimensions(xpElement_PushButton, &w, &h, &lit);
    EXPECT_EQ((std::vector<int>{w, h, lit}), (std::vector<int>{44, 15, 1}));
    XPGetElementDefaultDimensions(xpElement_WindowCloseBox, &w, &h, &lit);
    EXPECT_EQ((std::vector<int>{w, h, lit}), (std::vector<int>{18, 18, 1}));
    XPGetWindowDefaultDimensions(xpWindow_ListView, &w, &h);
    EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{68, 68}));
    XPGetTrackDefaultDimensions(xpTrack_Slider, &w, &lit);
    EXPECT_EQ((std::vector<int>{w, lit}), (std::vector<int>{7, 1}));
    XPGetTrackDefaultDimensions(xpTrack_Progress, nullptr, nullptr);   // outputs may be NULL
}

TEST_F(Drawing, FontsAreMeasuredTheWayTheyAreDrawn) {
    int width = 0, height = 0, digitsOnly = 1;
    XPLMGetFontDimensions(xplmFont_Basic, &width, &height, &digitsOnly);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(digitsOnly, 0);
    EXPECT_FLOAT_EQ(XPLMMeasureString(xplmFont_Basic, "circuit.zrf", 7), 7.0f * width) << "monospaced";
    EXPECT_LT(XPLMMeasureString(xplmFont_Proportional, "iiii", 4), XPLMMeasureString(xplmFont_Proportional, "MMMM", 4));
    XPLMGetFontDimensions(xplmFont_Proportional, nullptr, nullptr, nullptr);
}

TEST_F(Drawing, StringsNumbersAndWrappedLinesAreRecordedWithColourAndFont) {
    float green[3] = {0, 1, 0};
    XPLMDrawString(green, 10, 700, "Recording", nullptr, xplmFont_Proportional);
    XPLMDrawNumber(green, 10, 680, 3.14159, 3, 2, 1, xplmFont_Basic);
    int wrap = 7 * 8;
    XPLMDrawString(green, 10, 660, "one two three", &wrap, xplmFont_Basic);
    const auto *recording = textCommand("Recording");
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->font, xplmFont_Proportional);
    EXPECT_EQ(recording->color.g, 1.0f);
    EXPECT_EQ(recording->y, 700);
    EXPECT_NE(textCommand("  +3.14"), nullptr);
    ASSERT_NE(textCommand("one two"), nullptr);
    ASSERT_NE(textCommand("three"), nullptr);
    EXPECT_LT(textCommand("three")->y, textCommand("one two")->y) << "wrapped lines continue below";
}

TEST_F(Drawing, ImmediateModeShapesKeepTheirVerticesColoursAndClip) {
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4f(0.2f, 0.4f, 0.6f, 0.5f);
    glScissor(10, 20, 100, 50);
    glEnable(ZR_GL_SCISSOR_TEST);
    glBegin(7);
    glVertex2i(10, 20);
    glVertex2f(10, 70);
    glVertex2i(110, 70);
    glVertex2i(110, 20);
    glEnd();
    glDisable(ZR_GL_SCISSOR_TEST);
    const auto shapes = currentDisplayList().ofKind(DrawKind::Shape);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->vertices.size(), 4u);
    EXPECT_FLOAT_EQ(shapes[0]->vertices[2].x, 110);
    EXPECT_FLOAT_EQ(shapes[0]->vertices[0].color.a, 0.5f);
    EXPECT_TRUE(shapes[0]->blend);
    EXPECT_TRUE(shapes[0]->clipped);
    EXPECT_EQ(shapes[0]->clip, (xphost::ScreenRect{10, 20, 109, 69}));
}

TEST_F(Drawing, FixedSizeArtIsDrawnAtItsNaturalSizeCentred) {
    XPDrawElement(0, 0, 100, 100, xpElement_CheckBox, 1);
    XPDrawElement(0, 0, 100, 22, xpElement_PushButton, 0);
    const auto elements = currentDisplayList().ofKind(DrawKind::Element);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->style, xpElement_CheckBoxLit) << "the lit variant is the next element";
    EXPECT_EQ(elements[0]->rect, (xphost::ScreenRect{44, 44, 56, 56}));
    EXPECT_EQ(elements[1]->rect.right - elements[1]->rect.left, 100) << "push buttons stretch in x";
}

TEST_F(Drawing, StandardWidgetsDrawRecognisably) {
    XPWidgetID window = XPCreateWidget(100, 500, 500, 200, 1, "Zephrane Recorder", 1, nullptr, xpWidgetClass_MainWindow);
    XPSetWidgetProperty(window, xpProperty_MainWindowHasCloseBoxes, 1);
    XPWidgetID field = XPCreateWidget(120, 460, 320, 440, 1, "circuit", 0, window, xpWidgetClass_TextField);
    XPWidgetID stop = XPCreateWidget(120, 420, 200, 400, 1, " Stop", 0, window, xpWidgetClass_Button);
    XPSetWidgetProperty(stop, xpProperty_Enabled, 0);
    XPCreateWidget(120, 380, 300, 360, 1, "File name:", 0, window, xpWidgetClass_Caption);
    currentWidgets().clickWidget(field);
    currentWidgets().drawFrame();

    const auto &list = currentDisplayList();
    ASSERT_EQ(list.ofKind(DrawKind::Window).size(), 1u);
    EXPECT_EQ(list.ofKind(DrawKind::Window)[0]->rect, (xphost::ScreenRect{100, 200, 500, 482}));
    int closeBoxes = 0, buttons = 0;
    for (const auto *e : list.ofKind(DrawKind::Element)) {
        closeBoxes += e->style == xpElement_WindowCloseBox;
        if (e->style == xpElement_PushButton) {
            ++buttons;
            EXPECT_FLOAT_EQ(e->color.a, 0.5f) << "disabled buttons are drawn faded";
        }
    }
    EXPECT_EQ(closeBoxes, 2);
    EXPECT_EQ(buttons, 1);
    const auto *title = textCommand("Zephrane Recorder");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->y, 482) << "the title sits in the title bar";
    const auto *label = textCommand(" Stop");
    const auto *name = textCommand("File name:");
    ASSERT_TRUE(label && name && textCommand("circuit"));
    EXPECT_NE(label->color.r, name->color.r) << "a disabled label is greyed";
    EXPECT_EQ(list.ofKind(DrawKind::Shape).size(), 1u) << "the caret of the focused field";
}

#if defined(ZR_HOST_RENDERER)
TEST_F(Drawing, AScreenshotShowsTheDialogOnTheDesktop) {
    XPWidgetID window = XPCreateWidget(100, 500, 500, 200, 1, "Zephrane Recorder", 1, nullptr, xpWidgetClass_MainWindow);
    XPCreateWidget(120, 420, 220, 398, 1, "Record", 0, window, xpWidgetClass_Button);
    currentWidgets().drawFrame();
    const xphost::Image image = xphost::renderImage(currentDisplayList(), 1024, 768);
    ASSERT_EQ(image.width, 1024);

    auto brightness = [&](int x, int y) { return image.at(x, y).r + image.at(x, y).g + image.at(x, y).b; };
    const int desktop = brightness(20, 20), body = brightness(300, 250), titleBar = brightness(110, 486);
    EXPECT_LT(desktop, body) << "grey metal on a dark desktop";
    EXPECT_LT(titleBar, body) << "a darker title bar";
    int lightTitlePixels = 0, darkLabelPixels = 0;
    for (int x = 100; x < 500; ++x)
        for (int y = 483; y < 500; ++y) lightTitlePixels += brightness(x, y) > 500;
    const int face = brightness(124, 410);   // the button face, left of its centred label
    for (int x = 120; x < 220; ++x)
        for (int y = 398; y < 420; ++y) darkLabelPixels += brightness(x, y) < face - 200;
    EXPECT_GT(lightTitlePixels, 20) << "the title is written in light text";
    EXPECT_GT(darkLabelPixels, 10) << "the button's label is written on it";

    const auto png = std::filesystem::temp_directory_path() / "zr_widgets_screenshot.png";
    ASSERT_TRUE(currentWidgets().screenshot(png));
    std::ifstream file(png, std::ios::binary);
    char signature[4] = {};
    file.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    if (!std::getenv("ZR_KEEP_SCREENSHOT")) std::filesystem::remove(png);
}
#endif

}  // namespace
