// XPLMProcessing: the clock and the flight-loop calls, forwarded to the running simulator's
// schedule.
#include "state/FlightLoops.h"
#include "state/HostState.h"

using xphost::current;

extern "C" {

XPLM_API float XPLMGetElapsedTime(void) { return static_cast<float>(xphost::nowSeconds(current())); }

XPLM_API int XPLMGetCycleNumber(void) { return static_cast<int>(current().frame); }

XPLM_API void XPLMRegisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, float inInterval, void *inRefcon) {
    auto &s = current();
    if (!inFlightLoop) return;
    s.loops.add(inFlightLoop, inInterval, inRefcon, s.currentPlugin, xphost::nowSeconds(s), s.frame);
}

XPLM_API void XPLMUnregisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, void *inRefcon) {
    current().loops.remove(inFlightLoop, inRefcon);
}

XPLM_API void XPLMSetFlightLoopCallbackInterval(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                                int inRelativeToNow, void *inRefcon) {
    auto &s = current();
    s.loops.setInterval(inFlightLoop, inInterval, inRelativeToNow != 0, inRefcon, xphost::nowSeconds(s), s.frame);
}

}  // extern "C"
