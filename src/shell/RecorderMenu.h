// The "Zephrane Recorder" submenu of X-Plane's Plugins menu: Run builds (or shows again) the
// windows, Quit ends sampling and closes them. Quit destroys the pair it closes, since a later
// Run builds a fresh one anyway.
#pragma once

#include "platform/XPlaneSdk.h"

extern XPLMMenuID RecorderMenu;

void CreateRecorderMenu();
void DestroyRecorderMenu();
void RecorderMenuHandler(void *inMenuRef, void *inItemRef) noexcept;
// Run: builds the windows the first time, shows the main window again later.
void ShowRecorderWindows();
// The pop_out command: the main window (and the data display, if shown) out into OS windows of
// their own, or back onto the screen where they were. A hidden main window is shown, popped
// out. In VR, or where X-Plane cannot pop windows out, it only shows the main window where the
// pilot looks (the headset, the screen), and the latter is logged once.
void PopRecorderWindowOutOrBackIn();
