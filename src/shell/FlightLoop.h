// The recorder's only periodic activity: closes dialogs whose buttons asked for it, samples
// while a run is active and the simulator's clock moves, keeps the safety net up to date, and
// paces itself by its return value.
#pragma once

float RecorderFlightLoop(float inElapsedSinceLastCall, float inElapsedTimeSinceLastFlightLoop, int inCounter,
                         void *inRefcon) noexcept;
