#include "recording/AutoRecord.h"

#include "platform/XPlaneSdk.h"
#include "recording/AircraftPath.h"
#include "recording/AutoRecordRules.h"
#include "recording/AutomaticRun.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingRun.h"
#include "recording/RecordingState.h"
#include "recording/Sampler.h"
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

// A flight whose full buffer the disk refused: its samples wait, no run can record, and the
// rules take the flight for a run going on. Once a retry saves the samples, the run goes on in
// the next part of their name, or (a flight begun while they waited) under a name of its own.
enum class Held { None, NextPart, NewName };
Held HeldRun = Held::None;
float SecondsSinceRetry = 0.0f;
constexpr float kRetrySeconds = 10.0f;   // a refused save can take a while; not every frame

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

void KeepTryingTheWaitingSamples(float seconds) {
    // Saved by the pilot's own Stop (or nothing waits): that ends a held flight as a Stop does.
    if (!FullBufferWaits()) {
        HeldRun = Held::None;
        return;
    }
    SecondsSinceRetry += seconds;
    if (SecondsSinceRetry < kRetrySeconds) return;
    SecondsSinceRetry = 0.0f;
    if (!SaveWaitingSamples()) return;
    const Held how = HeldRun;
    HeldRun = Held::None;
    if (how == Held::NextPart) StartRunInNextPart();
    else if (how == Held::NewName) StartRunAsCommanded();
}

void StartUnlessSamplesWait(Held how) {
    if (FullBufferWaits()) HeldRun = how;
    else if (how == Held::NextPart) StartRunInNextPart();
    else StartRunAsCommanded();
}

}  // namespace

void LookUpAutoRecordDataRefs() {
    Memory = AutoRecordMemory{};
    HeldRun = Held::None;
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
    if (RecordingActive && RecordCount >= kRecordCapacity && !ContinueRunInNextPart()) {
        char entry[128];
        FormatText(entry, sizeof entry, "Recording Buffer Full: the samples wait, saved as soon as the disk takes them (tried every %.0f s)",
                   static_cast<double>(kRetrySeconds));
        LogToFile(entry, 1);
        HeldRun = Held::NextPart;
        SecondsSinceRetry = 0.0f;
    }
    KeepTryingTheWaitingSamples(secondsSinceLastCall);
    NameTheAircraftOnce();
    const float t = XPLMGetDataf(LocalTimeRef);
    const bool paused = !LocalTimeSeen || t == RulesLocalTime;
    RulesLocalTime = t;
    LocalTimeSeen = true;
    if (paused) return;
    const bool running = RecordingActive != 0 || HeldRun != Held::None;
    switch (NextAutoRecordAction(Memory, Read(secondsSinceLastCall), running)) {
    case AutoRecordAction::Start: StartUnlessSamplesWait(Held::NewName); break;
    case AutoRecordAction::StartNextPart: StartUnlessSamplesWait(Held::NextPart); break;
    case AutoRecordAction::Stop:
        // A held flight that ends leaves its samples waiting; the retries still save them.
        if (HeldRun == Held::None) StopAutomaticRun();
        HeldRun = Held::None;
        break;
    case AutoRecordAction::None: break;
    }
}

void AutoRecordAircraftLoaded() {
    if (!AutoRecordEnabled) return;
    if (RecordingActive) StopRecording();
    HeldRun = Held::None;   // its waiting samples are still saved
    ForgetFlight(Memory);
}
