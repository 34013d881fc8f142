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
