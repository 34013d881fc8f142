#include "shell/FlightLoop.h"

#include <cmath>

#include "dialogs/MessageBox.h"
#include "dialogs/SaveFileDialog.h"
#include "recording/RecordingState.h"
#include "recording/SafetyNet.h"
#include "recording/Sampler.h"
#include "settings/Settings.h"

namespace {

// A sample when the simulator's time moved on; the interval until the next call while recording.
float SampleAndPace() {
    float t = XPLMGetDataf(LocalTimeRef);
    // NaN on either side counts as a change, which != gives.
    if (t != LastLocalTime && CaptureSample()) AppendDataPoint();
    LastLocalTime = t;
    if (FrameRate < 0.0f) return FrameRate;
    return static_cast<float>(1.0 / static_cast<double>(FrameRate));
}

}  // namespace

float RecorderFlightLoop(float inElapsedSinceLastCall, float, int, void *) noexcept {
    if (MessageDialogCloseRequest > 0) DestroyMessageDialog();
    if (SaveFileDialogCloseRequest > 0) DestroySaveFileDialog();
    float next = RecordingActive == 0 ? 1.0f : SampleAndPace();
    // After the sample, so a journal write holds it; also while not recording, when samples
    // wait for the next Stop after Quit.
    KeepSafetyNetUpToDate(inElapsedSinceLastCall);
    return next;
}
