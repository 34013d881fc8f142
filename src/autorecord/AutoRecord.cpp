#include "autorecord/AutoRecord.h"

#include "autorecord/AutoRecordRules.h"
#include "autorecord/AutomaticRun.h"
#include "platform/XPlaneSdk.h"
#include "recording/AircraftPath.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "run/RecordingRun.h"
#include "run/Sampler.h"
#include "settings/Log.h"
#include "settings/Settings.h"
#include "text/BoundedText.h"

namespace {

XPLMDataRef OnGroundRef = nullptr;
XPLMDataRef GroundSpeedRef = nullptr;
XPLMDataRef LatitudeRef = nullptr;
XPLMDataRef LongitudeRef = nullptr;
AutoRecordMemory Memory;
float RulesLocalTime = 0.0f;   // the local time the rules last saw
bool LocalTimeSeen = false;    // the first call cannot tell a pause
bool AircraftNamed = false;    // the run going on has its aircraft in the header

// A flight whose full buffer the disk refused is held in the run's state (recording/RunStates):
// its samples wait, no run can record, and the rules take the flight for a run going on.
float SecondsSinceRetry = 0.0f;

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

// Once a retry saves the samples, the held flight goes on in the next part of their name, or
// (a flight begun while they waited) under a name of its own.
void StartAsTheRunSays(std::uint32_t actions) {
    if (actions & kStartNextPart) StartRunInNextPart();
    else if (actions & kStartNewFlight) StartRunAsCommanded();
}

void KeepTryingTheWaitingSamples(float seconds) {
    if (!WaitingSamplesRetried(RunNow)) {
        SecondsSinceRetry = 0.0f;   // the first retry of the next wait a whole interval after it began
        return;
    }
    SecondsSinceRetry += seconds;
    if (SecondsSinceRetry < kRetrySeconds) return;
    SecondsSinceRetry = 0.0f;
    StartAsTheRunSays(SaveWaitingSamples());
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
    KeepTryingTheWaitingSamples(secondsSinceLastCall);
    NameTheAircraftOnce();
    const float t = XPLMGetDataf(LocalTimeRef);
    const bool paused = !LocalTimeSeen || t == RulesLocalTime;
    RulesLocalTime = t;
    LocalTimeSeen = true;
    if (paused) return;
    switch (NextAutoRecordAction(Memory, Read(secondsSinceLastCall), RunGoesOn(RunNow))) {
    case AutoRecordAction::Start: StartAsTheRunSays(MoveRun(RunEvent::AutomaticStart).actions); break;
    case AutoRecordAction::StartNextPart: StartAsTheRunSays(MoveRun(RunEvent::AutomaticNextPart).actions); break;
    case AutoRecordAction::Stop:
        // A held flight that ends leaves its samples waiting; the retries still save them.
        if (MoveRun(RunEvent::AutomaticStop).actions & kSaveRun) StopAutomaticRun();
        break;
    case AutoRecordAction::None: break;
    }
}

void AutoRecordAircraftLoaded() {
    const std::uint32_t actions = MoveRun(RunEvent::AnotherAircraft).actions;
    if (actions & kSaveRun) StopRecording();   // a held flight's waiting samples are still saved
    if (actions & kForgetFlight) ForgetFlight(Memory);
}
