// XPWidgetUtils: the behaviour helpers a widget function calls first (raise, drag, defocus) and
// the fixed layout of the main window.
#include "widgets/WidgetUtils.h"

#include <algorithm>
#include <vector>

#include "windows/WindowSystem.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

namespace {

// One flag for all widgets, as in the shipped library: after a raising click was eaten, its
// drags and release are eaten too.
bool eatingRaisingClick = false;
// The widget XPUDefocusKeyboard is parking focus on; it answers its own KeyTakeFocus.
XPWidgetID defocusing = nullptr;

struct Bounds {
    int left, bottom, right, top;
};

// Where XPUDragWidget keeps the mouse. A legacy window: the screen less its top 20 px, free for
// the menu bar. A native one: the global desktop, or in the headset or its own OS window that
// view (believed: the library's binary shows only the desktop).
Bounds dragBounds(XPWidgetID widget) {
    const WindowSystem &windows = currentWindows();
    XPWidgetID root = XPFindRootWidget(widget);
    for (void *id : windows.all()) {
        const XplmWindow *window = windows.find(id);
        if (!window->content || window->refcon != root) continue;   // the library's refcon is its root
        const WindowBox box = windows.surfaceOf(*window).window ? window->box : windows.desktop();
        return {box.left, box.bottom, box.right, box.top};
    }
    int screenWidth = 0, screenHeight = 0;
    XPLMGetScreenSize(&screenWidth, &screenHeight);
    return {0, 0, screenWidth, screenHeight - 20};
}

}  // namespace

void resetWidgetUtils() {
    eatingRaisingClick = false;
    defocusing = nullptr;
}

int fixedLayout(int message, void *widget, std::intptr_t param1, std::intptr_t param2) {
    if (message != xpMsg_Reshape || reinterpret_cast<XPWidgetID>(param1) != widget) return 0;
    const auto *change = reinterpret_cast<const XPWidgetGeometryChange_t *>(param2);
    if (change && (change->dx || change->dy)) {
        std::vector<XPWidgetID> children;
        for (int i = 0, n = XPCountChildWidgets(widget); i < n; ++i) children.push_back(XPGetNthChildWidget(widget, i));
        for (XPWidgetID child : children) XPUMoveWidgetBy(child, change->dx, change->dy);
    }
    return 1;
}

}  // namespace xphost

using namespace xphost;

extern "C" {

WIDGET_API int XPUSelectIfNeeded(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t, intptr_t,
                                 int inEatClick) {
    if (inMessage == xpMsg_MouseDown) {
        eatingRaisingClick = false;
        if (XPIsWidgetInFront(inWidget)) return 0;
        XPBringRootWidgetToFront(inWidget);
        eatingRaisingClick = inEatClick != 0;
        return eatingRaisingClick ? 1 : 0;
    }
    if (eatingRaisingClick && (inMessage == xpMsg_MouseDrag || inMessage == xpMsg_MouseUp)) {
        if (inMessage == xpMsg_MouseUp) eatingRaisingClick = false;
        return 1;
    }
    return 0;
}

WIDGET_API int XPUDefocusKeyboard(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t, intptr_t,
                                  int inEatClick) {
    if (inMessage == xpMsg_KeyTakeFocus && inWidget == defocusing) return 1;
    if (inMessage != xpMsg_MouseDown) return 0;
    // Taking focus first makes the old holder hear KeyLoseFocus(1); losing it then hands the
    // keyboard up the chain and back to X-Plane.
    XPWidgetID previous = defocusing;
    defocusing = inWidget;
    XPSetKeyboardFocus(inWidget);
    defocusing = previous;
    XPLoseKeyboardFocus(inWidget);
    return inEatClick;
}

WIDGET_API int XPUDragWidget(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t,
                             int inLeft, int inTop, int inRight, int inBottom) {
    if (inMessage != xpMsg_MouseDown && inMessage != xpMsg_MouseDrag && inMessage != xpMsg_MouseUp) return 0;
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(inParam1);
    if (!mouse) return 0;
    const Bounds bounds = dragBounds(inWidget);
    const int x = std::clamp(mouse->x, bounds.left, bounds.right);
    const int y = std::clamp(mouse->y, bounds.bottom, bounds.top);
    int left = 0, top = 0, right = 0, bottom = 0;
    XPGetWidgetGeometry(inWidget, &left, &top, &right, &bottom);
    if (inMessage == xpMsg_MouseDown) {
        if (x < inLeft || x > inRight || y < inBottom || y > inTop) return 0;
        XPSetWidgetProperty(inWidget, xpProperty_Dragging, 1);
        XPSetWidgetProperty(inWidget, xpProperty_DragXOff, x - left);
        XPSetWidgetProperty(inWidget, xpProperty_DragYOff, y - bottom);
        return 1;
    }
    if (!XPGetWidgetProperty(inWidget, xpProperty_Dragging, nullptr)) return 0;
    const int newLeft = x - static_cast<int>(XPGetWidgetProperty(inWidget, xpProperty_DragXOff, nullptr));
    const int newBottom = y - static_cast<int>(XPGetWidgetProperty(inWidget, xpProperty_DragYOff, nullptr));
    XPSetWidgetGeometry(inWidget, newLeft, newBottom + (top - bottom), newLeft + (right - left), newBottom);
    if (inMessage == xpMsg_MouseUp) XPSetWidgetProperty(inWidget, xpProperty_Dragging, 0);
    return 1;
}

WIDGET_API void XPUMoveWidgetBy(XPWidgetID inWidget, int inDeltaX, int inDeltaY) {
    int left = 0, top = 0, right = 0, bottom = 0;
    XPGetWidgetGeometry(inWidget, &left, &top, &right, &bottom);
    XPSetWidgetGeometry(inWidget, left + inDeltaX, top + inDeltaY, right + inDeltaX, bottom + inDeltaY);
}

}  // extern "C"
