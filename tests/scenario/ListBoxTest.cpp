// The list box of the save-file dialog, worked with the mouse as a pilot would: the rows its
// height holds, the scroll bar's buttons, page areas and thumb, picking a recording from a
// scrolled view, and the rows drawn in the simulator's colours with the highlight behind the
// selected one.
#include <cmath>
#include <cstdio>

#include "support/Recorder.h"
#include "xpsdk/XpWidgetLibrary.h"

using namespace zrtest;
using xphost::DrawCommand;
using xphost::DrawKind;

namespace {

// The dialog's list box: text area 660..860, scroll bar 860..880, from y 570 down to 370.
constexpr int kLeft = 660, kTop = 570, kBottom = 370, kBarLeft = 860, kRight = 880;
constexpr int kBarX = 870, kTextX = 700;
// The scroll bar's parts from the bottom: down button 14, thumb 16, up button 13.
constexpr int kDownButton = 14, kThumb = 16, kUpButton = 13;
constexpr int kUsable = (kTop - kBottom) - kDownButton - kThumb - kUpButton;   // 157
constexpr int kRows = (kTop - kBottom) / 12;                                     // 16
constexpr int kPageProperty = 1912, kVisibleRowsProperty = 1907, kSelectionProperty = 1900;

class ListBox : public RecorderTest {
protected:
    // The dialog open on n recordings "flight_00.zrf" ...
    void openOn(int n) {
        for (int i = 0; i < n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "flight_%02d.zrf", i);
            writeText(dataDirectory() / name, "");
        }
        start();
        openRecorder();
        press(" Create File");
        ASSERT_NE(box(), nullptr);
        count = n;
    }
    void *box() const { return pilot.listBox(); }
    const DrawCommand *track() {
        sim.drawFrame();
        for (const DrawCommand *c : sim.frame().drawnBy(box()))
            if (c->kind == DrawKind::Track) return c;
        return nullptr;
    }
    // The first item shown: the scroll maximum less the position.
    int firstShown() {
        const DrawCommand *t = track();
        return t ? t->max - t->value : -1;
    }
    int position() {
        const DrawCommand *t = track();
        return t ? t->value : -1;
    }
    // The scroll bar's regions along y for the current position, as the track's metrics lay them.
    int downPageSize() { return count == 0 ? 0 : static_cast<int>(std::roundf(position() * float(kUsable) / count)); }
    int thumbBottom() { return kBottom + kDownButton + downPageSize(); }
    void pressDownButton() { sim.clickAt(kBarX, kBottom + kDownButton / 2); }
    void pressUpButton() { sim.clickAt(kBarX, kTop - kUpButton / 2); }
    void pressDownPage() { sim.clickAt(kBarX, (kBottom + kDownButton + thumbBottom()) / 2); }
    void pressUpPage() { sim.clickAt(kBarX, (thumbBottom() + kThumb + kTop - kUpButton) / 2); }
    int thumbCentre() { return thumbBottom() + kThumb / 2; }

    int count = 0;
};

TEST_F(ListBox, ShowsAsManyRowsAsItsHeightHoldsFromTheFirstItem) {
    openOn(40);
    EXPECT_EQ(pilot.listedRows().size(), static_cast<size_t>(kRows));
    EXPECT_EQ(firstShown(), 0);
    EXPECT_EQ(sim.propertyOf(box(), kVisibleRowsProperty), kRows);
    EXPECT_EQ(sim.propertyOf(box(), kPageProperty), kRows);
}

TEST_F(ListBox, AShortListDrawsOnlyItsItems) {
    openOn(3);
    EXPECT_EQ(pilot.listedRows().size(), 3u);
}

enum class Press { DownPage, UpPage, DownButton, UpButton };

struct ScrollCase {
    const char *story;
    std::vector<Press> presses;
    int firstShown;
};
ZR_PRINTS_STORY(ScrollCase)

