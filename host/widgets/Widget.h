// One widget as the library keeps it, and the plain types of the widget calls. Shared by the
// parts of the widget system: the tree (WidgetSystem.cpp), input (WidgetInput.cpp) and
// painting (WidgetPainting.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "xphost/DisplayList.h"

namespace xphost {

using WidgetId = void *;
using WidgetCallback = int (*)(int message, WidgetId widget, std::intptr_t param1, std::intptr_t param2);

struct WidgetGeometry {
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline ScreenRect toScreen(const WidgetGeometry &box) { return {box.left, box.bottom, box.right, box.top}; }
inline bool inside(const WidgetGeometry &box, int x, int y) { return toScreen(box).contains(x, y); }

struct Widget {
    WidgetId id = nullptr;
    WidgetGeometry box;
    bool visible = false;
    bool isRoot = false;
    void *window = nullptr;                  // a root's modern XPLM window (native widget windows)
    int widgetClass = 0;
    int owner = 0;                           // the plug-in that created it; 0 is X-Plane
    std::string descriptor;
    std::map<int, std::intptr_t> properties;
    std::vector<WidgetCallback> callbacks;   // newest first
    Widget *parent = nullptr;
    std::vector<Widget *> children;          // index 0 is drawn first, hit-tested last
    bool destroying = false;
    bool dead = false;
    bool exposedKnown = false;
    ScreenRect exposed;
};

}  // namespace xphost
