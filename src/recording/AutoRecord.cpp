#include "recording/AutoRecord.h"

#include "platform/XPlaneSdk.h"
#include "recording/AircraftPath.h"
#include "recording/AutoRecordRules.h"
#include "recording/AutomaticRun.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingRun.h"
#include "recording/RecordingState.h"
#include "recording/Sampler.h"
#include "settings/Settings.h"

namespace {

XPLMDataRef OnGroundRef = nullptr;
XPLMDataRef GroundSpeedRef = nullptr;
XPLMDataRef LatitudeRef = nullptr;
XPLMDataRef LongitudeRef = nullptr;
AutoRecordMemory Memory;
float RulesLocalTime = 0.0f;   // the local time the rules last saw
bool LocalTimeSeen = false;    // the first call cannot tell a pause
bool AircraftNamed = false;    // the run going on has its aircraft in the header

AutoRecordReading Read(float seconds) {
    return AutoRecordReading{XPLMGetDatai(OnGroundRef) != 0, XPLMGetDataf(GroundSpeedRef), XPLMGetDatad(LatitudeRef),
                             XPLMGetDatad(LongitudeRef), seconds};
}

// A run takes its aircraft's name when it begins, not at Stop: a run that another aircraft's
// loading ends would otherwise be saved under the new aircraft's name.
void NameTheAircraftOnce() {
    if (!RecordingActive) {
        AircraftNamed = false;
        return;
    }
    if (AircraftNamed) return;
    AircraftNamed = true;
    if (RecorderHeader.UserAircraftPath[0] == '\0')
        AircraftPathStopWouldTake(RecorderHeader.UserAircraftPath, sizeof RecorderHeader.UserAircraftPath);
}

}  // namespace

void LookUpAutoRecordDataRefs() {
    Memory = AutoRecordMemory{};
    RulesLocalTime = 0.0f;
    LocalTimeSeen = false;
    AircraftNamed = false;
    if (!AutoRecordEnabled) return;
    OnGroundRef = XPLMFindDataRef("sim/flightmodel/failures/onground_any");
    GroundSpeedRef = XPLMFindDataRef("sim/flightmodel/position/groundspeed");
    LatitudeRef = XPLMFindDataRef("sim/flightmodel/position/latitude");
    LongitudeRef = XPLMFindDataRef("sim/flightmodel/position/longitude");
}

void KeepAutoRecording(float secondsSinceLastCall) {
    if (!AutoRecordEnabled) return;
    if (RecordingActive && RecordCount >= kRecordCapacity) ContinueRunInNextPart();
    NameTheAircraftOnce();
    const float t = XPLMGetDataf(LocalTimeRef);
    const bool paused = !LocalTimeSeen || t == RulesLocalTime;
    RulesLocalTime = t;
    LocalTimeSeen = true;
    if (paused) return;
    switch (NextAutoRecordAction(Memory, Read(secondsSinceLastCall), RecordingActive != 0)) {
    case AutoRecordAction::Start: StartRunAsCommanded(); break;
    case AutoRecordAction::Stop: StopRecording(); break;
    case AutoRecordAction::None: break;
    }
}

void AutoRecordAircraftLoaded() {
    if (!AutoRecordEnabled) return;
    if (RecordingActive) StopRecording();
    ForgetFlight(Memory);
}
