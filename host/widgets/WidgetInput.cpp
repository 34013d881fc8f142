// The widget system's input, routed as X-Plane routes it: a press to the deepest shown widget
// under the pointer and up its parents, drags and the release to the widget that took the
// press, wheel clicks up from the widget under the pointer, keys to the focused widget.
#include <string>

#include "drawing/Graphics.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSystem.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

WidgetId WidgetSystem::rootAt(int x, int y) const {
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (!(*it)->window && shown(*it) && inside((*it)->box, x, y)) return (*it)->id;
    return nullptr;
}

// Offered Direct to the deepest widget hit, then to each parent, until one takes it.
Widget *WidgetSystem::offerPress(Widget *root, int x, int y) {
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    for (Widget *w = root ? find(locate(root->id, x, y, true, true)) : nullptr; w; w = w->parent)
        if (send(w->id, xpMsg_MouseDown, xpMode_Direct, reinterpret_cast<std::intptr_t>(&state), 0))
            return w->dead ? nullptr : w;
    return nullptr;
}

bool WidgetSystem::offerWheel(Widget *root, int x, int y, int clicks, int axis) {
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    state.button = axis;
    state.delta = clicks;
    for (Widget *w = root ? find(locate(root->id, x, y, true, true)) : nullptr; w; w = w->parent)
        if (send(w->id, xpMsg_MouseWheel, xpMode_Direct, reinterpret_cast<std::intptr_t>(&state), 0)) return true;
    return false;
}

int WidgetSystem::offerCursor(Widget *root, int x, int y) {
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    for (Widget *w = root ? find(locate(root->id, x, y, true, true)) : nullptr; w; w = w->parent) {
        XPLMCursorStatus status = xplm_CursorDefault;   // as the library pre-sets it
        if (send(w->id, xpMsg_CursorAdjust, xpMode_Direct, reinterpret_cast<std::intptr_t>(&state),
                 reinterpret_cast<std::intptr_t>(&status)))
            return status;
    }
    return xplm_CursorDefault;
}

int WidgetSystem::cursorAt(int x, int y) {
    Delivery delivery(*this);
    return offerCursor(find(rootAt(x, y)), x, y);
}

void WidgetSystem::deliverMouse(int message, int x, int y) {
    screenState().mouseX = x;
    screenState().mouseY = y;
    if (!mouseOwner_) return;
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    send(mouseOwner_->id, message, xpMode_Direct, reinterpret_cast<std::intptr_t>(&state), 0);
}

bool WidgetSystem::mouseDown(int x, int y) {
    Delivery delivery(*this);
    screenState().mouseX = x;
    screenState().mouseY = y;
    mouseHeld_ = true;
    mouseOwner_ = nullptr;
    Widget *root = find(rootAt(x, y));
    if (!root) return false;
    mouseOwner_ = offerPress(root, x, y);
    return true;
}

bool WidgetSystem::mouseWheel(int x, int y, int clicks, int axis) {
    Delivery delivery(*this);
    screenState().mouseX = x;
    screenState().mouseY = y;
    return offerWheel(find(rootAt(x, y)), x, y, clicks, axis);
}

// The library's handler takes every press in its window, even one no widget wanted; the root
// follows its window first, since the window may have moved since the last frame.
bool WidgetSystem::windowMouse(void *window, int x, int y, int status) {
    Delivery delivery(*this);
    Widget *root = find(rootOfWindow(window));
    if (!root) return true;
    if (status == xplm_MouseDown) {
        syncFromWindow(root);
        windowMouseOwner_ = root->dead ? nullptr : offerPress(root, x, y);
        return true;
    }
    Widget *owner = windowMouseOwner_;
    if (status == xplm_MouseUp) windowMouseOwner_ = nullptr;
    if (!owner) return true;
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    send(owner->id, status == xplm_MouseDrag ? xpMsg_MouseDrag : xpMsg_MouseUp, xpMode_Direct,
         reinterpret_cast<std::intptr_t>(&state), 0);
    return true;
}

bool WidgetSystem::windowWheel(void *window, int x, int y, int axis, int clicks) {
    Delivery delivery(*this);
    Widget *root = find(rootOfWindow(window));
    if (!root) return false;
    syncFromWindow(root);
    return !root->dead && offerWheel(root, x, y, clicks, axis);
}

