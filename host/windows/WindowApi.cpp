// XPLMDisplay's windows, the features of XPLMPlugin and XPLMFindSymbol. A null, unknown or
// destroyed window is a fault (nothing promises X-Plane survives it) and the call does nothing.
#include <cstring>
#include <string>

#include "drawing/Graphics.h"
#include "platform/Platform.h"
#include "state/HostState.h"
#include "windows/WindowSystem.h"
#include "xphost/Faults.h"
#include "xpsdk/XpWidgetLibrary.h"

using xphost::currentWindows;
using xphost::WindowBox;
using xphost::XplmWindow;

namespace {

XplmWindow *live(const char *call, XPLMWindowID id) {
    if (XplmWindow *w = currentWindows().find(id)) return w;
    const char *what = !id ? "a null window" : currentWindows().wasDestroyed(id) ? "a destroyed window" : "an unknown window";
    xphost::reportFault(std::string(call) + " with " + what);
    return nullptr;
}

void writeBox(const WindowBox &box, int *outLeft, int *outTop, int *outRight, int *outBottom) {
    if (outLeft) *outLeft = box.left;
    if (outTop) *outTop = box.top;
    if (outRight) *outRight = box.right;
    if (outBottom) *outBottom = box.bottom;
}

// The struct sizes an XPLM build knows: up to refcon (XPLM200, a legacy window), and with the
// XPLM301 decoration and the XPLM300 layer and right click (a modern one).
constexpr int kLegacyStructSize = 72;
constexpr int kModernStructSize = 88;
static_assert(sizeof(XPLMCreateWindow_t) == kModernStructSize, "the XPLM301 layout");

struct Feature {
    const char *name;
    int revision;   // the XPLM revision that has it
};
// The features this simulator implements; X-Plane has more, which a plug-in must ask about.
constexpr Feature kFeatures[] = {{"XPLM_USE_NATIVE_WIDGET_WINDOWS", 302}};

bool hasFeature(const char *name) {
    if (!name) return false;
    for (const Feature &f : kFeatures)
        if (std::strcmp(f.name, name) == 0) return xphost::current().options.xplmVersion >= f.revision;
    return false;
}

struct NewerCall {
    const char *name;
    int revision;
};
// The calls of this API newer than the 2.1 libraries: an older X-Plane has none of them.
constexpr NewerCall kNewerCalls[] = {
    {"XPLMGetScreenBoundsGlobal", 300},  {"XPLMSetWindowPositioningMode", 300}, {"XPLMWindowIsPoppedOut", 300},
    {"XPLMGetWindowGeometryOS", 300},    {"XPLMSetWindowGeometryOS", 300},      {"XPLMWindowIsInVR", 301},
    {"XPLMGetWindowGeometryVR", 301},    {"XPLMSetWindowGeometryVR", 301},
};

}  // namespace

