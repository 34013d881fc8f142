// Process-wide state of a recording run and of the windows that drive it: one instance of
// each, zero when the library loads. The shell sets them at start and stop; the main window,
// the sampler and the flight loop read and change them.
#pragma once

#include <cstdint>

#include "recording/RunStates.h"

extern int32_t XPlaneVersion;       // decides the gear dataref's layout
extern int32_t WindowsCreated;      // the current main and data display windows exist
// The run's state, moved only by MoveRun; RecordingActive reads it for the many places that
// only ask whether a run records.
extern RunState RunNow;
extern int32_t RecordingActive;
// The run's table applied to `event` over the readings of now: the state moves, and the caller
// does the actions it gets back.
RunStep MoveRun(RunEvent event);
// XPluginStart: no run.
void ForgetRun();
// The main window's Stop is on: in the window while it exists, and as the window Run would
// build now while it does not, so the commands act exactly where the button could.
extern int32_t StopOn;
extern float LastLocalTime;
extern uint32_t DataPointCounter;