int WidgetSystem::windowCursor(void *window, int x, int y) {
    Delivery delivery(*this);
    Widget *root = find(rootOfWindow(window));
    if (!root) return xplm_CursorDefault;
    syncFromWindow(root);
    return root->dead ? xplm_CursorDefault : offerCursor(root, x, y);
}

void *WidgetSystem::windowOfFocus() const {
    const Widget *root = focus_ ? find(rootOf(focus_->id)) : nullptr;
    return root ? root->window : nullptr;
}

bool WidgetSystem::windowKey(void *window, char key, int flags, char virtualKey) {
    if (!focus_ || windowOfFocus() != window) return false;
    return sendKeyTo(focus_, key, virtualKey, flags);
}

// Another window (or X-Plane) took the keyboard from the focused widget's window.
void WidgetSystem::windowLostFocus(void *window) {
    if (!focus_ || windowOfFocus() != window) return;
    Delivery delivery(*this);
    Widget *lost = focus_;
    focus_ = nullptr;
    send(lost->id, xpMsg_KeyLoseFocus, xpMode_Direct, 1, 0);
}

void WidgetSystem::mouseDrag(int x, int y) {
    Delivery delivery(*this);
    if (mouseHeld_) deliverMouse(xpMsg_MouseDrag, x, y);
}

void WidgetSystem::mouseUp(int x, int y) {
    Delivery delivery(*this);
    if (mouseHeld_) deliverMouse(xpMsg_MouseUp, x, y);
    mouseHeld_ = false;
    mouseOwner_ = nullptr;
}

bool WidgetSystem::click(int x, int y) {
    const bool inWindow = mouseDown(x, y);
    mouseUp(x, y);
    return inWindow;
}

bool WidgetSystem::clickWidget(WidgetId id) {
    Widget *w = find(id);
    if (!w || !onScreen(id)) return false;
    const int x = w->box.left + (w->box.right - w->box.left) / 2, y = w->box.bottom + (w->box.top - w->box.bottom) / 2;
    const XplmWindow *window = currentWindows().find(find(rootOf(id))->window);
    if (!window) return click(x, y);
    // On the surface the window is seen on: the screen, the headset or its OS window.
    int px = 0, py = 0;
    currentWindows().toSurface(*window, x, y, &px, &py);
    const bool took = currentWindows().mouseDown(currentWindows().surfaceOf(*window), px, py);
    currentWindows().mouseUp(px, py);
    return took;
}

bool WidgetSystem::sendKey(char key, int virtualKey, int flags) {
    WindowSystem &windows = currentWindows();
    if (windows.focus()) return windows.key(key, flags, static_cast<char>(virtualKey));
    if (!windows.legacyWidgetsHaveFocus() || !focus_) return false;   // X-Plane has the keyboard
    return sendKeyTo(focus_, key, virtualKey, flags);
}

bool WidgetSystem::sendKeyTo(Widget *focused, char key, int virtualKey, int flags) {
    if (!ownerEnabled(focused->owner)) return false;
    Delivery delivery(*this);
    XPKeyState_t state{key, flags, static_cast<char>(virtualKey)};
    return send(focused->id, xpMsg_KeyPress, xpMode_UpChain, reinterpret_cast<std::intptr_t>(&state), 0) != 0;
}

void WidgetSystem::pressKey(char key, int virtualKey, int flags) {
    sendKey(key, virtualKey, flags | xplm_DownFlag);
    sendKey(key, virtualKey, flags | xplm_UpFlag);
}

namespace {

// Virtual keys for typed characters. Letters, digits and space are X-Plane's documented codes;
// punctuation uses the XPLM_VK_* values of XPLMDefs as remembered, shift-less (assumed).
int virtualKeyFor(char c) {
    if (c >= 'a' && c <= 'z') return 0x41 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 0x41 + (c - 'A');
    if (c >= '0' && c <= '9') return 0x30 + (c - '0');
    switch (c) {
    case ' ': return 0x20;
    case '=': return 0xB0;
    case '-': case '_': return 0xB1;
    case ';': case ':': return 0xB5;
    case ',': return 0xB7;
    case '/': return 0xB8;
    case '.': return 0xB9;
    default: return 0;
    }
}

}  // namespace

void WidgetSystem::typeText(const std::string &text) {
    for (char c : text) {
        const bool shifted = (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        pressKey(c, virtualKeyFor(c), shifted ? xplm_ShiftFlag : 0);
    }
}

}  // namespace xphost
