// The list box's item store: how a descriptor splits into items, how inserts and deletes keep
// every item's text and hit band together, and which item a point in the list picks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listbox/ListBoxItemStore.h"
#include "support/StoryName.h"

namespace {

std::vector<std::string> Items(const ListBoxItemStore &store) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < store.Count(); ++i) items.push_back(store.ItemAt(i));
    return items;
}

// --- splitting a descriptor --------------------------------------------------------------------

struct SplitCase {
    const char *story;
    const char *text;
    std::vector<std::string> items;
};
ZR_PRINTS_STORY(SplitCase)

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, EverySemicolonEndsOneItem) {
    ListBoxItemStore store;
    store.AddItemsFromText(GetParam().text, 100);
    EXPECT_EQ(Items(store), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Splitting,
    ::testing::Values(SplitCase{"an empty text adds nothing", "", {}},
                      SplitCase{"a text without a semicolon is one item", "circuit.zrf", {"circuit.zrf"}},
                      SplitCase{"two names joined by one semicolon", "a.zrf;b.zrf", {"a.zrf", "b.zrf"}},
                      SplitCase{"a semicolon at the end adds no empty last item", "a;b;", {"a", "b"}},
                      SplitCase{"two semicolons in a row make an empty item", "a;;b", {"a", "", "b"}},
                      SplitCase{"a second semicolon at the end makes one empty last item", "a;;", {"a", ""}},
                      SplitCase{"a leading semicolon makes an empty first item", ";a", {"", "a"}},
                      SplitCase{"a lone semicolon is exactly one empty item", ";", {""}},
                      SplitCase{"a run of semicolons is a run of empty items", ";;;", {"", "", ""}}),
    zrtest::StoryName());

TEST(ItemStore, AddingFromTextAppendsAfterWhatIsThere) {
    ListBoxItemStore store;
    store.AddItemsFromText("a;b", 100);
    store.AddItemsFromText("c", 100);
    EXPECT_EQ(Items(store), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ItemStore, AddItemKeepsASemicolonInsideTheText) {
    ListBoxItemStore store;
    store.AddItem("a;b", 100);
    EXPECT_EQ(Items(store), (std::vector<std::string>{"a;b"}));
}

TEST(ItemStore, TextsAreCopiedNotReferenced) {
    ListBoxItemStore store;
    char text[] = "first";
    store.AddItem(text, 100);
    text[0] = 'X';
    EXPECT_EQ(store.ItemAt(0), "first");
}

// --- insert and delete keep text and hit band together ---------------------------------------

// Items "i0".."i3" whose right edges 10, 20, 30, 40 tell them apart in the hit test.
ListBoxItemStore FourItems() {
    ListBoxItemStore store;
    for (int i = 0; i < 4; ++i) store.AddItem(("i" + std::to_string(i)).c_str(), 10 * (i + 1));
    return store;
}

// Each item's own right edge: the widest x that still hits its row.
std::vector<int> RightEdges(const ListBoxItemStore &store) {
    std::vector<int> rights;
    for (std::size_t i = 0; i < store.Count(); ++i) {
        const uint32_t y = static_cast<uint32_t>(RowHeight * i);
        int right = 0;
        while (right < 1000 && store.HitTest(right, y) == static_cast<int32_t>(i)) ++right;
        rights.push_back(right);
    }
    return rights;
}

struct EditCase {
    const char *story;
    enum { Insert, Delete } edit;
    int32_t index;
    int result;
    std::vector<std::string> items;
    std::vector<int> rights;
};
ZR_PRINTS_STORY(EditCase)

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, MovesTextsAndHitBandsTogether) {
    const EditCase &c = GetParam();
    ListBoxItemStore store = FourItems();
    const int result = c.edit == EditCase::Insert ? store.InsertItem("new", 99, c.index) : store.DeleteItem(c.index);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Items(store), c.items);
    EXPECT_EQ(RightEdges(store), c.rights);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Editing,
    ::testing::Values(
        EditCase{"insert at the top", EditCase::Insert, 0, 1, {"new", "i0", "i1", "i2", "i3"}, {99, 10, 20, 30, 40}},
        EditCase{"insert in the middle", EditCase::Insert, 2, 1, {"i0", "i1", "new", "i2", "i3"}, {10, 20, 99, 30, 40}},
        EditCase{"insert at the count appends", EditCase::Insert, 4, 1, {"i0", "i1", "i2", "i3", "new"}, {10, 20, 30, 40, 99}},
        EditCase{"insert past the count is refused", EditCase::Insert, 5, 0, {"i0", "i1", "i2", "i3"}, {10, 20, 30, 40}},
        EditCase{"insert at -1 (no selection) is refused", EditCase::Insert, -1, 0, {"i0", "i1", "i2", "i3"}, {10, 20, 30, 40}},
        EditCase{"delete the first", EditCase::Delete, 0, 1, {"i1", "i2", "i3"}, {20, 30, 40}},
        EditCase{"delete in the middle", EditCase::Delete, 1, 1, {"i0", "i2", "i3"}, {10, 30, 40}},
        EditCase{"delete the last", EditCase::Delete, 3, 1, {"i0", "i1", "i2"}, {10, 20, 30}},
        EditCase{"delete at the count is refused", EditCase::Delete, 4, 0, {"i0", "i1", "i2", "i3"}, {10, 20, 30, 40}},
        EditCase{"delete at -1 is refused", EditCase::Delete, -1, 0, {"i0", "i1", "i2", "i3"}, {10, 20, 30, 40}}),
    zrtest::StoryName());

