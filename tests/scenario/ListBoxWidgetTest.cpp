// The list box widget in shapes and uses the save-file dialog never gives it, through a small
// plug-in of list boxes built from the recorder's own sources: two in one window, the commands
// a user sends through its properties, and list boxes too narrow, too short or upside down.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "listbox/ListBoxItems.h"
#include "support/StoryName.h"
#include "xphost/SimulatedXPlane.h"
#include "xpsdk/XpWidgetLibrary.h"

using namespace zrtest;
using xphost::DrawCommand;
using xphost::DrawKind;

namespace {

// The list box's own properties.
enum {
    Selection = 1900, AddItem = 1901, SetItems = 1902, Clear = 1903, InsertItem = 1904, DeleteItem = 1905,
    ScrollMax = 1910, ScrollPos = 1911, AddItems = 1913
};

class ListBoxWidget : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sim.load(ZR_LISTBOX_PROBE_BINARY, "ListBoxProbe").startResult, 1); }

    // The probe's list boxes, at their fixed places: A (60..280, 700..500) starts empty,
    // B (300..520, 700..600) holds b0;b1;b2.
    void *a() const { return sim.widgetAt(100, 650); }
    void *b() const { return sim.widgetAt(350, 650); }
    // "<box> <index> <text>" of the last notice a list box sent up to the window.
    std::string notice() const { return sim.descriptorOf(sim.widgetAt(100, 470)); }

    // As a user of the widget does: the text first, then the command.
    void command(void *box, int property, const std::string &text = "") {
        XPSetWidgetDescriptor(static_cast<XPWidgetID>(box), text.c_str());
        XPSetWidgetProperty(static_cast<XPWidgetID>(box), property, 1);
    }
    void select(void *box, int index) { XPSetWidgetProperty(static_cast<XPWidgetID>(box), Selection, index); }
    long property(void *box, int p) const { return static_cast<long>(sim.propertyOf(box, p)); }
    std::vector<std::string> rows(void *box) {
        sim.drawFrame();
        std::vector<std::string> texts;
        for (const DrawCommand *c : sim.frame().drawnBy(box))
            if (c->kind == DrawKind::Text) texts.push_back(c->text);
        return texts;
    }
    int firstShown(void *box) const { return static_cast<int>(property(box, ScrollMax) - property(box, ScrollPos)); }
    // A press and release on row k of a list box whose text area starts at x.
    void pick(int x, int top, int row) { sim.clickAt(x + 10, top - 12 * row - 6); }
    void fill(void *box, int count) {
        for (int i = 0; i < count; ++i) command(box, AddItem, "a" + std::to_string(i));
    }

    xphost::SimulatedXPlane sim;
};

TEST_F(ListBoxWidget, TwoListBoxesInOneWindowKeepTheirOwnItemsSelectionAndView) {
    fill(a(), 30);
    pick(300, 700, 2);
    EXPECT_EQ(notice(), "B 2 b2");
    EXPECT_EQ(property(a(), Selection), 0) << "a pick in B leaves A alone";
    sim.clickAt(270, 530);   // A's scroll bar, below its thumb: a page down
    EXPECT_EQ(firstShown(a()), 16);
    EXPECT_EQ(firstShown(b()), 0);
    pick(60, 700, 1);
    EXPECT_EQ(notice(), "A 17 a17");
    EXPECT_EQ(property(b(), Selection), 2);
    EXPECT_EQ(rows(b()), (std::vector<std::string>{"b0", "b1", "b2"}));
}

TEST_F(ListBoxWidget, AnEmptyListBoxTakesNoPickAndSendsNoNotice) {
    pick(60, 700, 0);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(property(a(), ScrollMax), 0);
    EXPECT_EQ(property(a(), ScrollPos), 0);
}

// --- the commands ----------------------------------------------------------------------------

struct Step {
    int property;
    const char *text;
    int selection;   // set before the command; -2 leaves it
};

struct CommandCase {
    const char *story;
    std::vector<Step> steps;
    std::vector<std::string> items;
    long selection;
    long scrollMax;   // the view stays at the top: the position equals it
};
ZR_PRINTS_STORY(CommandCase)

