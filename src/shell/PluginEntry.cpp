// The five entry points X-Plane calls, and the start-up and shut-down order of the recorder.
// Nothing here may throw: X-Plane calls these through C, so each is noexcept and an escaping
// exception ends in std::terminate here rather than unwinding through the simulator.
#include <cstring>

#include "autorecord/AutoRecord.h"
#include "dialogs/DataDisplay.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SaveFileDialog.h"
#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "indicator/RecordingLight.h"
#include "mainwindow/MainWindow.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemPath.h"
#include "platform/XPlaneSdk.h"
#include "recording/AircraftPath.h"
#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "run/RecordingRun.h"
#include "run/Sampler.h"
#include "safetynet/JournalWriter.h"
#include "safetynet/SafetyNet.h"
#include "safetynet/SafetyNetRecovery.h"
#include "settings/Configuration.h"
#include "settings/Log.h"
#include "settings/Settings.h"
#include "shell/Commands.h"
#include "shell/FlightLoop.h"
#include "shell/RecorderMenu.h"
#include "shell/RecoveryNotice.h"
#include "text/BoundedText.h"
#include "text/ProductText.h"
#include "widgets/WindowPlacement.h"

namespace {

void BuildDataDirectory() {
    char root[kSystemPathSize];
    ReadSystemPath(root);
    // The host's own separator, so the paths work on every platform X-Plane runs on.
    SetDataDirectory(root, XPLMGetDirectorySeparator());
}

}  // namespace

PLUGIN_API int XPluginStart(char *outName, char *outSignature, char *outDescription) noexcept {
    BuildDataDirectory();
    XPlaneVersion = 0;
    XPLMGetVersions(&XPlaneVersion, nullptr, nullptr);
    SetUpWindowPlacement();   // before any window: every one is built the new way or none
    CopyText(outName, 256, kPluginName);
    CopyText(outSignature, 256, kPluginSignature);
    CopyText(outDescription, 256, kPluginDescription);

    ResetLogFile();
    char banner[256];
    FormatText(banner, sizeof banner, "%s %s %s", kRecorderTitle, kRecorderVersion, kRecorderAttribution);
    LogAlways(banner);
    SetDefaultSettings();
    LoadConfiguration();
    // Before any run can start: a crash's recording goes into its file ahead of everything new.
    // Only the log and the settings file, neither of them a recording, were touched so far.
    // Copies a crash left on their way to replacing a file go first; what they were to
    // replace is whole.
    RemoveStaleReplacements(DataDirectory, IsReplacementCopyName);
    KeepRecoveryNotice(RecoverSafetyNets());

    CreateRecorderMenu();
    CreateRecorderCommands();
    SetUpRecordingLight(ShowRecorderWindows);   // a click on it does what Run does
    WindowsCreated = 0;
    LookUpSimDataRefs();
    ForgetRun();
    XPLMRegisterFlightLoopCallback(RecorderFlightLoop, 1.0f, nullptr);
    DataPointCounter = 0;
    if (!AllocateRecordBuffer()) LogToFile("Unable to allocate the recording buffer; recording is not possible.", kLogError);
    SetFixedHeaderFields(FrameRate);
    LookUpTriggerDataRefs();
    LookUpAutoRecordDataRefs();
    LastLocalTime = 0.0f;
    return 1;
}

PLUGIN_API void XPluginStop(void) noexcept {
    XPLMUnregisterFlightLoopCallback(RecorderFlightLoop, nullptr);
    WaitForSafetyNetWrites();
    RemoveRecorderCommands();
    RemoveRecordingLight();
    // X-Plane is going away: samples not yet written are saved, not lost. A run that kept none
    // has nothing to save: the chosen file stays as it is, and so does an existing recording.
    std::uint32_t actions = MoveRun(RunEvent::XPlaneQuitting).actions;
    bool saveFailed = false;
    if (actions & kSaveRun) {
        const RunSave outcome = SaveRecording(false);
        saveFailed = !outcome.saved;
        actions |= outcome.actions & kKeepJournalAtQuit;   // refused: the samples stay in the journal
    }
    if (actions & kEndJournal) EndSafetyNet();
    DropRetiredSafetyNet();
    if (actions & kKeepJournalAtQuit) KeepSafetyNetAtQuit(saveFailed);
    CloseDataFileUnwritten();
    StopJournalWriter();   // no thread outlives the library
    ReleaseRecordBuffer();
    if (WindowsCreated == 1) {
        DestroyMainWindow();
        DestroyDataDisplayWindow();
        WindowsCreated = 0;
    }
    DestroyMessageDialog();
    DestroySaveFileDialog();
    DestroyRecorderMenu();
}

PLUGIN_API int XPluginEnable(void) noexcept { return 1; }

// Nothing else changes, but no journal write goes on while the plug-in is off.
PLUGIN_API void XPluginDisable(void) noexcept { WaitForSafetyNetWrites(); }

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID inFrom, int inMessage, void *inParam) noexcept {
    if (inFrom != XPLM_PLUGIN_XPLANE) return;
    // The windows go with the pilot as the headset goes on and off, not a flight-loop call later.
    if (inMessage == XPLM_MSG_ENTERED_VR) FollowPilotIntoHeadset();
    if (inMessage == XPLM_MSG_EXITING_VR) FollowPilotOutOfHeadset();
    if (inMessage != XPLM_MSG_PLANE_LOADED || reinterpret_cast<intptr_t>(inParam) != 0) return;
    AutoRecordAircraftLoaded();   // the run of the aircraft before is saved under its own name
    StoreLoadedAircraftPath();
}
