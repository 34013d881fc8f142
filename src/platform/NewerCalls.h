// X-Plane calls newer than the oldest X-Plane the recorder loads in. A plug-in that imports a
// function its simulator lacks is not loaded at all, so these are found at run time and called
// through pointers of the recorder's own; each is null where this X-Plane lacks it.
#pragma once

#include <cstdint>

#include "platform/XPlaneSdk.h"

// An XPLM call, by its name (XPLMFindSymbol). Whether the answer may be used also depends on the
// XPLM revision XPLMGetVersions reports: the caller checks both.
template <typename Call>
void FindNewerCall(Call &call, const char *name) {
    call = reinterpret_cast<Call>(reinterpret_cast<std::uintptr_t>(XPLMFindSymbol(name)));
}

// X-Plane's window, drawing and feature calls the recorder makes, all found at once through
// FindNewerCall; each is null where this X-Plane lacks it.
struct WindowCalls {
    decltype(&XPLMCreateWindowEx) createWindowEx;
    decltype(&XPLMDestroyWindow) destroyWindow;
    decltype(&XPLMGetWindowGeometry) getGeometry;
    decltype(&XPLMSetWindowGeometry) setGeometry;
    decltype(&XPLMSetWindowIsVisible) setVisible;
    decltype(&XPLMDrawTranslucentDarkBox) darkBox;
    decltype(&XPLMGetScreenSize) screenSize;             // an older window's screen, in pixels
    decltype(&XPLMGetScreenBoundsGlobal) screenBounds;   // XPLM300: the global desktop, in boxels
    decltype(&XPLMSetWindowPositioningMode) setMode;     // XPLM300; the headset from XPLM301
    decltype(&XPLMGetWindowGeometryOS) getGeometryOS;    // XPLM300: a popped-out window's, in OS pixels
    decltype(&XPLMSetWindowGeometryOS) setGeometryOS;
    decltype(&XPLMHasFeature) hasFeature;
    decltype(&XPLMEnableFeature) enableFeature;
};
WindowCalls FindWindowCalls();

// The widget library's XPGetWidgetUnderlyingWindow (3.0.2 and newer): the modern window behind a
// root widget once native widget windows are on. XPLMFindSymbol need not reach the widget
// library, so where it answers null the loader is asked for it.
using UnderlyingWindowCall = XPLMWindowID (*)(XPWidgetID);
UnderlyingWindowCall FindUnderlyingWindowCall();