class Commands : public ListBoxWidget, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, ChangeTheItemsWhenThePropertyIsSet) {
    const CommandCase &c = GetParam();
    for (const Step &s : c.steps) {
        if (s.selection != -2) select(b(), s.selection);
        command(b(), s.property, s.text);
    }
    EXPECT_EQ(rows(b()), c.items);
    EXPECT_EQ(property(b(), Selection), c.selection);
    EXPECT_EQ(property(b(), ScrollMax), c.scrollMax);
    EXPECT_EQ(property(b(), ScrollPos), c.scrollMax);
    EXPECT_EQ(property(b(), AddItem) + property(b(), InsertItem) + property(b(), DeleteItem), 0)
        << "commands are one-shot";
}

// Add, set and clear fit the scroll bar's range to the items; insert and delete leave the
// scroll bar as it was (B starts with three items, range 3).
INSTANTIATE_TEST_SUITE_P(
    Table, Commands,
    ::testing::Values(
        CommandCase{"add appends one item, semicolons and all", {{AddItem, "x;y", -2}}, {"b0", "b1", "b2", "x;y"}, 0, 4},
        CommandCase{"set replaces every item by the pieces", {{SetItems, "p;q", -2}}, {"p", "q"}, 0, 2},
        CommandCase{"clear empties the list and selects 0", {{Clear, "", 2}}, {}, 0, 0},
        CommandCase{"insert goes in at the selection", {{InsertItem, "new", 1}}, {"b0", "new", "b1", "b2"}, 1, 3},
        CommandCase{"insert at the count appends", {{InsertItem, "new", 3}}, {"b0", "b1", "b2", "new"}, 3, 3},
        CommandCase{"insert with no selection adds nothing", {{InsertItem, "new", -1}}, {"b0", "b1", "b2"}, -1, 3},
        CommandCase{"delete removes the selected item", {{DeleteItem, "", 1}}, {"b0", "b2"}, 1, 3},
        CommandCase{"delete past the items removes nothing", {{DeleteItem, "", 3}}, {"b0", "b1", "b2"}, 3, 3},
        CommandCase{"delete in an empty list does nothing", {{Clear, "", -2}, {DeleteItem, "", -2}}, {}, 0, 0},
        CommandCase{"an add after an insert fits the range again",
                    {{InsertItem, "new", 0}, {AddItem, "last", -2}}, {"new", "b0", "b1", "b2", "last"}, 0, 5}),
    StoryName());

TEST_F(ListBoxWidget, AddPutsTheViewBackAtTheTop) {
    fill(a(), 30);
    sim.clickAt(270, 530);
    ASSERT_EQ(firstShown(a()), 16);
    command(a(), AddItem, "one more");
    EXPECT_EQ(firstShown(a()), 0);
    EXPECT_EQ(property(a(), ScrollPos), 31);
}

TEST_F(ListBoxWidget, InsertAndDeleteLeaveAScrolledViewAtItsIndexUntilTheNextAdd) {
    fill(a(), 30);
    sim.clickAt(270, 530);   // the view from a16: range 30, position 14
    select(a(), 20);
    command(a(), DeleteItem);
    EXPECT_EQ(property(a(), ScrollMax), 30);
    EXPECT_EQ(property(a(), ScrollPos), 14);
    EXPECT_EQ(rows(a()).front(), "a16");
    select(a(), 0);
    command(a(), InsertItem, "top");
    EXPECT_EQ(property(a(), ScrollMax), 30);
    EXPECT_EQ(property(a(), ScrollPos), 14);
    EXPECT_EQ(rows(a()).front(), "a15") << "the view keeps its index while the items move under it";
    // Deleting from the end until the view's first index lies past the items: no row is drawn,
    // and a press where rows were picks nothing.
    for (int count = 30; count > 10; --count) {
        select(a(), count - 1);
        command(a(), DeleteItem);
    }
    EXPECT_EQ(property(a(), ScrollMax), 30);
    EXPECT_TRUE(rows(a()).empty());
    select(a(), 3);
    pick(60, 700, 0);
    EXPECT_EQ(property(a(), Selection), 3);
    EXPECT_EQ(notice(), "A 3 a2") << "the release still tells the kept selection";
    command(a(), AddItem, "back");
    EXPECT_EQ(property(a(), ScrollMax), 11);
    EXPECT_EQ(firstShown(a()), 0);
    EXPECT_EQ(rows(a()).front(), "top");
}

