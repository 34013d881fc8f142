// The widget system's screen: what each widget exposes inside its parents, and the frame that
// paints every shown window back to front into the display list.
#include <algorithm>

#include "drawing/Graphics.h"
#include "renderer/Renderer.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSystem.h"
#include "windows/WindowSystem.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

namespace {

ScreenRect intersect(const ScreenRect &a, const ScreenRect &b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
            std::min(a.top, b.top)};
}

bool empty(const ScreenRect &r) { return r.right <= r.left || r.top <= r.bottom; }

}  // namespace

void WidgetSystem::refreshExposed(Widget *w, const ScreenRect *parentExposed) {
    const ScreenRect box = toScreen(w->box);
    const ScreenRect exposed = parentExposed ? intersect(box, *parentExposed) : box;
    if (!w->exposedKnown || exposed != w->exposed) {
        send(w->id, xpMsg_ExposedChanged, xpMode_Direct, 0, 0);   // before the new box is stored
        if (w->dead) return;
        w->exposed = exposed;
        w->exposedKnown = true;
    }
    const std::vector<Widget *> children = w->children;
    for (Widget *child : children)
        if (!child->dead && child->parent == w) refreshExposed(child, &w->exposed);
}

WidgetGeometry WidgetSystem::exposedGeometry(WidgetId id) {
    Widget *w = find(id);
    if (!w) return {};
    Widget *root = find(rootOf(id));
    if (!root) return w->box;
    Delivery delivery(*this);
    refreshExposed(root, nullptr);
    if (w->dead) return {};
    return {w->exposed.left, w->exposed.top, w->exposed.right, w->exposed.bottom};
}

void WidgetSystem::setScreenSize(int width, int height) {
    screenState().width = width;
    screenState().height = height;
}

int WidgetSystem::screenWidth() const { return screenState().width; }
int WidgetSystem::screenHeight() const { return screenState().height; }

const DisplayList &WidgetSystem::displayList() const { return currentDisplayList(); }

namespace {

// Marks what is drawn meanwhile as the widget's own, for tests that ask what one widget drew.
class DrawingScope {
public:
    explicit DrawingScope(WidgetId widget) : saved_(drawingWidget()) { setDrawingWidget(widget); }
    ~DrawingScope() { setDrawingWidget(saved_); }
    DrawingScope(const DrawingScope &) = delete;
    DrawingScope &operator=(const DrawingScope &) = delete;

private:
    void *saved_;
};

}  // namespace

void WidgetSystem::paint(Widget *w) {
    if (!w->visible || empty(w->exposed)) return;
    {
        DrawingScope scope(w->id);
        if (send(w->id, xpMsg_Paint, xpMode_Direct, 0, 0) || w->dead) return;   // it drew its children too
        const bool clip = property(w->id, xpProperty_Clip) != 0;
        // The exposed box as glScissor would take it: from left/bottom, right - left wide.
        const ScreenRect scissor{w->exposed.left, w->exposed.bottom, w->exposed.right - 1, w->exposed.top - 1};
        if (clip) setScissor(true, scissor);
        send(w->id, xpMsg_Draw, xpMode_Direct, 0, 0);
        if (clip) setScissor(false, scissor);
    }
    const std::vector<Widget *> children = w->children;
    for (Widget *child : children)
        if (!child->dead && child->parent == w) paint(child);
}

void WidgetSystem::drawFrame(bool clear) {
    Delivery delivery(*this);
    if (mouseHeld_) deliverMouse(xpMsg_MouseDrag, screenState().mouseX, screenState().mouseY);
    if (clear) currentDisplayList().clear();
    publishViewTransform();   // the screen's size may have changed since the last frame
    const std::vector<Widget *> roots = roots_;
    for (Widget *root : roots) {
        if (root->dead || root->window || !shown(root)) continue;   // a window draws its own
        refreshExposed(root, nullptr);
        if (!root->dead) paint(root);
    }
    // X-Plane's own windows: a held button drags there too.
    currentWindows().dragHeld();
    currentWindows().drawFrame();
}

// Called by the root's window as it is drawn: the library's draw callback.
void WidgetSystem::drawWindow(void *window) {
    Delivery delivery(*this);
    Widget *root = find(rootOfWindow(window));
    if (!root) return;
    syncFromWindow(root);
    if (!root->dead) refreshExposed(root, nullptr);
    if (!root->dead) paint(root);
}

bool WidgetSystem::screenshot(const std::filesystem::path &png) const {
    return renderScreenshot(currentDisplayList(), screenState().width, screenState().height, currentWindows().views(),
                            png);
}

}  // namespace xphost
