#include "listbox/ListBoxItemStore.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {
const std::string kNoItem;
}

// Room is made in all three lists before any of them grows, so running out of memory leaves
// them as they were instead of unequal. The room doubles, so adding items one by one stays
// linear in their count.
int ListBoxItemStore::Place(std::size_t at, const char *text, std::size_t length, int32_t right) {
    try {
        std::string item(text, length);
        if (Items.size() == Items.capacity() || ItemLefts.size() == ItemLefts.capacity() ||
            ItemRights.size() == ItemRights.capacity()) {
            const std::size_t room = Items.size() < 8 ? 16 : 2 * Items.size();
            Items.reserve(room);
            ItemLefts.reserve(room);
            ItemRights.reserve(room);
        }
        Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        ItemLefts.insert(ItemLefts.begin() + static_cast<std::ptrdiff_t>(at), 0);
        ItemRights.insert(ItemRights.begin() + static_cast<std::ptrdiff_t>(at), right);
        return 1;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

void ListBoxItemStore::AddItemsFromText(const char *text, int32_t right) {
    if (!text) return;
    // Each ';' ends one piece, empty or not; what follows the last one counts only if non-empty.
    while (*text != '\0') {
        const char *end = std::strchr(text, ';');
        std::size_t length = end ? static_cast<std::size_t>(end - text) : std::strlen(text);
        if (!Place(Items.size(), text, length, right) || !end) return;
        text = end + 1;
    }
}

int ListBoxItemStore::AddItem(const char *text, int32_t right) {
    return Place(Items.size(), text ? text : "", text ? std::strlen(text) : 0, right);
}

void ListBoxItemStore::AddItems(const char *const *texts, std::size_t count, std::size_t longest, int32_t right) {
    // The lists grow once for the whole batch; without the room, Place grows them as it goes.
    try {
        Items.reserve(Items.size() + count);
        ItemLefts.reserve(ItemLefts.size() + count);
        ItemRights.reserve(ItemRights.size() + count);
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
    }
    for (std::size_t i = 0; i < count; ++i) {
        const char *text = texts[i] ? texts[i] : "";
        std::size_t length = 0;
        while (length < longest && text[length] != '\0') ++length;
        Place(Items.size(), text, length, right);
    }
}

int ListBoxItemStore::InsertItem(const char *text, int32_t right, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) > Items.size()) return 0;
    return Place(static_cast<std::size_t>(index), text ? text : "", text ? std::strlen(text) : 0, right);
}

int ListBoxItemStore::DeleteItem(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Items.size()) return 0;
    Items.erase(Items.begin() + index);
    ItemLefts.erase(ItemLefts.begin() + index);
    ItemRights.erase(ItemRights.begin() + index);
    return 1;
}

void ListBoxItemStore::Clear() {
    Items.clear();
    ItemLefts.clear();
    ItemRights.clear();
}

const std::string &ListBoxItemStore::ItemAt(std::size_t index) const {
    return index < Items.size() ? Items[index] : kNoItem;
}

int32_t ListBoxItemStore::HitTest(int32_t x, uint32_t y) const {
    // Item i owns the rows from 12 i to 12 i + 12 and no other item overlaps them, so the row
    // names the only candidate: the test costs the same for twenty items as for twenty thousand.
    std::size_t i = y / static_cast<uint32_t>(RowHeight);
    if (i >= Items.size()) return -1;
    if (x < ItemLefts[i] || x >= ItemRights[i]) return -1;
    return static_cast<int32_t>(i);
}
