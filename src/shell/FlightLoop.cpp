#include "shell/FlightLoop.h"

#include <cmath>

#include "autorecord/AutoRecord.h"
#include "autorecord/AutomaticRun.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SaveFileDialog.h"
#include "indicator/RecordingLight.h"
#include "recording/RecordingState.h"
#include "run/Sampler.h"
#include "safetynet/SafetyNet.h"
#include "settings/Settings.h"
#include "widgets/WidgetHelpers.h"

namespace {

// A sample when the simulator's time moved on; the sample that fills the buffer has it saved there and then.
void Sample() {
    float t = XPLMGetDataf(LocalTimeRef);
    // NaN on either side counts as a change, which != gives.
    if (t != LastLocalTime && CaptureSample() && AppendDataPoint()) SaveFullBuffer();
    LastLocalTime = t;
}

// The interval until the next call: the sampling rate while recording, a second otherwise;
// under AUTORECORD every frame, so a run begins on the first frame that calls for one.
float Pace() {
    if (RecordingActive == 0) return AutoRecordEnabled ? -1.0f : 1.0f;
    if (FrameRate < 0.0f) return FrameRate;
    return static_cast<float>(1.0 / static_cast<double>(FrameRate));
}

}  // namespace

float RecorderFlightLoop(float inElapsedSinceLastCall, float, int, void *) noexcept {
    if (MessageDialogCloseRequest != kNoCloseRequest) DestroyMessageDialog();
    if (SaveFileDialogCloseRequest != kNoCloseRequest) DestroySaveFileDialog();
    // Before the sample: a run begun now takes this frame, and a run stopped now (a jump to
    // another place) does not.
    KeepAutoRecording(inElapsedSinceLastCall);
    if (RecordingActive != 0) Sample();
    // After the sample, so a journal write holds it; also while not recording, when samples
    // wait for the next Stop after Quit.
    KeepSafetyNetUpToDate(inElapsedSinceLastCall);
    KeepRecordingLight(inElapsedSinceLastCall);
    return Pace();
}
