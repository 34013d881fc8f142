#include "autorecord/AutomaticRun.h"

#include <ctime>

#include "autorecord/AutomaticName.h"
#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "platform/XPlaneSdk.h"
#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "run/RecordingRun.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

namespace {

// The open file's name as the dialog shows it (its whole path, should it lie elsewhere).
const char *ShownName(const char *path) {
    const char *name = NameInDataDirectory(path);
    return name ? name : path;
}

// A file as a part of a flight: "<stem>.zrf" is part 1, "<stem>_<part>.zrf" the others.
struct Part {
    char stem[256];
    int number;   // 0: none
};

Part Opened{};          // the part this module opened last, the open file while it is automatic
Part Saved{};           // where the last save this module made went
Part Refused{};         // where the samples waiting after a refused save belong

// The open file's part: the one this module opened, or a file the user named, part 1 of its
// own stem.
Part PartOfOpenFile() {
    if (Opened.number > 0 && DataFileIsAutomatic()) return Opened;
    Part part{};
    StemOfDataFileName(part.stem, sizeof part.stem, ShownName(DataFileName));
    part.number = 1;
    return part;
}

// Saves the run, noting where the samples went or, refused, where they belong.
RunSave SaveRun(bool quiet) {
    const Part part = PartOfOpenFile();
    const RunSave outcome = SaveRecording(quiet);
    if (outcome.saved) Saved = part;
    else Refused = part;
    return outcome;
}

// `tell`: the pilot gets the message of a name that cannot be opened; a retry only logs it.
bool OpenPart(const char *stem, int from, bool tell) {
    char name[256], path[512];
    const int number = FirstFreePart(name, sizeof name, stem, from);
    if (number == 0 || !ComposeDataPath(path, sizeof path, name)) {
        LogToFile("No free name for an automatic recording file", kLogError);
        if (tell) ShowMessageBox(kErrorTitle, "Unable to create Data File.", "No free file name.");
        return false;
    }
    char why[256];
    if (!OpenForTheNextRun(path, name, why, sizeof why)) {
        if (tell) ShowMessageBox(kErrorTitle, "Unable to create Data File.", why);
        else LogToFile(why, kLogError);
        return false;
    }
    MarkDataFileAutomatic();
    CopyText(Opened.stem, sizeof Opened.stem, stem);
    Opened.number = number;
    return true;
}

bool OpenAutomaticallyNamedFile(bool tell) {
    char acf[256] = "", acfPath[512] = "";
    XPLMGetNthAircraftModel(XPLM_USER_AIRCRAFT, acf, acfPath);
    acf[sizeof acf - 1] = '\0';
    char stem[128];
    if (!FormAutomaticStem(stem, sizeof stem, acf, std::time(nullptr))) return false;
    return OpenPart(stem, 1, tell);
}

// The saved full buffer's run goes on in the next part of its name.
void GoOnInNextPart(const char *savedPath) {
    if (!OpenPart(Saved.stem, Saved.number + 1, true)) return;
    char entry[1024];
    FormatText(entry, sizeof entry, "Recording Buffer Full: %s saved, the recording goes on in %s",
               ShownName(savedPath), ShownName(DataFileName));
    LogToFile(entry, kLogEvent);
    StartRecording();
}

}  // namespace

void StartRunAsCommanded() {
    if (RecordingActive) return;
    if (!DataFileIsOpen() && !OpenAutomaticallyNamedFile(true)) return;
    StartRecording();
}

void SaveFullBuffer() {
    if (!(MoveRun(RunEvent::BufferFull).actions & kSaveRun)) return;
    char saved[512];
    CopyText(saved, sizeof saved, DataFileName);
    const std::uint32_t after = SaveRun(false).actions;
    if (after & kTellSavedAndStopped)
        ShowMessageBox(kInformationTitle, "Recording Buffer Full.", "The recording was saved and stopped.");
    if (after & kGoOnInNextPart) GoOnInNextPart(saved);
    if (after & kLogHeld) {
        char entry[128];
        FormatText(entry, sizeof entry, "Recording Buffer Full: the samples wait, saved as soon as the disk takes them (tried every %.0f s)",
                   static_cast<double>(kRetrySeconds));
        LogToFile(entry, kLogError);
    }
}

void StopAutomaticRun() { SaveRun(false); }

void StartRunInNextPart() {
    if (RecordingActive) return;
    if (!DataFileIsOpen() && Saved.number > 0 && !OpenPart(Saved.stem, Saved.number + 1, true)) return;
    StartRunAsCommanded();
}

std::uint32_t SaveWaitingSamples() {
    if (!DataFileIsOpen()) {
        const bool opened = Refused.number > 0 ? OpenPart(Refused.stem, Refused.number, false)
                                               : OpenAutomaticallyNamedFile(false);
        if (!opened) return kNoRunAction;
    }
    char path[512];
    CopyText(path, sizeof path, DataFileName);
    const RunSave outcome = SaveRun(true);
    if (!outcome.saved) return kNoRunAction;
    char entry[1024];
    FormatText(entry, sizeof entry, "Recording Buffer Full: the waiting samples were saved in %s", ShownName(path));
    LogToFile(entry, kLogEvent);
    return outcome.actions;
}