extern "C" {

XPLM_API int XPLMHasFeature(const char *inFeature) { return hasFeature(inFeature) ? 1 : 0; }

XPLM_API int XPLMIsFeatureEnabled(const char *inFeature) {
    auto &s = xphost::current();
    if (!hasFeature(inFeature)) {
        xphost::reportFault(std::string("XPLMIsFeatureEnabled with a feature this X-Plane lacks: ") +
                            (inFeature ? inFeature : "(null)"));
        return 0;
    }
    return xphost::featureEnabled(s, s.currentPlugin, inFeature) ? 1 : 0;
}

XPLM_API void XPLMEnableFeature(const char *inFeature, int inEnable) {
    auto &s = xphost::current();
    if (!hasFeature(inFeature)) {
        s.debug += "Illegal feature name passed to XPLMEnableFeature\n";   // X-Plane logs it so
        xphost::reportFault(std::string("XPLMEnableFeature with a feature this X-Plane lacks: ") +
                            (inFeature ? inFeature : "(null)"));
        return;
    }
    if (inEnable) s.features[s.currentPlugin].insert(inFeature);
    else s.features[s.currentPlugin].erase(inFeature);
}

// The XPLM library's own functions; the widget library is another library (whether X-Plane's
// lookup reaches it is not documented, so here it does not).
XPLM_API void *XPLMFindSymbol(const char *inString) {
    if (!inString || std::strncmp(inString, "XPLM", 4) != 0) return nullptr;
    for (const NewerCall &call : kNewerCalls)
        if (std::strcmp(call.name, inString) == 0 && xphost::current().options.xplmVersion < call.revision)
            return nullptr;
    return xphost::platform::ownExport(inString);
}

XPLM_API void XPLMGetScreenBoundsGlobal(int *outLeft, int *outTop, int *outRight, int *outBottom) {
    if (xphost::hasCall(__func__, 300)) writeBox(currentWindows().desktop(), outLeft, outTop, outRight, outBottom);
}

XPLM_API XPLMWindowID XPLMCreateWindowEx(XPLMCreateWindow_t *inParams) {
    if (!inParams || (inParams->structSize != kLegacyStructSize && inParams->structSize != kModernStructSize)) {
        xphost::reportFault("XPLMCreateWindowEx with a struct size X-Plane does not know");
        return nullptr;
    }
    XplmWindow w;
    // A modern window needs an X-Plane that has them; an older one reads only the legacy part.
    w.modern = inParams->structSize == kModernStructSize && xphost::current().options.xplmVersion >= 300;
    w.box = {inParams->left, inParams->top, inParams->right, inParams->bottom};
    w.visible = inParams->visible != 0;
    w.draw = inParams->drawWindowFunc;
    w.click = inParams->handleMouseClickFunc;
    w.key = inParams->handleKeyFunc;
    w.cursor = inParams->handleCursorFunc;
    w.wheel = inParams->handleMouseWheelFunc;
    w.refcon = inParams->refcon;
    if (w.modern) {
        w.decoration = inParams->decorateAsFloatingWindow;
        w.layer = inParams->layer >= 0 && inParams->layer <= xplm_WindowLayerGrowlNotifications
                      ? inParams->layer
                      : xplm_WindowLayerFloatingWindows;
        w.rightClick = inParams->handleRightClickFunc;
    }
    if (!w.draw) xphost::reportFault("XPLMCreateWindowEx without a draw callback");
    return currentWindows().create(w);
}

XPLM_API XPLMWindowID XPLMCreateWindow(int inLeft, int inTop, int inRight, int inBottom, int inIsVisible,
                                       XPLMDrawWindow_f inDrawCallback, XPLMHandleKey_f inKeyCallback,
                                       XPLMHandleMouseClick_f inMouseCallback, void *inRefcon) {
    XplmWindow w;
    w.box = {inLeft, inTop, inRight, inBottom};
    w.visible = inIsVisible != 0;
    w.draw = inDrawCallback;
    w.key = inKeyCallback;
    w.click = inMouseCallback;
    w.refcon = inRefcon;
    if (!w.draw || !w.key || !w.click) xphost::reportFault("XPLMCreateWindow without every callback");
    return currentWindows().create(w);
}

XPLM_API void XPLMDestroyWindow(XPLMWindowID inWindowID) {
    if (XplmWindow *w = live(__func__, inWindowID)) {
        if (w->content) {
            xphost::reportFault("XPLMDestroyWindow on a widget's window: destroy the widget");
            return;
        }
        currentWindows().destroy(inWindowID);
    }
}

XPLM_API void XPLMGetWindowGeometry(XPLMWindowID inWindowID, int *outLeft, int *outTop, int *outRight,
                                    int *outBottom) {
    XplmWindow *w = live(__func__, inWindowID);
    writeBox(w ? w->box : WindowBox{}, outLeft, outTop, outRight, outBottom);
}

XPLM_API void XPLMSetWindowGeometry(XPLMWindowID inWindowID, int inLeft, int inTop, int inRight, int inBottom) {
    if (live(__func__, inWindowID)) currentWindows().setBox(inWindowID, {inLeft, inTop, inRight, inBottom});
}

XPLM_API int XPLMGetWindowIsVisible(XPLMWindowID inWindowID) {
    XplmWindow *w = live(__func__, inWindowID);
    return w && w->visible ? 1 : 0;
}

XPLM_API void XPLMSetWindowIsVisible(XPLMWindowID inWindowID, int inIsVisible) {
    if (XplmWindow *w = live(__func__, inWindowID)) w->visible = inIsVisible != 0;
}

// Null gives the keyboard back to X-Plane.
XPLM_API void XPLMTakeKeyboardFocus(XPLMWindowID inWindow) {
    if (!inWindow || live(__func__, inWindow)) currentWindows().takeFocus(inWindow);
}

XPLM_API void XPLMBringWindowToFront(XPLMWindowID inWindow) {
    if (live(__func__, inWindow)) currentWindows().bringToFront(inWindow);
}

XPLM_API int XPLMIsWindowInFront(XPLMWindowID inWindow) {
    return live(__func__, inWindow) && currentWindows().inFront(inWindow) ? 1 : 0;
}

XPLM_API void XPLMSetWindowPositioningMode(XPLMWindowID inWindowID, XPLMWindowPositioningMode inPositioningMode,
                                           int inMonitorIndex) {
    if (!xphost::hasCall(__func__, inPositioningMode == xplm_WindowVR ? 301 : 300)) return;
    if (XplmWindow *w = live(__func__, inWindowID)) {
        if (!w->modern) xphost::reportFault("XPLMSetWindowPositioningMode on a legacy window: it is always free");
        currentWindows().setMode(inWindowID, inPositioningMode, inMonitorIndex);
    }
}

XPLM_API int XPLMWindowIsPoppedOut(XPLMWindowID inWindowID) {
    if (!xphost::hasCall(__func__, 300)) return 0;
    XplmWindow *w = live(__func__, inWindowID);
    return w && w->mode == xplm_WindowPopOut ? 1 : 0;
}

XPLM_API int XPLMWindowIsInVR(XPLMWindowID inWindowID) {
    if (!xphost::hasCall(__func__, 301)) return 0;
    XplmWindow *w = live(__func__, inWindowID);
    return w && w->mode == xplm_WindowVR ? 1 : 0;
}

XPLM_API void XPLMGetWindowGeometryOS(XPLMWindowID inWindowID, int *outLeft, int *outTop, int *outRight,
                                      int *outBottom) {
    if (!xphost::hasCall(__func__, 300)) return;
    XplmWindow *w = live(__func__, inWindowID);
    writeBox(w && w->mode == xplm_WindowPopOut ? w->osBox : WindowBox{}, outLeft, outTop, outRight, outBottom);
}

XPLM_API void XPLMSetWindowGeometryOS(XPLMWindowID inWindowID, int inLeft, int inTop, int inRight, int inBottom) {
    if (!xphost::hasCall(__func__, 300)) return;
    if (XplmWindow *w = live(__func__, inWindowID)) {
        if (w->mode != xplm_WindowPopOut) xphost::reportFault("XPLMSetWindowGeometryOS on a window not popped out");
        currentWindows().setOsBox(inWindowID, {inLeft, inTop, inRight, inBottom});
    }
}

XPLM_API void XPLMGetWindowGeometryVR(XPLMWindowID inWindowID, int *outWidthBoxels, int *outHeightBoxels) {
    if (!xphost::hasCall(__func__, 301)) return;
    XplmWindow *w = live(__func__, inWindowID);
    const bool inVR = w && w->mode == xplm_WindowVR;
    if (outWidthBoxels) *outWidthBoxels = inVR ? w->box.width() : 0;
    if (outHeightBoxels) *outHeightBoxels = inVR ? w->box.height() : 0;
}

XPLM_API void XPLMSetWindowGeometryVR(XPLMWindowID inWindowID, int widthBoxels, int heightBoxels) {
    if (!xphost::hasCall(__func__, 301)) return;
    if (XplmWindow *w = live(__func__, inWindowID)) {
        if (w->mode != xplm_WindowVR) xphost::reportFault("XPLMSetWindowGeometryVR on a window not in VR");
        currentWindows().setVRSize(inWindowID, widthBoxels, heightBoxels);
    }
}

}  // extern "C"
