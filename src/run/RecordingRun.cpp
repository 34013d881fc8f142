#include "run/RecordingRun.h"

#include "dialogs/MessageBox.h"
#include "mainwindow/MainWindowWidgets.h"
#include "recording/AircraftPath.h"
#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "safetynet/SafetyNet.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

void StartRecording() {
    if (!DataFileIsOpen()) {
        ShowNoDataFileMessage();
        return;
    }
    if (!RecordBuffer) {
        ShowMessageBox(kErrorTitle, "Unable to Record.", "Not enough memory for the recording buffer.");
        return;
    }
    // A full buffer whose save failed: a run now would lose every new sample unseen.
    if (RecordCount >= kRecordCapacity) {
        ShowMessageBox(kErrorTitle, "Recording Buffer Full.", "Press Stop to save the waiting samples.");
        return;
    }
    const std::uint32_t actions = MoveRun(RunEvent::Record).actions;
    if (!(actions & kStartRun)) return;
    ShowRunButtons(true);
    if (actions & kBeginJournal) BeginSafetyNet();
    else GoOnWithSafetyNet();
    LogToFile("Recording Started", kLogEvent);
}

bool StopWouldAct() { return StopOn != 0 && DataFileIsOpen(); }

void PressStop() {
    if (StopWouldAct() && (MoveRun(RunEvent::Stop).actions & kSaveRun)) StopRecording();
}

RunSave SaveRecording(bool quiet) {
    // A saved run's records are written over by the next: no journal write may still read them.
    WaitForSafetyNetWrites();
    ShowRunButtons(false);
    char path[512];
    CopyText(path, sizeof path, DataFileName);
    DataFileName[0] = '\0';
    if (RecorderHeader.UserAircraftPath[0] == '\0') DeriveAircraftPathAtStop();

    char cause[256];
    const int written = WriteRecordingAndClose(path, cause, sizeof cause);
    LetGoOfUnsavedAutomaticFile();
    if (!written) {
        char text[1024];
        FormatText(text, sizeof text, "Unable to write Data File %s: %s; the samples are kept for the next file",
                   path, cause);
        LogToFile(text, kLogError);
        if (!quiet) ShowMessageBox(kErrorTitle, "Unable to write Data File.", "The samples are kept for the next file.");
        const std::uint32_t actions = MoveRun(RunEvent::Refused).actions;
        if (actions & kJournalNamesRefusal) SafetyNetAfterRefusedStop(path);
        return {false, actions};   // the samples stay in the buffer for the next file
    }
    RecordCount = 0;
    const std::uint32_t actions = MoveRun(RunEvent::Saved).actions;
    if (actions & kEndJournal) EndSafetyNet();
    LogToFile("Recording Stopped", kLogEvent);
    return {true, actions};
}

int StopRecording() { return SaveRecording(false).saved ? 1 : 0; }

int StopRecordingQuietly() { return SaveRecording(true).saved ? 1 : 0; }

bool OpenForTheNextRun(const char *path, const char *fileName, char *why, std::size_t whySize) {
    if (!OpenDataFile(path, why, whySize)) return false;
    ShowChosenDataFile(fileName);
    LogToFile("Recorded data will be written to :-", kLogEvent);
    LogToFile(path, kLogEvent);
    return true;
}
