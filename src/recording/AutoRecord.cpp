#include "recording/AutoRecord.h"

#include "platform/XPlaneSdk.h"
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

AutoRecordReading Read(float seconds) {
    return AutoRecordReading{XPLMGetDatai(OnGroundRef) != 0, XPLMGetDataf(GroundSpeedRef), XPLMGetDatad(LatitudeRef),
                             XPLMGetDatad(LongitudeRef), seconds};
}

}  // namespace

void LookUpAutoRecordDataRefs() {
    Memory = AutoRecordMemory{};
    RulesLocalTime = 0.0f;
    if (!AutoRecordEnabled) return;
    OnGroundRef = XPLMFindDataRef("sim/flightmodel/failures/onground_any");
    GroundSpeedRef = XPLMFindDataRef("sim/flightmodel/position/groundspeed");
    LatitudeRef = XPLMFindDataRef("sim/flightmodel/position/latitude");
    LongitudeRef = XPLMFindDataRef("sim/flightmodel/position/longitude");
}

void KeepAutoRecording(float secondsSinceLastCall) {
    if (!AutoRecordEnabled) return;
    if (RecordingActive && RecordCount >= kRecordCapacity) ContinueRunInNextPart();
    const float t = XPLMGetDataf(LocalTimeRef);
    const bool paused = t == RulesLocalTime;
    RulesLocalTime = t;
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