TEST(ItemStore, InsertingIntoAnEmptyStoreIsAnAdd) {
    ListBoxItemStore store;
    EXPECT_EQ(store.InsertItem("only", 100, 0), 1);
    EXPECT_EQ(Items(store), (std::vector<std::string>{"only"}));
    EXPECT_EQ(store.HitTest(0, 0), 0);
}

TEST(ItemStore, AnIndexPastTheItemsReadsAsNoText) {
    ListBoxItemStore store = FourItems();
    EXPECT_EQ(store.ItemAt(4), "");
    EXPECT_EQ(store.ItemAt(static_cast<std::size_t>(-1)), "");
}

TEST(ItemStore, ClearLeavesNothingToHit) {
    ListBoxItemStore store = FourItems();
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    for (uint32_t y : {0u, 11u, 12u, 47u})
        for (int32_t x : {-1, 0, 5, 39}) EXPECT_EQ(store.HitTest(x, y), -1) << x << "," << y;
}

// --- which item a point picks ----------------------------------------------------------------

struct HitCase {
    const char *story;
    int items;
    int32_t x;
    uint32_t y;
    int32_t hit;
};
ZR_PRINTS_STORY(HitCase)

class HitTesting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTesting, FindsTheRowUnderThePointWithinTheItemsBand) {
    const HitCase &c = GetParam();
    ListBoxItemStore store;
    for (int i = 0; i < c.items; ++i) store.AddItem("item", 100);
    EXPECT_EQ(store.HitTest(c.x, c.y), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitTesting,
    ::testing::Values(HitCase{"the top left corner is the first item", 3, 0, 0, 0},
                      HitCase{"the last pixel of the first row", 3, 99, 11, 0},
                      HitCase{"the right edge is outside every item", 3, 100, 0, -1},
                      HitCase{"the second row with two or more items", 2, 0, 12, 1},
                      HitCase{"the second row with one item", 1, 0, 12, -1},
                      HitCase{"just below the last item", 3, 50, 36, -1},
                      HitCase{"a negative x", 3, -1, 0, -1},
                      HitCase{"far below a long list", 3, 0, 4000000000u, -1}),
    zrtest::StoryName());

}  // namespace
