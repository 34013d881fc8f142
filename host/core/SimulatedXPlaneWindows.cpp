// The windows and VR half of the control API: the headset on and off, and what the windows are.
#include "xphost/SimulatedXPlane.h"

#include "core/Session.h"
#include "widgets/WidgetSystem.h"
#include "windows/WindowSystem.h"
#include "xpsdk/XplmCore.h"

namespace xphost {

namespace {

void setVRDataref(DatarefStore &refs, bool on) {
    if (Dataref *vr = refs.find("sim/graphics/VR/enabled")) vr->number = on ? 1 : 0;
}

// A window shown in the headset or popped out: one with a view of its own to point into.
bool hasOwnView(void *window) {
    const XplmWindow *w = currentWindows().find(window);
    return w && currentWindows().shown(*w) && currentWindows().surfaceOf(*w).window;
}

}  // namespace

// The messages come just before the change, as X-Plane sends them.
void SimulatedXPlane::startVR() {
    if (inVR()) return;
    sendMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_ENTERED_VR, 0);
    currentWindows().setVR(true);
    setVRDataref(impl_->state.datarefs, true);
}

void SimulatedXPlane::endVR() {
    if (!inVR()) return;
    sendMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_EXITING_VR, 0);
    currentWindows().setVR(false);
    setVRDataref(impl_->state.datarefs, false);
}

bool SimulatedXPlane::inVR() const { return currentWindows().vr(); }

std::vector<void *> SimulatedXPlane::windows() const { return currentWindows().all(); }

SimulatedXPlane::WindowInfo SimulatedXPlane::windowInfo(void *window) const {
    WindowInfo info;
    const XplmWindow *w = currentWindows().find(window);
    if (!w) return info;
    info.modern = w->modern;
    info.visible = w->visible;
    info.shown = currentWindows().shown(*w);
    info.layer = w->layer;
    info.decoration = w->decoration;
    info.mode = w->mode;
    info.left = w->box.left;
    info.top = w->box.top;
    info.right = w->box.right;
    info.bottom = w->box.bottom;
    return info;
}

bool SimulatedXPlane::clickInView(void *window, int x, int y) {
    if (!hasOwnView(window)) return false;
    const bool took = currentWindows().mouseDown(Surface{window}, x, y);
    currentWindows().mouseUp(x, y);
    return took;
}

bool SimulatedXPlane::wheelInView(void *window, int x, int y, int clicks) {
    if (!hasOwnView(window)) return false;
    return currentWindows().mouseWheel(Surface{window}, x, y, clicks);
}

// X-Plane's own windows lie above the widget windows here, as for the left button; the
// widget library's windows take no right click.
bool SimulatedXPlane::rightClickAt(int x, int y) { return currentWindows().rightClick(Surface{}, x, y); }

bool SimulatedXPlane::rightClickInView(void *window, int x, int y) {
    return hasOwnView(window) && currentWindows().rightClick(Surface{window}, x, y);
}

int SimulatedXPlane::cursorAt(int x, int y) {
    const int status = currentWindows().cursorAt(Surface{}, x, y);
    return status != xplm_CursorDefault ? status : currentWidgets().cursorAt(x, y);
}

int SimulatedXPlane::cursorInView(void *window, int x, int y) {
    return hasOwnView(window) ? currentWindows().cursorAt(Surface{window}, x, y) : xplm_CursorDefault;
}

void *SimulatedXPlane::keyboardWindow() const { return currentWindows().focus(); }

}  // namespace xphost
