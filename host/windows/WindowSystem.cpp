#include "windows/WindowSystem.h"

#include <algorithm>

#include "drawing/Graphics.h"
#include "state/PluginOwners.h"

namespace xphost {

WindowSystem &currentWindows() {
    static WindowSystem system;
    return system;
}

void *WindowSystem::create(const XplmWindow &window) {
    auto record = std::make_unique<XplmWindow>(window);
    XplmWindow *w = record.get();
    w->id = reinterpret_cast<void *>(nextId_);
    nextId_ += kIdStep;
    w->owner = runningPlugin_ ? *runningPlugin_ : 0;
    w->mode = xplm_WindowPositionFree;
    live_[w->id] = std::move(record);
    order_.push_back(w);   // windows are brought to the front when created
    return w->id;
}

void WindowSystem::destroy(void *id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    XplmWindow *w = it->second.get();
    w->dead = true;
    if (held_ == w) held_ = nullptr;
    if (focus_ == w) focus_ = nullptr;   // no callback runs once it is destroyed
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    // Kept until the reset: a callback may destroy its own window while the frame walks them.
    dead_.push_back(std::move(it->second));
    live_.erase(it);
}

XplmWindow *WindowSystem::find(void *id) const {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second.get();
}

bool WindowSystem::wasDestroyed(void *id) const {
    auto n = reinterpret_cast<std::uintptr_t>(id);
    return !find(id) && n >= kFirstId && n < nextId_ && (n - kFirstId) % kIdStep == 0;
}

void WindowSystem::bringToFront(void *id) {
    XplmWindow *w = find(id);
    if (!w) return;
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    order_.push_back(w);
}

bool WindowSystem::inFront(void *id) const {
    XplmWindow *w = find(id);
    if (!w) return false;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->layer == w->layer) return *it == w;
    return false;
}

WindowBox WindowSystem::desktop() const {
    const ScreenState &s = screenState();
    return {s.desktopLeft, s.desktopBottom + s.height, s.desktopLeft + s.width, s.desktopBottom};
}

namespace {

WindowBox sized(int left, int bottom, int width, int height) { return {left, bottom + height, left + width, bottom}; }

bool ownSurface(int mode) { return mode == xplm_WindowVR || mode == xplm_WindowPopOut; }

}  // namespace

// Which monitor or where the OS puts a window is the simulator's business (the SDK promises
// nothing): a window leaving the headset or its OS window comes back at the centre of the
// screen, so a plug-in that wants it where it was must put it there itself.
void WindowSystem::setMode(void *id, int mode, int monitor) {
    (void)monitor;   // one monitor here: every index means the main one
    XplmWindow *w = find(id);
    if (!w || !w->modern || mode < xplm_WindowPositionFree || mode > xplm_WindowVR) return;
    const WindowBox d = desktop();
    const int width = w->box.width(), height = w->box.height();
    const bool wasOwn = ownSurface(w->mode);
    switch (mode) {
    case xplm_WindowVR: w->box = sized(0, 0, width, height); break;
    case xplm_WindowPopOut:
        if (w->mode != xplm_WindowPopOut) {
            // Each OS window opens a little below and right of the last one.
            const int step = 40 * (poppedOut_++ % 8);
            w->osBox = sized(80 + step, d.height() - 120 - step - height, width, height);
        }
        w->box = sized(0, 0, width, height);
        break;
    case xplm_WindowFullScreenOnMonitor:
    case xplm_WindowFullScreenOnAllMonitors: w->box = d; break;
    case xplm_WindowCenterOnMonitor:
        w->box = sized(d.left + (d.width() - width) / 2, d.bottom + (d.height() - height) / 2, width, height);
        break;
    default:
        if (wasOwn)
            w->box = sized(d.left + (d.width() - width) / 2, d.bottom + (d.height() - height) / 2, width, height);
        break;
    }
    w->mode = mode;
}

void WindowSystem::setBox(void *id, const WindowBox &box) {
    XplmWindow *w = find(id);
    if (w && !ownSurface(w->mode)) w->box = box;
}

void WindowSystem::setOsBox(void *id, const WindowBox &box) {
    XplmWindow *w = find(id);
    if (!w || w->mode != xplm_WindowPopOut || box.width() <= 0 || box.height() <= 0) return;
    w->osBox = box;
    w->box = sized(0, 0, box.width(), box.height());
}

void WindowSystem::setVRSize(void *id, int width, int height) {
    XplmWindow *w = find(id);
    if (!w || w->mode != xplm_WindowVR || width <= 0 || height <= 0) return;
    w->box = sized(0, 0, width, height);
}

