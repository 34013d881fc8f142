// The contents of one list box: every item's text in display order and, beside it, the
// horizontal band in which a click picks it. Rows are RowHeight pixels tall, counted from the
// top of the list; the store knows nothing of scrolling or drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t RowHeight = 12;

class ListBoxItemStore {
public:
    // One item per ';'-ended piece; the text after the last ';' only when it is not empty.
    void AddItemsFromText(const char *text, int32_t right);
    // The whole text as one item, ';' included. 1 when added, 0 when memory ran out.
    int AddItem(const char *text, int32_t right);
    // Each text one item as AddItem adds it, cut after `longest` bytes; a null text is "".
    void AddItems(const char *const *texts, std::size_t count, std::size_t longest, int32_t right);
    // 1 when inserted; 0 (nothing changed) for an index outside 0..Count() or no memory.
    int InsertItem(const char *text, int32_t right, int32_t index);
    // 1 when removed; 0 (nothing changed) for an index outside 0..Count()-1.
    int DeleteItem(int32_t index);
    void Clear();
    std::size_t Count() const { return Items.size(); }
    // The stored text, valid until the next change; "" for an index past the items.
    const std::string &ItemAt(std::size_t index) const;
    // The item whose band holds the point (x rightwards from the text area's left edge, y
    // downwards from the list's top), or -1.
    int32_t HitTest(int32_t x, uint32_t y) const;

private:
    int Place(std::size_t at, const char *text, std::size_t length, int32_t right);

    // Three lists of equal length: every operation changes all of them at one index or none.
    std::vector<std::string> Items;
    std::vector<int32_t> ItemLefts;
    std::vector<int32_t> ItemRights;
};
