// The list box: a single-selection, scrolling list built as a custom widget class. Its
// rectangle is a text area with one row per visible item and a 20-pixel scroll bar on the
// right. Users talk to it through its descriptor, the properties below (six of them one-shot
// commands, carried out inside the XPSetWidgetProperty call that sets them) and the notice it
// sends up the widget chain when a click in its text area is released.
//
//   XPSetWidgetDescriptor(box, "flight.zrf");
//   XPSetWidgetProperty(box, ListBoxAddItem, 1);     // the item is there when this returns
//
// A whole list goes in through one command, not one add per item:
//
//   const char *names[] = {"a.zrf", "b.zrf"};
//   ListBoxItems items{names, 2};
//   XPSetWidgetProperty(box, ListBoxAddItems, reinterpret_cast<intptr_t>(&items));
#pragma once

#include <cstdint>

#include "listbox/ListBoxItemStore.h"
#include "listbox/ListBoxItems.h"
#include "platform/XPlaneSdk.h"

constexpr int ScrollBarWidth = 20;

enum {
    ListBoxSelection = 1900,     // selected index, -1 none; an index past the items is none too
    ListBoxAddItem = 1901,       // command: append the descriptor as one item
    ListBoxSetItems = 1902,      // command: replace the items by the descriptor's ';' pieces
    ListBoxClear = 1903,         // command: remove every item, selection 0
    ListBoxInsertItem = 1904,    // command: insert the descriptor at the selected index (scroll bar kept)
    ListBoxDeleteItem = 1905,    // command: remove the selected item (scroll bar kept)
    ListBoxStore = 1906,         // the widget's ListBoxItemStore
    ListBoxVisibleRows = 1907,   // rows drawn: the height over RowHeight
    ListBoxThumbDrag = 1908,     // 1 while the thumb is held (and drawn lit)
    ListBoxScrollMin = 1909,     // 0
    ListBoxScrollMax = 1910,     // the item count as of the last add, set or clear
    ListBoxScrollPos = 1911,     // the first visible item is ListBoxScrollMax - ListBoxScrollPos
    ListBoxPageSize = 1912,      // positions moved by a page press
    ListBoxAddItems = 1913       // command: the value points at a ListBoxItems, appended whole
};

// Sent up the chain on release: param1 the list box, param2 the selected index (or -1); the
// chosen text is the list box's descriptor by then.
enum { ListBoxSelectionNotice = 1900 };

XPWidgetID CreateListBox(int left, int top, int right, int bottom, int visible, const char *descriptor,
                         XPWidgetID container);
int ListBoxProc(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;

// The simulator's interface colours (0 to 11): into out (three floats) without drawing, or,
// with out null, as the current OpenGL colour with the alpha of SetUIColorAlpha.
void ApplyUIColor(int index, float *out);
void SetUIColorAlpha(float alpha);