Surface WindowSystem::surfaceOf(const XplmWindow &w) const {
    return ownSurface(w.mode) ? Surface{w.id} : Surface{};
}

void WindowSystem::toSurface(const XplmWindow &w, int x, int y, int *px, int *py) const {
    const bool boxels = w.modern && !ownSurface(w.mode);
    *px = boxels ? x - screenState().desktopLeft : x;
    *py = boxels ? y - screenState().desktopBottom : y;
}

void WindowSystem::fromSurface(const XplmWindow &w, int px, int py, int *x, int *y) const {
    const bool boxels = w.modern && !ownSurface(w.mode);
    *x = boxels ? px + screenState().desktopLeft : px;
    *y = boxels ? py + screenState().desktopBottom : py;
}

// In VR the main window shows the headset's view, so only windows in VR mode are seen (there)
// and the OS windows of popped-out ones; a window left in VR mode once VR ends is seen nowhere
// (X-Plane does not say; the plug-in is expected to move it back).
bool WindowSystem::shown(const XplmWindow &w) const {
    if (!w.visible || w.dead) return false;
    if (!disabledOwners_.enabled(w.owner)) return false;
    if (w.mode == xplm_WindowVR) return vr_;
    if (w.mode == xplm_WindowPopOut) return true;
    return !vr_;
}

void WindowSystem::setVR(bool on) {
    vr_ = on;
    held_ = nullptr;   // the pointer changes hands with the view
}

std::vector<XplmWindow *> WindowSystem::drawOrder() const {
    std::vector<XplmWindow *> out;
    for (XplmWindow *w : order_)
        if (shown(*w)) out.push_back(w);
    // Legacy windows sit in the flight overlay, under every modern layer.
    std::stable_sort(out.begin(), out.end(), [](const XplmWindow *a, const XplmWindow *b) {
        return (a->modern ? a->layer + 1 : 0) < (b->modern ? b->layer + 1 : 0);
    });
    return out;
}

void WindowSystem::drawFrame() {
    for (XplmWindow *w : drawOrder()) {
        if (w->dead || !shown(*w)) continue;   // an earlier callback closed it
        int px = 0, py = 0;
        toSurface(*w, 0, 0, &px, &py);
        const bool own = ownSurface(w->mode);
        DrawingInto into(surfaceOf(*w).window, -px, -py, own ? w->box.width() : 0, own ? w->box.height() : 0);
        if (w->content) {
            w->content->draw(w->id);
        } else if (w->draw) {
            RunningAs running(runningPlugin_, w->owner);
            w->draw(w->id, w->refcon);
        }
    }
}

std::vector<View> WindowSystem::views() const {
    std::vector<View> out;
    for (const XplmWindow *w : drawOrder())
        if (ownSurface(w->mode)) out.push_back({w->id, w->box.width(), w->box.height(), w->mode == xplm_WindowVR});
    return out;
}

void *WindowSystem::windowAt(Surface surface, int x, int y) const {
    const std::vector<XplmWindow *> order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const XplmWindow &w = **it;
        if (!(surfaceOf(w) == surface)) continue;
        // A modern window without decoration lets clicks through to what lies below it.
        if (w.modern && w.decoration == xplm_WindowDecorationNone && !w.content) continue;
        int wx = 0, wy = 0;
        fromSurface(w, x, y, &wx, &wy);
        if (w.box.contains(wx, wy)) return w.id;
    }
    return nullptr;
}

bool WindowSystem::deliverMouse(XplmWindow *w, int x, int y, int status) {
    if (w->content) return w->content->mouse(w->id, x, y, status);
    if (!w->click) return false;   // a NULL handler takes nothing
    RunningAs running(runningPlugin_, w->owner);
    return w->click(w->id, x, y, status, w->refcon) != 0;
}

bool WindowSystem::mouseDown(Surface surface, int x, int y) {
    held_ = nullptr;
    heldX_ = x;
    heldY_ = y;
    XplmWindow *w = find(windowAt(surface, x, y));
    if (!w) return false;
    // X-Plane raises the window a click lands on, then hands it the press.
    bringToFront(w->id);
    int wx = 0, wy = 0;
    fromSurface(*w, x, y, &wx, &wy);
    if (!deliverMouse(w, wx, wy, xplm_MouseDown)) return w->content != nullptr;
    if (!w->dead) held_ = w;
    return true;
}

void WindowSystem::mouseDrag(int x, int y) {
    heldX_ = x;
    heldY_ = y;
    dragHeld();
}

void WindowSystem::dragHeld() {
    if (!held_) return;
    int wx = 0, wy = 0;
    fromSurface(*held_, heldX_, heldY_, &wx, &wy);
    deliverMouse(held_, wx, wy, xplm_MouseDrag);
}

