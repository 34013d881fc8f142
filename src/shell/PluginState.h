// Process-wide state of the plug-in shell: one instance of each, zero when the library loads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/XPlaneSdk.h"

extern char DataDirectory[256];     // X-Plane root + Resources/plugins/Zephrane/, empty if it did not fit
extern int32_t XPlaneVersion;
extern XPLMMenuID RecorderMenu;
extern int32_t WindowsCreated;      // the current main and data display windows exist
extern bool DataDisplayVisible;
extern int32_t RecordingActive;
extern float LastLocalTime;
extern uint32_t DataPointCounter;

// DataDirectory followed by a file name; 0 (and nothing usable) when there is no data
// directory or the result would not fit, so no caller ever opens a file elsewhere.
int ComposeDataPath(char *path, std::size_t size, const char *fileName);