TEST_F(ListBoxWidget, ASelectionLeftPastTheItemsIsSentAsNoSelection) {
    select(b(), 2);
    command(b(), DeleteItem);   // the selected last item goes; the selection stays 2
    pick(300, 700, 5);          // below the items: the selection is kept, and told on release
    EXPECT_EQ(notice(), "B -1 ");
    EXPECT_EQ(sim.descriptorOf(b()), "");
}

TEST_F(ListBoxWidget, TheHighlightIsDrawnOnlyForASelectionInsideTheItems) {
    select(b(), 7);
    sim.drawFrame();
    for (const DrawCommand *c : sim.frame().drawnBy(b())) EXPECT_NE(c->kind, DrawKind::Shape);
    select(b(), 1);
    sim.drawFrame();
    int quads = 0;
    for (const DrawCommand *c : sim.frame().drawnBy(b())) quads += c->kind == DrawKind::Shape;
    EXPECT_EQ(quads, 1);
}

// --- the whole list in one command ---------------------------------------------------------------

// Everything of a list box a user can see or read back: its properties, the frame it draws, every
// item (page by page), and what a pick near the right end of the second row and a page down then
// do. Taking it works the list box, so it is taken once per fill.
std::string Everything(xphost::SimulatedXPlane &sim, void *box) {
    std::ostringstream out;
    auto properties = [&] {
        for (int p = 1900; p <= 1913; ++p)
            if (p != 1906) out << p << '=' << sim.propertyOf(box, p) << ' ';
        out << '\n';
    };
    auto frame = [&] {
        sim.drawFrame();
        for (const DrawCommand *c : sim.frame().drawnBy(box))
            out << static_cast<int>(c->kind) << ' ' << c->rect.left << ',' << c->rect.bottom << ',' << c->rect.right << ','
                << c->rect.top << " style " << c->style << " lit " << c->lit << " track " << c->min << ',' << c->max << ','
                << c->value << " at " << c->x << ',' << c->y << " colour " << c->color.r << ',' << c->color.g << ','
                << c->color.b << ',' << c->color.a << " '" << c->text << "'\n";
        for (const xphost::GlCall &g : sim.frame().callsBy(box)) out << g.text() << '\n';
    };
    properties();
    frame();
    const auto max = sim.propertyOf(box, ScrollMax), position = sim.propertyOf(box, ScrollPos);
    for (std::intptr_t first = 0; first < max; first += 16) {
        XPSetWidgetProperty(static_cast<XPWidgetID>(box), ScrollPos, max - first);
        sim.drawFrame();
        for (const std::string &row : sim.frame().textsBy(box)) out << row << ';';
    }
    XPSetWidgetProperty(static_cast<XPWidgetID>(box), ScrollPos, position);
    out << '\n';
    sim.clickAt(60 + 195, 700 - 12 - 6);   // row 1, inside the text area's right end
    out << "picked '" << sim.descriptorOf(box) << "' " << sim.descriptorOf(sim.widgetAt(100, 470)) << '\n';
    properties();
    sim.clickAt(270, 510);   // the down button: the view one item down, if there is room
    properties();
    frame();
    return out.str();
}

struct FillCase {
    const char *story;
    int before;               // items already there, the view paged down and item 5 selected
    std::vector<std::string> texts;
};
ZR_PRINTS_STORY(FillCase)

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("flight_" + std::to_string(i) + ".zrf");
    return names;
}

class OneCommandFill : public ListBoxWidget, public ::testing::WithParamInterface<FillCase> {
protected:
    void prepare() {
        command(a(), Clear);
        fill(a(), GetParam().before);
        if (GetParam().before > 0) {
            sim.clickAt(270, 530);
            select(a(), 5);
        }
        XPSetWidgetDescriptor(static_cast<XPWidgetID>(a()), "untouched");
    }
};

