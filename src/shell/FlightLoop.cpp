#include "shell/FlightLoop.h"

#include <cmath>

#include "dialogs/MessageBox.h"
#include "dialogs/SaveFileDialog.h"
#include "recording/RecordingState.h"
#include "recording/Sampler.h"
#include "settings/Settings.h"

float RecorderFlightLoop(float, float, int, void *) noexcept {
    if (MessageDialogCloseRequest > 0) DestroyMessageDialog();
    if (SaveFileDialogCloseRequest > 0) DestroySaveFileDialog();
    if (RecordingActive == 0) return 1.0f;
    float t = XPLMGetDataf(LocalTimeRef);
    // NaN on either side counts as a change, which != gives.
    if (t != LastLocalTime && CaptureSample()) AppendDataPoint();
    LastLocalTime = t;
    if (FrameRate < 0.0f) return FrameRate;
    return static_cast<float>(1.0 / static_cast<double>(FrameRate));
}