void WindowSystem::mouseUp(int x, int y) {
    XplmWindow *w = held_;
    held_ = nullptr;
    if (!w) return;
    int wx = 0, wy = 0;
    fromSurface(*w, x, y, &wx, &wy);
    deliverMouse(w, wx, wy, xplm_MouseUp);
}

bool WindowSystem::mouseWheel(Surface surface, int x, int y, int clicks, int axis) {
    XplmWindow *w = find(windowAt(surface, x, y));
    if (!w) return false;
    int wx = 0, wy = 0;
    fromSurface(*w, x, y, &wx, &wy);
    if (w->content) return w->content->wheel(w->id, wx, wy, axis, clicks);
    if (!w->wheel) return false;
    RunningAs running(runningPlugin_, w->owner);
    return w->wheel(w->id, wx, wy, axis, clicks, w->refcon) != 0;
}

bool WindowSystem::rightClick(Surface surface, int x, int y) {
    XplmWindow *w = find(windowAt(surface, x, y));
    if (!w || !w->rightClick) return false;   // a NULL handler (and a legacy window has none) takes nothing
    bringToFront(w->id);
    int wx = 0, wy = 0;
    fromSurface(*w, x, y, &wx, &wy);
    RunningAs running(runningPlugin_, w->owner);
    const bool took = w->rightClick(w->id, wx, wy, xplm_MouseDown, w->refcon) != 0;
    if (took && !w->dead) w->rightClick(w->id, wx, wy, xplm_MouseUp, w->refcon);
    return took;
}

int WindowSystem::cursorAt(Surface surface, int x, int y) {
    const std::vector<XplmWindow *> order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        XplmWindow *w = *it;
        if (!(surfaceOf(*w) == surface) || w->dead) continue;
        if (w->modern && w->decoration == xplm_WindowDecorationNone && !w->content) continue;
        int wx = 0, wy = 0;
        fromSurface(*w, x, y, &wx, &wy);
        if (!w->box.contains(wx, wy)) continue;
        int status = xplm_CursorDefault;
        if (w->content) {
            status = w->content->cursor(w->id, wx, wy);
        } else if (w->cursor) {
            RunningAs running(runningPlugin_, w->owner);
            status = w->cursor(w->id, wx, wy, w->refcon);
        }
        if (status != xplm_CursorDefault) return status;   // the default defers to what lies below
    }
    return xplm_CursorDefault;
}

// The new holder has the keyboard before the old one hears of it, so a callback that asks who
// has it hears the truth.
void WindowSystem::tellLostFocus(XplmWindow *old, WindowContent *legacy, void *taker) {
    if (legacy) legacy->loseFocus(nullptr);
    if (!old || old->dead) return;
    if (old->content) {
        old->content->loseFocus(old->id);
    } else if (old->key) {
        RunningAs running(runningPlugin_, old->owner);
        old->key(taker, 0, 0, 0, old->refcon, 1);
    }
}

void WindowSystem::takeFocus(void *id) {
    XplmWindow *w = find(id);
    XplmWindow *old = focus_ == w ? nullptr : focus_;
    WindowContent *legacy = legacyFocus_;
    if (!old && !legacy && focus_ == w) return;   // it has the keyboard already
    focus_ = w;
    legacyFocus_ = nullptr;
    tellLostFocus(old, legacy, id);
}

void WindowSystem::takeFocusForLegacyWidgets(WindowContent *library) {
    if (legacyFocus_ == library) return;
    XplmWindow *old = focus_;
    focus_ = nullptr;
    legacyFocus_ = library;
    tellLostFocus(old, nullptr, nullptr);
}

bool WindowSystem::key(char key, int flags, char virtualKey) {
    XplmWindow *w = focus_;
    if (!w || w->dead || !disabledOwners_.enabled(w->owner)) return false;
    if (w->content) return w->content->key(w->id, key, flags, virtualKey);
    if (!w->key) return false;
    RunningAs running(runningPlugin_, w->owner);
    w->key(w->id, key, flags, virtualKey, w->refcon, 0);
    return true;
}

void WindowSystem::setOwnerEnabled(int owner, bool enabled) { disabledOwners_.set(owner, enabled); }

std::vector<void *> WindowSystem::all() const {
    std::vector<void *> ids;
    for (const XplmWindow *w : order_) ids.push_back(w->id);
    return ids;
}

void WindowSystem::reset() {
    live_.clear();
    dead_.clear();
    order_.clear();
    held_ = nullptr;
    focus_ = nullptr;
    legacyFocus_ = nullptr;
    vr_ = false;
    poppedOut_ = 0;
    disabledOwners_.clear();
}

}  // namespace xphost
