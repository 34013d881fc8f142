#include "platform/NewerCalls.h"

#if IBM
#include <windows.h>
#else
// Weak: where the widget library lacks it, the loader leaves it null instead of refusing lin.xpl.
extern "C" __attribute__((weak)) XPLMWindowID XPGetWidgetUnderlyingWindow(XPWidgetID inWidget);
#endif

namespace {

UnderlyingWindowCall FromTheLoader() {
#if IBM
    // win.xpl imports XPWidgets_64.dll already, so it is loaded; asked, not linked, with the
    // calls win.xpl imports anyway.
    HMODULE widgets = GetModuleHandleW(L"XPWidgets_64.dll");
    if (!widgets) return nullptr;
    return reinterpret_cast<UnderlyingWindowCall>(
        reinterpret_cast<std::uintptr_t>(GetProcAddress(widgets, "XPGetWidgetUnderlyingWindow")));
#else
    return &XPGetWidgetUnderlyingWindow;
#endif
}

}  // namespace

WindowCalls FindWindowCalls() {
    WindowCalls calls = {};
    FindNewerCall(calls.createWindowEx, "XPLMCreateWindowEx");
    FindNewerCall(calls.destroyWindow, "XPLMDestroyWindow");
    FindNewerCall(calls.getGeometry, "XPLMGetWindowGeometry");
    FindNewerCall(calls.setGeometry, "XPLMSetWindowGeometry");
    FindNewerCall(calls.setVisible, "XPLMSetWindowIsVisible");
    FindNewerCall(calls.darkBox, "XPLMDrawTranslucentDarkBox");
    FindNewerCall(calls.screenSize, "XPLMGetScreenSize");
    FindNewerCall(calls.screenBounds, "XPLMGetScreenBoundsGlobal");
    FindNewerCall(calls.setMode, "XPLMSetWindowPositioningMode");
    FindNewerCall(calls.getGeometryOS, "XPLMGetWindowGeometryOS");
    FindNewerCall(calls.setGeometryOS, "XPLMSetWindowGeometryOS");
    FindNewerCall(calls.hasFeature, "XPLMHasFeature");
    FindNewerCall(calls.enableFeature, "XPLMEnableFeature");
    return calls;
}

UnderlyingWindowCall FindUnderlyingWindowCall() {
    UnderlyingWindowCall call = nullptr;
    FindNewerCall(call, "XPGetWidgetUnderlyingWindow");
    return call ? call : FromTheLoader();
}