TEST_P(OneCommandFill, LeavesTheListBoxAsTheSameAddsOneByOne) {
    const FillCase &c = GetParam();
    prepare();
    for (const std::string &text : c.texts) command(a(), AddItem, text);
    const std::string oneByOne = Everything(sim, a());

    prepare();
    std::vector<const char *> texts;
    texts.reserve(c.texts.size() + 1);   // a list of none still points somewhere
    for (const std::string &text : c.texts) texts.push_back(text.c_str());
    ListBoxItems items{texts.data(), static_cast<int32_t>(texts.size())};
    XPSetWidgetProperty(static_cast<XPWidgetID>(a()), AddItems, reinterpret_cast<intptr_t>(&items));
    EXPECT_EQ(property(a(), AddItems), 0) << "the command is one-shot: the caller's list is not kept";
    EXPECT_EQ(sim.descriptorOf(a()), "untouched") << "the list does not pass through the descriptor";
    EXPECT_EQ(Everything(sim, a()), oneByOne);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OneCommandFill,
    ::testing::Values(FillCase{"no items", 0, {}},
                      FillCase{"no items after a scrolled list changes nothing", 30, {}},
                      FillCase{"one item", 0, {"only.zrf"}},
                      FillCase{"a page of items", 0, Names(16)},
                      FillCase{"a page and one", 0, Names(17)},
                      FillCase{"many items", 0, Names(1000)},
                      FillCase{"items after a scrolled list with a selection", 30, Names(40)},
                      FillCase{"texts the descriptor cuts or keeps whole",
                               0, {"a;b", std::string(5000, 'x'), "", std::string(4095, 'y'), "last"}}),
    StoryName());

// --- shapes without room -----------------------------------------------------------------------

// Narrow: 540..555 wide (less than its scroll bar); short: 570..600, 700..657 (its thumb has
// no travel); upside down: top 500 below bottom 700. Each is pressed, dragged and released all
// over; none may draw a row or divide by zero (the sanitizer builds would say so).
void WorkAllOver(xphost::SimulatedXPlane &sim, int left, int right, int top, int bottom, int step = 3) {
    for (int y = std::max(top, bottom); y >= std::min(top, bottom); y -= step)
        for (int x = left; x <= right; x += step) {
            sim.mouseDown(x, y);
            sim.dragTo(x, y - 20);
            sim.dragTo(x + 5, y + 20);
            sim.mouseUp(x, y);
        }
}

TEST_F(ListBoxWidget, ANarrowListBoxDrawsItsScrollBarAndNoRows) {
    void *narrow = sim.widgetAt(547, 650);
    ASSERT_NE(narrow, nullptr);
    WorkAllOver(sim, 540, 555, 700, 500);
    EXPECT_TRUE(rows(narrow).empty());
    int tracks = 0;
    for (const DrawCommand *c : sim.frame().drawnBy(narrow)) {
        EXPECT_NE(c->kind, DrawKind::Window) << "no text area to draw";
        if (c->kind == DrawKind::Track) {
            ++tracks;
            EXPECT_GE(c->rect.left, 540);
        }
    }
    EXPECT_EQ(tracks, 1);
}

TEST_F(ListBoxWidget, AThumbWithoutTravelStaysWhereItIs) {
    void *shortBox = sim.widgetAt(575, 690);
    ASSERT_NE(shortBox, nullptr);
    const long before = property(shortBox, ScrollPos);
    sim.drag(590, 685, 590, 660, 5);   // the thumb, pulled to the bottom
    EXPECT_EQ(property(shortBox, ScrollPos), before);
    WorkAllOver(sim, 570, 600, 700, 657);
    EXPECT_GE(property(shortBox, ScrollPos), 0);
    EXPECT_LE(property(shortBox, ScrollPos), 3);
}

TEST_F(ListBoxWidget, AnUpsideDownListBoxDrawsNothing) {
    WorkAllOver(sim, 620, 700, 700, 500, 5);
    sim.drawFrame();
    for (const DrawCommand &c : sim.frame().commands) {
        EXPECT_NE(c.text, "u0");
        if (c.kind == DrawKind::Track) {
            EXPECT_NE(c.rect.left, 680);
        }
    }
}

}  // namespace
