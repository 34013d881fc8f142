// The XPWidgets entry points. Each forwards to the process's WidgetSystem; unknown or stale IDs
// are looked up in its live set and leave every call harmless.
#include <cstring>

#include "xpsdk/XpWidgetLibrary.h"
#include "widgets/StandardWidgets.h"
#include "widgets/WidgetSystem.h"

using xphost::currentWidgets;
using xphost::WidgetGeometry;

namespace {

void writeBox(const WidgetGeometry &box, int *outLeft, int *outTop, int *outRight, int *outBottom) {
    if (outLeft) *outLeft = box.left;
    if (outTop) *outTop = box.top;
    if (outRight) *outRight = box.right;
    if (outBottom) *outBottom = box.bottom;
}

}  // namespace

extern "C" {

WIDGET_API XPWidgetID XPCreateWidget(int inLeft, int inTop, int inRight, int inBottom, int inVisible,
                                     const char *inDescriptor, int inIsRoot, XPWidgetID inContainer,
                                     XPWidgetClass inClass) {
    return currentWidgets().create({inLeft, inTop, inRight, inBottom}, inVisible != 0, inDescriptor, inIsRoot != 0,
                                   inContainer, XPGetWidgetClassFunc(inClass), inClass);
}

WIDGET_API XPWidgetID XPCreateCustomWidget(int inLeft, int inTop, int inRight, int inBottom, int inVisible,
                                           const char *inDescriptor, int inIsRoot, XPWidgetID inContainer,
                                           XPWidgetFunc_t inCallback) {
    return currentWidgets().create({inLeft, inTop, inRight, inBottom}, inVisible != 0, inDescriptor, inIsRoot != 0,
                                   inContainer, inCallback, 0);
}

WIDGET_API void XPDestroyWidget(XPWidgetID inWidget, int inDestroyChildren) {
    currentWidgets().destroy(inWidget, inDestroyChildren != 0);
}

WIDGET_API int XPSendMessageToWidget(XPWidgetID inWidget, XPWidgetMessage inMessage, XPDispatchMode inMode,
                                     intptr_t inParam1, intptr_t inParam2) {
    return currentWidgets().send(inWidget, inMessage, inMode, inParam1, inParam2);
}

WIDGET_API void XPPlaceWidgetWithin(XPWidgetID inSubWidget, XPWidgetID inContainer) {
    currentWidgets().place(inSubWidget, inContainer);
}

WIDGET_API int XPCountChildWidgets(XPWidgetID inWidget) {
    return static_cast<int>(currentWidgets().children(inWidget).size());
}

WIDGET_API XPWidgetID XPGetNthChildWidget(XPWidgetID inWidget, int inIndex) {
    const auto children = currentWidgets().children(inWidget);
    return inIndex >= 0 && inIndex < static_cast<int>(children.size()) ? children[inIndex] : nullptr;
}

WIDGET_API XPWidgetID XPGetParentWidget(XPWidgetID inWidget) { return currentWidgets().parent(inWidget); }

WIDGET_API void XPShowWidget(XPWidgetID inWidget) { currentWidgets().setVisible(inWidget, true); }

WIDGET_API void XPHideWidget(XPWidgetID inWidget) { currentWidgets().setVisible(inWidget, false); }

WIDGET_API int XPIsWidgetVisible(XPWidgetID inWidget) { return currentWidgets().chainVisible(inWidget) ? 1 : 0; }

WIDGET_API XPWidgetID XPFindRootWidget(XPWidgetID inWidget) { return currentWidgets().rootOf(inWidget); }

WIDGET_API void XPBringRootWidgetToFront(XPWidgetID inWidget) { currentWidgets().bringToFront(inWidget); }

WIDGET_API int XPIsWidgetInFront(XPWidgetID inWidget) { return currentWidgets().inFront(inWidget) ? 1 : 0; }

WIDGET_API void XPGetWidgetGeometry(XPWidgetID inWidget, int *outLeft, int *outTop, int *outRight,
                                    int *outBottom) {
    if (!currentWidgets().isLive(inWidget)) return;
    writeBox(currentWidgets().geometry(inWidget), outLeft, outTop, outRight, outBottom);
}

WIDGET_API void XPSetWidgetGeometry(XPWidgetID inWidget, int inLeft, int inTop, int inRight, int inBottom) {
    currentWidgets().setGeometry(inWidget, {inLeft, inTop, inRight, inBottom});
}

WIDGET_API XPWidgetID XPGetWidgetForLocation(XPWidgetID inContainer, int inXOffset, int inYOffset, int inRecursive,
                                             int inVisibleOnly) {
    return currentWidgets().locate(inContainer, inXOffset, inYOffset, inRecursive != 0, inVisibleOnly != 0);
}

WIDGET_API void XPGetWidgetExposedGeometry(XPWidgetID inWidgetID, int *outLeft, int *outTop, int *outRight,
                                           int *outBottom) {
    if (!currentWidgets().isLive(inWidgetID)) return;
    writeBox(currentWidgets().exposedGeometry(inWidgetID), outLeft, outTop, outRight, outBottom);
}

WIDGET_API void XPSetWidgetDescriptor(XPWidgetID inWidget, const char *inDescriptor) {
    currentWidgets().setDescriptor(inWidget, inDescriptor);
}

WIDGET_API int XPGetWidgetDescriptor(XPWidgetID inWidget, char *outDescriptor, int inMaxDescLength) {
    return currentWidgets().copyDescriptor(inWidget, outDescriptor, inMaxDescLength);
}

WIDGET_API void XPSetWidgetProperty(XPWidgetID inWidget, XPWidgetPropertyID inProperty, intptr_t inValue) {
    currentWidgets().setProperty(inWidget, inProperty, inValue);
}

WIDGET_API intptr_t XPGetWidgetProperty(XPWidgetID inWidget, XPWidgetPropertyID inProperty, int *inExists) {
    bool exists = false;
    const intptr_t value = currentWidgets().property(inWidget, inProperty, &exists);
    if (inExists) *inExists = exists ? 1 : 0;
    return value;
}

WIDGET_API XPWidgetID XPSetKeyboardFocus(XPWidgetID inWidget) { return currentWidgets().setFocus(inWidget); }

WIDGET_API void XPLoseKeyboardFocus(XPWidgetID inWidget) { currentWidgets().loseFocus(inWidget); }

WIDGET_API XPWidgetID XPGetWidgetWithFocus(void) { return currentWidgets().focused(); }

WIDGET_API void XPAddWidgetCallback(XPWidgetID inWidget, XPWidgetFunc_t inNewCallback) {
    currentWidgets().addCallback(inWidget, inNewCallback);
}

WIDGET_API XPWidgetFunc_t XPGetWidgetClassFunc(XPWidgetClass inWidgetClass) {
    return xphost::standardClassFunction(inWidgetClass);
}

}  // extern "C"
