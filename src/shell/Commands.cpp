#include "shell/Commands.h"

#include "autorecord/AutomaticRun.h"
#include "platform/XPlaneSdk.h"
#include "recording/RecordingState.h"
#include "run/RecordingRun.h"
#include "shell/RecorderMenu.h"

namespace {

void Toggle() {
    if (RecordingActive) PressStop();
    else StartRunAsCommanded();
}

struct RecorderCommand {
    const char *name;
    const char *description;   // shown in X-Plane's keyboard and joystick settings
    void (*act)();
    XPLMCommandRef ref;
};

RecorderCommand Commands[] = {
    {"zephrane/recorder/start", "Zephrane Recorder: start recording", StartRunAsCommanded, nullptr},
    {"zephrane/recorder/stop", "Zephrane Recorder: stop and save the recording", PressStop, nullptr},
    {"zephrane/recorder/toggle", "Zephrane Recorder: start or stop recording", Toggle, nullptr},
    {"zephrane/recorder/show_window", "Zephrane Recorder: show the recorder window", ShowRecorderWindows, nullptr},
    {"zephrane/recorder/pop_out", "Zephrane Recorder: pop the recorder window out or back in",
     PopRecorderWindowOutOrBackIn, nullptr},
};

// A held key gives Continue every frame and End on release: only its press acts.
int HandleRecorderCommand(XPLMCommandRef, XPLMCommandPhase inPhase, void *inRefcon) noexcept {
    if (inPhase == xplm_CommandBegin) static_cast<const RecorderCommand *>(inRefcon)->act();
    return 1;
}

}  // namespace

void CreateRecorderCommands() {
    for (RecorderCommand &c : Commands) {
        c.ref = XPLMCreateCommand(c.name, c.description);
        if (c.ref) XPLMRegisterCommandHandler(c.ref, HandleRecorderCommand, 1, &c);
    }
}

void RemoveRecorderCommands() {
    for (RecorderCommand &c : Commands) {
        if (c.ref) XPLMUnregisterCommandHandler(c.ref, HandleRecorderCommand, 1, &c);
        c.ref = nullptr;
    }
}
