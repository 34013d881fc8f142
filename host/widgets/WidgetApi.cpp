// The XPWidgets entry points. Each forwards to the process's WidgetSystem. A null, unknown or
// destroyed ID is looked up in its live set and the call does nothing (getters give 0), as the
// shipped library is seen to do; nothing promises that, so each such call is also a fault
// (xphost/Faults.h). Null is accepted only where the header gives it a meaning.
#include <cstring>
#include <string>

#include "xpsdk/XpWidgetLibrary.h"
#include "widgets/StandardWidgets.h"
#include "widgets/WidgetSystem.h"
#include "xphost/Faults.h"

using xphost::currentWidgets;
using xphost::WidgetGeometry;

namespace {

void writeBox(const WidgetGeometry &box, int *outLeft, int *outTop, int *outRight, int *outBottom) {
    if (outLeft) *outLeft = box.left;
    if (outTop) *outTop = box.top;
    if (outRight) *outRight = box.right;
    if (outBottom) *outBottom = box.bottom;
}

// True for a live widget; otherwise the call is reported and must do nothing.
bool live(const char *call, XPWidgetID id) {
    if (currentWidgets().isLive(id)) return true;
    const char *what = !id ? "a null widget"
                       : currentWidgets().wasDestroyed(id) ? "a destroyed widget"
                                                           : "an unknown widget";
    xphost::reportFault(std::string(call) + " with " + what);
    return false;
}

// Where 0 means "none" (no container, no focus) by the header.
bool liveOrNone(const char *call, XPWidgetID id) { return !id || live(call, id); }

}  // namespace

