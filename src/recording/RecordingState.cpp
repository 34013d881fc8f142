#include "recording/RecordingState.h"

#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "settings/Settings.h"

int32_t XPlaneVersion = 0;
int32_t WindowsCreated = 0;
RunState RunNow = RunState::NoRun;
int32_t RecordingActive = 0;
int32_t StopOn = 0;
float LastLocalTime = 0.0f;
uint32_t DataPointCounter = 0;

RunStep MoveRun(RunEvent event) {
    const RunReadings now{AutoRecordEnabled != 0, DataFileIsOpen(), RecordCount > 0, RecordCount >= kRecordCapacity};
    const RunStep step = NextRunStep(RunNow, event, now);
    RunNow = step.next;
    RecordingActive = RunNow == RunState::Recording ? 1 : 0;
    return step;
}

void ForgetRun() {
    RunNow = RunState::NoRun;
    RecordingActive = 0;
}
