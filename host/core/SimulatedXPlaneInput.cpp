// The widget, input and screen half of the control API: thin forwards to the widget system,
// so tests read as a pilot's actions.
#include "xphost/SimulatedXPlane.h"

#include <algorithm>

#include "core/Session.h"
#include "renderer/Renderer.h"
#include "widgets/WidgetSystem.h"
#include "windows/WindowSystem.h"
#include "xpsdk/XplmCore.h"

namespace xphost {

WidgetSystem &SimulatedXPlane::widgets() { return currentWidgets(); }

bool SimulatedXPlane::click(const std::string &descriptor) {
    WidgetSystem &w = currentWidgets();
    WidgetId widget = w.findByDescriptor(descriptor, true);
    if (!widget) return false;
    // As a pilot does: a window behind another is first brought forward by its title bar,
    // since X-Plane's buttons swallow the click that raises their window, and a modern window's
    // click lands on whatever window in front covers the point.
    WidgetId root = w.rootOf(widget);
    if (root && !w.inFront(root)) raise(root);
    return w.clickWidget(widget);
}

// Clicks the first point of the window, title bar first, that no window in front covers, as
// the pilot's pointer would: X-Plane's own windows, a native root's among them, take it first.
void SimulatedXPlane::raise(void *root) {
    WidgetSystem &w = currentWidgets();
    WidgetGeometry g = w.geometry(root);
    // A native root's geometry is in boxels; the pointer moves in the screen's pixels.
    if (const XplmWindow *window = currentWindows().find(w.underlyingWindow(root))) {
        currentWindows().toSurface(*window, g.left, g.top, &g.left, &g.top);
        currentWindows().toSurface(*window, g.right, g.bottom, &g.right, &g.bottom);
    }
    auto mine = [&](int x, int y) {
        void *hit = widgetAt(x, y);
        int cls = hit ? w.widgetClass(hit) : 0;   // never by accident on a control
        return hit && w.rootOf(hit) == root && cls != 3 && cls != 4 && cls != 5;
    };
    int midX = (g.left + g.right) / 2;
    if (mine(midX, g.top - 4)) {
        clickAt(midX, g.top - 4);
        return;
    }
    for (int y = g.top - 1; y > g.bottom; y -= 2)
        for (int x = g.left + 1; x < g.right; x += 2)
            if (mine(x, y)) {
                clickAt(x, y);
                return;
            }
}

void SimulatedXPlane::clickAt(int x, int y) {
    mouseDown(x, y);
    mouseUp(x, y);
}
// X-Plane's own windows lie above the widget windows here, so they are asked first.
bool SimulatedXPlane::mouseDown(int x, int y) {
    return currentWindows().mouseDown(Surface{}, x, y) || currentWidgets().mouseDown(x, y);
}
void SimulatedXPlane::dragTo(int x, int y) {
    currentWindows().mouseDrag(x, y);
    currentWidgets().mouseDrag(x, y);
}
void SimulatedXPlane::mouseUp(int x, int y) {
    currentWindows().mouseUp(x, y);
    currentWidgets().mouseUp(x, y);
}
bool SimulatedXPlane::drag(int fromX, int fromY, int toX, int toY, int steps) {
    const bool inWindow = mouseDown(fromX, fromY);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        dragTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    mouseUp(toX, toY);
    return inWindow;
}
bool SimulatedXPlane::mouseWheel(int x, int y, int clicks) {
    return currentWindows().mouseWheel(Surface{}, x, y, clicks) || currentWidgets().mouseWheel(x, y, clicks);
}
void SimulatedXPlane::typeText(const std::string &text) { currentWidgets().typeText(text); }
void SimulatedXPlane::pressKey(char key, int virtualKey) { currentWidgets().pressKey(key, virtualKey); }
void SimulatedXPlane::holdKey(char key, int virtualKey) { currentWidgets().sendKey(key, virtualKey, xplm_DownFlag); }

void *SimulatedXPlane::findWidget(const std::string &descriptor, bool visibleOnly) const {
    return currentWidgets().findByDescriptor(descriptor, visibleOnly);
}

void *SimulatedXPlane::focusedWidget() const { return currentWidgets().focused(); }

void *SimulatedXPlane::widgetAt(int x, int y) const {
    const WidgetSystem &w = currentWidgets();
    // X-Plane's modern windows, a native root's among them, lie above the legacy widget windows.
    if (const XplmWindow *window = currentWindows().find(currentWindows().windowAt(Surface{}, x, y))) {
        if (WidgetId root = w.rootOfWindow(window->id)) {
            int wx = 0, wy = 0;
            currentWindows().fromSurface(*window, x, y, &wx, &wy);
            return w.locate(root, wx, wy, true, true);
        }
    }
    std::vector<WidgetId> roots = w.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (!w.onScreen(*it)) continue;
        WidgetGeometry g = w.geometry(*it);
        if (x < g.left || x > g.right || y < g.bottom || y > g.top) continue;
        return w.locate(*it, x, y, true, true);
    }
    return nullptr;
}

std::string SimulatedXPlane::descriptorOf(void *widget) const {
    return widget ? currentWidgets().descriptor(widget) : std::string();
}

void SimulatedXPlane::geometryOf(void *widget, int *left, int *top, int *right, int *bottom) const {
    WidgetGeometry g = currentWidgets().geometry(widget);
    if (left) *left = g.left;
    if (top) *top = g.top;
    if (right) *right = g.right;
    if (bottom) *bottom = g.bottom;
}

bool SimulatedXPlane::isWidgetVisible(void *widget) const { return widget && currentWidgets().onScreen(widget); }

std::intptr_t SimulatedXPlane::propertyOf(void *widget, int property) const {
    return currentWidgets().property(widget, property);
}

std::vector<void *> SimulatedXPlane::rootWidgets() const { return currentWidgets().roots(); }

void SimulatedXPlane::drawFrame() { currentWidgets().drawFrame(); }

const DisplayList &SimulatedXPlane::frame() const { return currentWidgets().displayList(); }

bool SimulatedXPlane::screenshot(const std::filesystem::path &png) const {
    currentWidgets().drawFrame();
    return currentWidgets().screenshot(png);
}

std::vector<std::uint8_t> SimulatedXPlane::screenPixels(int *width, int *height) const {
    std::vector<std::uint8_t> rgb;
    *width = *height = 0;
#if defined(ZR_HOST_RENDERER)
    WidgetSystem &w = currentWidgets();
    w.drawFrame();
    Image image = renderImage(w.displayList(), w.screenWidth(), w.screenHeight(), currentWindows().views());
    *width = image.width;
    *height = image.height;
    for (const Pixel &p : image.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
#endif
    return rgb;
}

}  // namespace xphost