extern "C" {

WIDGET_API XPWidgetID XPCreateWidget(int inLeft, int inTop, int inRight, int inBottom, int inVisible,
                                     const char *inDescriptor, int inIsRoot, XPWidgetID inContainer,
                                     XPWidgetClass inClass) {
    if (!liveOrNone(__func__, inContainer)) return nullptr;
    return currentWidgets().create({inLeft, inTop, inRight, inBottom}, inVisible != 0, inDescriptor, inIsRoot != 0,
                                   inContainer, XPGetWidgetClassFunc(inClass), inClass);
}

WIDGET_API XPWidgetID XPCreateCustomWidget(int inLeft, int inTop, int inRight, int inBottom, int inVisible,
                                           const char *inDescriptor, int inIsRoot, XPWidgetID inContainer,
                                           XPWidgetFunc_t inCallback) {
    if (!liveOrNone(__func__, inContainer)) return nullptr;
    return currentWidgets().create({inLeft, inTop, inRight, inBottom}, inVisible != 0, inDescriptor, inIsRoot != 0,
                                   inContainer, inCallback, 0);
}

WIDGET_API void XPDestroyWidget(XPWidgetID inWidget, int inDestroyChildren) {
    if (live(__func__, inWidget)) currentWidgets().destroy(inWidget, inDestroyChildren != 0);
}

WIDGET_API int XPSendMessageToWidget(XPWidgetID inWidget, XPWidgetMessage inMessage, XPDispatchMode inMode,
                                     intptr_t inParam1, intptr_t inParam2) {
    if (!live(__func__, inWidget)) return 0;
    return currentWidgets().send(inWidget, inMessage, inMode, inParam1, inParam2);
}

WIDGET_API void XPPlaceWidgetWithin(XPWidgetID inSubWidget, XPWidgetID inContainer) {
    if (live(__func__, inSubWidget) && liveOrNone(__func__, inContainer)) currentWidgets().place(inSubWidget, inContainer);
}

WIDGET_API int XPCountChildWidgets(XPWidgetID inWidget) {
    if (!live(__func__, inWidget)) return 0;
    return static_cast<int>(currentWidgets().children(inWidget).size());
}

WIDGET_API XPWidgetID XPGetNthChildWidget(XPWidgetID inWidget, int inIndex) {
    if (!live(__func__, inWidget)) return nullptr;
    const auto children = currentWidgets().children(inWidget);
    return inIndex >= 0 && inIndex < static_cast<int>(children.size()) ? children[inIndex] : nullptr;
}

WIDGET_API XPWidgetID XPGetParentWidget(XPWidgetID inWidget) {
    return live(__func__, inWidget) ? currentWidgets().parent(inWidget) : nullptr;
}

WIDGET_API void XPShowWidget(XPWidgetID inWidget) {
    if (live(__func__, inWidget)) currentWidgets().setVisible(inWidget, true);
}

WIDGET_API void XPHideWidget(XPWidgetID inWidget) {
    if (live(__func__, inWidget)) currentWidgets().setVisible(inWidget, false);
}

WIDGET_API int XPIsWidgetVisible(XPWidgetID inWidget) {
    return live(__func__, inWidget) && currentWidgets().chainVisible(inWidget) ? 1 : 0;
}

WIDGET_API XPWidgetID XPFindRootWidget(XPWidgetID inWidget) {
    return live(__func__, inWidget) ? currentWidgets().rootOf(inWidget) : nullptr;
}

WIDGET_API void XPBringRootWidgetToFront(XPWidgetID inWidget) {
    if (live(__func__, inWidget)) currentWidgets().bringToFront(inWidget);
}

WIDGET_API int XPIsWidgetInFront(XPWidgetID inWidget) {
    return live(__func__, inWidget) && currentWidgets().inFront(inWidget) ? 1 : 0;
}

WIDGET_API void XPGetWidgetGeometry(XPWidgetID inWidget, int *outLeft, int *outTop, int *outRight,
                                    int *outBottom) {
    if (!live(__func__, inWidget)) return;
    writeBox(currentWidgets().geometry(inWidget), outLeft, outTop, outRight, outBottom);
}

WIDGET_API void XPSetWidgetGeometry(XPWidgetID inWidget, int inLeft, int inTop, int inRight, int inBottom) {
    if (live(__func__, inWidget)) currentWidgets().setGeometry(inWidget, {inLeft, inTop, inRight, inBottom});
}

WIDGET_API XPWidgetID XPGetWidgetForLocation(XPWidgetID inContainer, int inXOffset, int inYOffset, int inRecursive,
                                             int inVisibleOnly) {
    if (!live(__func__, inContainer)) return nullptr;
    return currentWidgets().locate(inContainer, inXOffset, inYOffset, inRecursive != 0, inVisibleOnly != 0);
}

WIDGET_API void XPGetWidgetExposedGeometry(XPWidgetID inWidgetID, int *outLeft, int *outTop, int *outRight,
                                           int *outBottom) {
    if (!live(__func__, inWidgetID)) return;
    writeBox(currentWidgets().exposedGeometry(inWidgetID), outLeft, outTop, outRight, outBottom);
}

WIDGET_API void XPSetWidgetDescriptor(XPWidgetID inWidget, const char *inDescriptor) {
    if (live(__func__, inWidget)) currentWidgets().setDescriptor(inWidget, inDescriptor);
}

WIDGET_API int XPGetWidgetDescriptor(XPWidgetID inWidget, char *outDescriptor, int inMaxDescLength) {
    if (!live(__func__, inWidget)) return 0;
    return currentWidgets().copyDescriptor(inWidget, outDescriptor, inMaxDescLength);
}

WIDGET_API void XPSetWidgetProperty(XPWidgetID inWidget, XPWidgetPropertyID inProperty, intptr_t inValue) {
    if (live(__func__, inWidget)) currentWidgets().setProperty(inWidget, inProperty, inValue);
}

WIDGET_API intptr_t XPGetWidgetProperty(XPWidgetID inWidget, XPWidgetPropertyID inProperty, int *inExists) {
    bool exists = false;
    const intptr_t value = live(__func__, inWidget) ? currentWidgets().property(inWidget, inProperty, &exists) : 0;
    if (inExists) *inExists = exists ? 1 : 0;
    return value;
}

// 0 hands the keyboard to X-Plane by the header (the shipped library then does nothing).
WIDGET_API XPWidgetID XPSetKeyboardFocus(XPWidgetID inWidget) {
    return liveOrNone(__func__, inWidget) ? currentWidgets().setFocus(inWidget) : nullptr;
}

// 0 is what XPGetWidgetWithFocus gives while X-Plane has the keyboard, and the SDK's own way
// back to X-Plane passes it on unchecked.
WIDGET_API void XPLoseKeyboardFocus(XPWidgetID inWidget) {
    if (liveOrNone(__func__, inWidget)) currentWidgets().loseFocus(inWidget);
}

WIDGET_API XPWidgetID XPGetWidgetWithFocus(void) { return currentWidgets().focused(); }

// Only a root has a window; the library does not climb to it. A legacy root's window is not
// simulated, so asking for it is reported: no test passes on an answer X-Plane would not give.
WIDGET_API XPLMWindowID XPGetWidgetUnderlyingWindow(XPWidgetID inWidget) {
    if (!live(__func__, inWidget)) return nullptr;
    void *window = currentWidgets().underlyingWindow(inWidget);
    if (!window && currentWidgets().rootOf(inWidget) == inWidget)
        xphost::reportFault("XPGetWidgetUnderlyingWindow on a legacy root: its window is not simulated");
    return window;
}

WIDGET_API void XPAddWidgetCallback(XPWidgetID inWidget, XPWidgetFunc_t inNewCallback) {
    if (live(__func__, inWidget)) currentWidgets().addCallback(inWidget, inNewCallback);
}

WIDGET_API XPWidgetFunc_t XPGetWidgetClassFunc(XPWidgetClass inWidgetClass) {
    return xphost::standardClassFunction(inWidgetClass);
}

}  // extern "C"
