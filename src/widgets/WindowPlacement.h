// Where the recorder's windows are seen: on the screen, in the VR headset, or popped out into a
// window of the operating system. Where X-Plane has native widget windows (XPLM 3.0.2 on), each
// window's widget tree lives in one of X-Plane's modern windows, which X-Plane can put into the
// headset or pop out. While X-Plane is in VR every recorder window is in the headset, shown or
// hidden, so one shown there is seen; when VR ends each goes back where it was before, on the
// screen or popped out. Without those calls every window stays on the screen, as it always did,
// and every call here does nothing.
#pragma once

#include "platform/XPlaneSdk.h"

// XPluginStart, before any window is built: native widget windows where this X-Plane has them.
void SetUpWindowPlacement();

// A recorder window was built (the root of its tree): into the headset at once in VR.
void PlaceNewWindow(XPWidgetID root);
// Its root is going away (DestroyWidgetTree).
void ForgetWindowPlacement(XPWidgetID root);

// XPLM_MSG_ENTERED_VR and XPLM_MSG_EXITING_VR: every recorder window into the headset, or back.
// Heard on every X-Plane that sends them, native widget windows or not.
void FollowPilotIntoHeadset();
void FollowPilotOutOfHeadset();
// X-Plane is in VR, as its messages said (before the first, as its dataref says): what every
// recorder window, the recording light's too, follows.
bool PilotInHeadset();

bool CanPopOut();     // this X-Plane can pop the windows out
bool IsPoppedOut(XPWidgetID root);
// From the screen into an OS window, and back to its place on the screen. A window in the
// headset stays there: an OS window is on a desktop the pilot in VR cannot see.
void PopOut(XPWidgetID root);
void PopBackIn(XPWidgetID root);
