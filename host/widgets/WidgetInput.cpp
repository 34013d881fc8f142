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
        if (shown(*it) && inside((*it)->box, x, y)) return (*it)->id;
    return nullptr;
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
    WidgetId root = rootAt(x, y);
    if (!root) return false;
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    // Offered Direct to the deepest widget hit, then to each parent, until one takes it.
    for (Widget *w = find(locate(root, x, y, true, true)); w; w = w->parent) {
        if (send(w->id, xpMsg_MouseDown, xpMode_Direct, reinterpret_cast<std::intptr_t>(&state), 0)) {
            if (!w->dead) mouseOwner_ = w;
            break;
        }
    }
    return true;
}

bool WidgetSystem::mouseWheel(int x, int y, int clicks, int axis) {
    Delivery delivery(*this);
    screenState().mouseX = x;
    screenState().mouseY = y;
    WidgetId root = rootAt(x, y);
    XPMouseState_t state{};
    state.x = x;
    state.y = y;
    state.button = axis;
    state.delta = clicks;
    for (Widget *w = find(locate(root, x, y, true, true)); w; w = w->parent)
        if (send(w->id, xpMsg_MouseWheel, xpMode_Direct, reinterpret_cast<std::intptr_t>(&state), 0)) return true;
    return false;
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
    return click(w->box.left + (w->box.right - w->box.left) / 2, w->box.bottom + (w->box.top - w->box.bottom) / 2);
}

bool WidgetSystem::sendKey(char key, int virtualKey, int flags) {
    if (!focus_ || !ownerEnabled(focus_->owner)) return false;   // X-Plane has the keyboard
    Delivery delivery(*this);
    XPKeyState_t state{key, flags, static_cast<char>(virtualKey)};
    return send(focus_->id, xpMsg_KeyPress, xpMode_UpChain, reinterpret_cast<std::intptr_t>(&state), 0) != 0;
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
