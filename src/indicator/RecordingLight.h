// The recording light: while a run goes on (started from the window, a command or AUTORECORD)
// and the main window is not shown, a small window in the upper right corner of the screen
// says so, with the run's time and its sample count; in VR it is in the headset instead. It
// goes with the run, a click on it opens the main window, and INDICATOR = 0 turns it off.
//
// Every window call is found at run time (XPLMFindSymbol), so the plug-in still loads on an
// X-Plane that lacks the newer ones: without the XPLM300 calls the light is a window of the
// older kind in main-window pixels (and never in the headset); without a window call at all
// there is no light.
#pragma once

// At start: `openMainWindow` is what a click does (the Run item's action). The window itself is
// built the first time a run wants it, and removed at stop.
void SetUpRecordingLight(void (*openMainWindow)());
void RemoveRecordingLight();

// Each flight-loop call: shows or hides the light, follows VR starting and ending, and keeps the
// run's time (`elapsed`, the seconds since the last call).
void KeepRecordingLight(float elapsed);