class Scrolling : public ListBox, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scrolling, MovesTheViewByAPageOrAnItemAndStopsAtEitherEnd) {
    openOn(40);
    for (Press p : GetParam().presses) {
        switch (p) {
        case Press::DownPage: pressDownPage(); break;
        case Press::UpPage: pressUpPage(); break;
        case Press::DownButton: pressDownButton(); break;
        case Press::UpButton: pressUpButton(); break;
        }
    }
    EXPECT_EQ(firstShown(), GetParam().firstShown);
    const int shown = std::max(0, std::min(kRows, count - GetParam().firstShown));
    EXPECT_EQ(pilot.listedRows().size(), static_cast<size_t>(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scrolling,
    ::testing::Values(
        ScrollCase{"a press below the thumb shows the next page", {Press::DownPage}, 16},
        ScrollCase{"two pages down and one back up", {Press::DownPage, Press::DownPage, Press::UpPage}, 16},
        ScrollCase{"the last page holds the rest", {Press::DownPage, Press::DownPage}, 32},
        ScrollCase{"paging stops exactly at the end", {Press::DownPage, Press::DownPage, Press::DownPage, Press::DownPage}, 40},
        ScrollCase{"the down button moves one item", {Press::DownButton, Press::DownButton}, 2},
        ScrollCase{"the down button at the end changes nothing",
                   {Press::DownPage, Press::DownPage, Press::DownPage, Press::DownButton}, 40},
        ScrollCase{"the up button at the top changes nothing", {Press::UpButton}, 0},
        ScrollCase{"the up button moves back one item", {Press::DownPage, Press::UpButton}, 15},
        ScrollCase{"a page up near the top stops at the top", {Press::DownButton, Press::UpPage}, 0}),
    StoryName());

TEST_F(ListBox, TheThumbFollowsThePointerInsideTheColumnAndFreezesOutsideIt) {
    openOn(40);
    ASSERT_TRUE(sim.mouseDown(kBarX, thumbCentre()));
    EXPECT_TRUE(track()->lit) << "a held thumb is drawn lit";
    // Half the travel down from the top: the view moves to about the middle of the list.
    sim.dragTo(kBarX, kBottom + kDownButton + kThumb / 2 + kUsable / 2);
    EXPECT_EQ(position(), 20);
    sim.dragTo(kBarX - 60, kBottom + kDownButton);   // out of the column, over the rows
    EXPECT_EQ(position(), 20);
    sim.mouseUp(kBarX - 60, kBottom + kDownButton);
    EXPECT_TRUE(track()->lit) << "a release outside the column leaves the thumb lit";
    pressUpButton();
    EXPECT_FALSE(track()->lit);
    EXPECT_EQ(position(), 21);
}

TEST_F(ListBox, DraggingTheThumbToTheBottomReachesTheMinimum) {
    openOn(40);
    sim.drag(kBarX, thumbCentre(), kBarX, kBottom + 1, 8);
    EXPECT_EQ(position(), 0);
    EXPECT_FALSE(track()->lit);
}

// The thumb grabbed a few pixels off its centre, from the view at item 16 (position 24, thumb
// centre at y 486), and dragged: it keeps the pointer where it took hold, and however far past
// either end the pointer goes the position stays inside the scroll bar's range.
struct ThumbDragCase {
    const char *story;
    int grabAboveCentre;   // pixels; negative grabs below the centre
    int dragToY;
    int position;
};
ZR_PRINTS_STORY(ThumbDragCase)

class ThumbDrag : public ListBox, public ::testing::WithParamInterface<ThumbDragCase> {};

TEST_P(ThumbDrag, KeepsThePointerWhereItTookHoldAndTheViewInsideTheList) {
    const ThumbDragCase &c = GetParam();
    openOn(40);
    pressDownPage();
    ASSERT_EQ(position(), 24);
    const int centre = thumbCentre();
    ASSERT_TRUE(sim.mouseDown(kBarX, centre + c.grabAboveCentre));
    ASSERT_TRUE(track()->lit) << "the press took the thumb";
    sim.dragTo(kBarX, c.dragToY);
    EXPECT_EQ(position(), c.position);
    sim.dragTo(kBarX, c.dragToY > centre ? kTop + 30 : kBottom - 30);   // on, out of the column
    sim.mouseUp(kBarX, c.dragToY);
    EXPECT_EQ(position(), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThumbDrag,
    ::testing::Values(
        // Pointer at 470, 6 below the grab: the thumb's centre follows it to 464, position 21.
        ThumbDragCase{"grabbed below its centre and drawn down a little", -6, 470, 21},
        // Pointer at 476, 5 above the grab: the centre goes to 471, position 20.
        ThumbDragCase{"grabbed above its centre and drawn down a little", 5, 476, 20},
        ThumbDragCase{"grabbed below its centre and pulled past the top stops at the first item", -6, kTop, 40},
        ThumbDragCase{"grabbed above its centre and pulled past the top stops at the first item", 6, kTop, 40},
        ThumbDragCase{"grabbed above its centre and pushed past the bottom stops at the end", 6, kBottom, 0},
        ThumbDragCase{"grabbed below its centre and pushed past the bottom stops at the end", -6, kBottom + 1, 0}),
    StoryName());

TEST_F(ListBox, APickFromAScrolledViewSelectsTheItemUnderThePointer) {
    openOn(40);
    pressDownPage();
    const std::vector<std::string> rows = pilot.listedRows();
    ASSERT_GT(rows.size(), 2u);
    ASSERT_TRUE(pilot.pickRow(2));
    EXPECT_EQ(sim.propertyOf(box(), kSelectionProperty), 18);
    EXPECT_EQ(pilot.fileNameField(), rows[2]);
    EXPECT_EQ(sim.descriptorOf(box()), rows[2]) << "the chosen text is the list box's descriptor";
    EXPECT_TRUE(enabled(" OK"));
}

TEST_F(ListBox, APressBelowTheLastItemKeepsTheSelectionAndTheReleaseStillTellsIt) {
    openOn(3);
    const std::string first = pilot.listedRows().at(0);
    pilot.typeFileName("typed");
    ASSERT_TRUE(pilot.pickRow(6));
    EXPECT_EQ(sim.propertyOf(box(), kSelectionProperty), 0);
    EXPECT_EQ(pilot.fileNameField(), first);
}

// Picks in the view of the last page, items 32 to 39 in rows 0 to 7 and nothing below.
struct LastPagePickCase {
    const char *story;
    int row;
    int selected;   // -1: the selection the dialog opened with (item 0) is kept
};
ZR_PRINTS_STORY(LastPagePickCase)

class LastPagePick : public ListBox, public ::testing::WithParamInterface<LastPagePickCase> {};

TEST_P(LastPagePick, SelectsOnlyAShownItemAndTheReleaseTellsTheSelection) {
    const LastPagePickCase &c = GetParam();
    openOn(40);
    const std::string opened = pilot.listedRows().at(0);
    pressDownPage();
    pressDownPage();
    ASSERT_EQ(firstShown(), 32);
    const std::vector<std::string> page = pilot.listedRows();
    ASSERT_EQ(page.size(), 8u);
    pilot.typeFileName("typed");
    ASSERT_TRUE(pilot.pickRow(c.row));
    EXPECT_EQ(sim.propertyOf(box(), kSelectionProperty), c.selected < 0 ? 0 : c.selected);
    EXPECT_EQ(pilot.fileNameField(), c.selected < 0 ? opened : page.at(static_cast<size_t>(c.row)));
    EXPECT_EQ(firstShown(), 32) << "a pick does not scroll";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LastPagePick,
    ::testing::Values(LastPagePickCase{"the top row is the page's first item", 0, 32},
                      LastPagePickCase{"the last shown row is the last item", 7, 39},
                      LastPagePickCase{"the row just below the last item keeps the selection", 8, -1},
                      LastPagePickCase{"a row far below the last item keeps the selection", 15, -1}),
    StoryName());

TEST_F(ListBox, AScrollBarPressReleasedOverTheRowsTellsTheSelection) {
    openOn(40);
    const std::string first = pilot.listedRows().at(0);
    pilot.typeFileName("typed");
    ASSERT_TRUE(sim.mouseDown(kBarX, kBottom + kDownButton / 2));
    sim.mouseUp(kTextX, kTop - 6);
    EXPECT_EQ(pilot.fileNameField(), first);
}

TEST_F(ListBox, AnEmptyListTakesNoPickAndTellsNothing) {
    openOn(0);
    pilot.typeFileName("typed");
    ASSERT_TRUE(pilot.pickRow(0));
    EXPECT_EQ(pilot.fileNameField(), "typed");
    EXPECT_EQ(firstShown(), 0);
}

TEST_F(ListBox, ARecordingListedAgainPutsTheViewBackAtTheTop) {
    openOn(40);
    pressDownPage();
    ASSERT_EQ(firstShown(), 16);
    pilot.typeFileName("flight_39");
    press(" Delete File");   // the list is emptied and every remaining recording added again
    EXPECT_EQ(firstShown(), 0);
    EXPECT_EQ(position(), 39);
    EXPECT_EQ(pilot.listedRows().size(), static_cast<size_t>(kRows));
}

TEST_F(ListBox, ALongNameIsCutToTheColumnsTheTextAreaHolds) {
    const std::string name = std::string(40, 'w') + ".zrf";
    writeText(dataDirectory() / name, "");
    openOn(0);
    ASSERT_EQ(pilot.listedRows().size(), 1u);
    EXPECT_EQ(pilot.listedRows()[0], name.substr(0, (kBarLeft - kLeft) / 6)) << "200 pixels of 6-pixel characters";
    pilot.pickRow(0);
    EXPECT_EQ(pilot.fileNameField(), name) << "the pick hands over the whole name";
}

// --- drawing ---------------------------------------------------------------------------------

// The highlight: one quad over the selected row's text area, drawn before the row's text.
std::vector<const DrawCommand *> Quads(const xphost::DisplayList &frame, void *box) {
    std::vector<const DrawCommand *> quads;
    for (const DrawCommand *c : frame.drawnBy(box))
        if (c->kind == DrawKind::Shape && c->style == 7) quads.push_back(c);
    return quads;
}

TEST_F(ListBox, TheSelectedRowIsHighlightedInTheInterfaceColourAtAQuarterAlpha) {
    sim.datarefs().setFloats("sim/graphics/colors/menu_hilite_rgb", {0.2f, 0.4f, 0.8f});
    openOn(5);
    pilot.pickRow(3);
    sim.drawFrame();
    std::vector<const DrawCommand *> quads = Quads(sim.frame(), box());
    ASSERT_EQ(quads.size(), 1u);
    const DrawCommand &q = *quads[0];
    ASSERT_EQ(q.vertices.size(), 4u);
    const int top = kTop - 12 * 3;
    EXPECT_EQ(q.vertices[0].x, kLeft);
    EXPECT_EQ(q.vertices[0].y, top);
    EXPECT_EQ(q.vertices[2].x, kBarLeft);
    EXPECT_EQ(q.vertices[2].y, top - 12);
    EXPECT_FLOAT_EQ(q.vertices[0].color.b, 0.8f);
    EXPECT_FLOAT_EQ(q.vertices[0].color.a, 0.25f);
    EXPECT_TRUE(q.blend);
}

TEST_F(ListBox, RowsAreWrittenInTheSimulatorsListTextColour) {
    sim.datarefs().setFloats("sim/graphics/colors/list_text_rgb", {0.1f, 0.2f, 0.3f});
    openOn(2);
    sim.drawFrame();
    int texts = 0;
    for (const DrawCommand *c : sim.frame().drawnBy(box())) {
        if (c->kind != DrawKind::Text) continue;
        ++texts;
        EXPECT_FLOAT_EQ(c->color.r, 0.1f);
        EXPECT_FLOAT_EQ(c->color.b, 0.3f);
        EXPECT_EQ(c->x, kLeft);
        EXPECT_EQ((kTop - c->y) % 12, 10) << "the baseline 10 pixels below the row's top";
    }
    EXPECT_EQ(texts, 2);
}

TEST_F(ListBox, WithoutTheListTextColourRowsAreBlack) {
    sim.datarefs().remove("sim/graphics/colors/list_text_rgb");
    openOn(1);
    sim.drawFrame();
    for (const DrawCommand *c : sim.frame().drawnBy(box()))
        if (c->kind == DrawKind::Text) {
            EXPECT_EQ(c->color.r, 0.0f);
            EXPECT_EQ(c->color.g, 0.0f);
            EXPECT_EQ(c->color.b, 0.0f);
        }
}

// The file-name field is drawn after the list: the highlight's quarter alpha must not reach it.
constexpr int kFieldX = 760, kFieldY = 351;

TEST_F(ListBox, TheFileNameFieldBelowASelectedRowIsDrawnOpaque) {
    openOn(3);
    pilot.pickRow(1);
    sim.drawFrame();
    void *field = sim.widgetAt(kFieldX, kFieldY);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(Quads(sim.frame(), box()).size(), 1u) << "a row is highlighted";
    int art = 0;
    for (const DrawCommand *c : sim.frame().drawnBy(field)) {
        if (c->kind != DrawKind::Element) continue;
        ++art;
        EXPECT_FLOAT_EQ(c->color.a, 1.0f) << "the field's art tinted by the list's highlight";
        EXPECT_FLOAT_EQ(c->color.r, 1.0f);
    }
    EXPECT_EQ(art, 1);
}

TEST_F(ListBox, OnScreenTheFileNameFieldLooksTheSameWithOrWithoutASelectedRow) {
    openOn(3);
    int width = 0, height = 0;
    auto fieldPixel = [&] {   // the field's background right of its text
        std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
        if (rgb.empty()) return std::vector<int>{};
        const size_t at = (static_cast<size_t>(height - 1 - kFieldY) * width + (kBarLeft - 8)) * 3;
        return std::vector<int>{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    const std::vector<int> selected = fieldPixel();
    if (selected.empty()) GTEST_SKIP() << "no renderer in this build";
    XPSetWidgetProperty(static_cast<XPWidgetID>(box()), kSelectionProperty, -1);   // no row highlighted
    EXPECT_EQ(fieldPixel(), selected);
}

TEST_F(ListBox, OnScreenTheHighlightTintsTheSelectedRowOnly) {
    openOn(3);
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb = sim.screenPixels(&width, &height);
    if (rgb.empty()) GTEST_SKIP() << "no renderer in this build";
    auto pixel = [&](int x, int y) {   // screen y grows upwards, the rows go downwards
        const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return std::vector<int>{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    // Right of the text, inside row 0 (selected) and row 1 (not).
    const std::vector<int> selected = pixel(kBarLeft - 10, kTop - 6), plain = pixel(kBarLeft - 10, kTop - 18);
    EXPECT_NE(selected, plain);
    EXPECT_GT(selected[2] - selected[0], plain[2] - plain[0]) << "the highlight is the blue of menu_hilite";
    EXPECT_EQ(pixel(kBarLeft - 10, kTop - 30), plain) << "every other row keeps the list's background";
}

}  // namespace
