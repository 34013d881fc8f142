#include "recording/RecordingRun.h"

#include "dialogs/MessageBox.h"
#include "recording/AircraftPath.h"
#include "recording/DataFile.h"
#include "recording/MainWindowWidgets.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "recording/SafetyNet.h"
#include "settings/Log.h"
#include "settings/Settings.h"
#include "text/BoundedText.h"

namespace {

bool RefusalQuiet = false;   // StopRecordingQuietly is saving

}  // namespace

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
    ShowRunButtons(true);
    RecordingActive = 1;
    BeginSafetyNet();
    LogToFile("Recording Started", 2);
}

bool StopWouldAct() { return StopOn != 0 && DataFileIsOpen(); }

void PressStop() {
    if (StopWouldAct()) StopRecording();
}

int StopRecording() {
    ShowRunButtons(false);
    RecordingActive = 0;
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
        LogToFile(text, 1);
        if (!RefusalQuiet)
            ShowMessageBox(kErrorTitle, "Unable to write Data File.", "The samples are kept for the next file.");
        SafetyNetAfterRefusedStop(path);
        return 0;   // the samples stay in the buffer for the next file
    }
    RecordCount = 0;
    EndSafetyNet();
    LogToFile("Recording Stopped", 2);
    return 1;
}

int StopRecordingQuietly() {
    RefusalQuiet = true;
    const int saved = StopRecording();
    RefusalQuiet = false;
    return saved;
}

void EndRunOnFullBuffer() {
    // Under AUTORECORD the run goes on in its next part, which the same flight-loop call opens.
    if (AutoRecordEnabled) return;
    if (StopRecording())
        ShowMessageBox(kInformationTitle, "Recording Buffer Full.", "The recording was saved and stopped.");
}

bool OpenForTheNextRun(const char *path, const char *fileName, char *why, std::size_t whySize) {
    if (!OpenDataFile(path, why, whySize)) return false;
    ShowChosenDataFile(fileName);
    LogToFile("Recorded data will be written to :-", 2);
    LogToFile(path, 2);
    return true;
}
