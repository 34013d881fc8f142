#include "recording/AutomaticRun.h"

#include <cstring>
#include <ctime>

#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "platform/XPlaneSdk.h"
#include "recording/AutomaticName.h"
#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingRun.h"
#include "recording/RecordingState.h"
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

Part Opened{};          // the part this module opened last, at OpenedPath
char OpenedPath[512];
Part Saved{};           // where the last save this module made went
Part Refused{};         // where the samples waiting after a refused save belong

// The open file's part: the one this module opened, or a file the user named, part 1 of its
// own stem.
Part PartOfOpenFile() {
    if (Opened.number > 0 && std::strcmp(DataFileName, OpenedPath) == 0) return Opened;
    Part part{};
    StemOfDataFileName(part.stem, sizeof part.stem, ShownName(DataFileName));
    part.number = 1;
    return part;
}

// Saves the run with `stop`, noting where the samples went or, refused, where they belong.
bool SaveRun(int (*stop)()) {
    const Part part = PartOfOpenFile();
    if (!stop()) {
        Refused = part;
        return false;
    }
    Saved = part;
    return true;
}

// `tell`: the pilot gets the message of a name that cannot be opened; a retry only logs it.
bool OpenPart(const char *stem, int from, bool tell) {
    char name[256], path[512];
    const int number = FirstFreePart(name, sizeof name, stem, from);
    if (number == 0 || !ComposeDataPath(path, sizeof path, name)) {
        LogToFile("No free name for an automatic recording file", 1);
        if (tell) ShowMessageBox(kErrorTitle, "Unable to create Data File.", "No free file name.");
        return false;
    }
    char why[256];
    if (!OpenForTheNextRun(path, name, why, sizeof why)) {
        if (tell) ShowMessageBox(kErrorTitle, "Unable to create Data File.", why);
        else LogToFile(why, 1);
        return false;
    }
    MarkDataFileAutomatic();
    CopyText(Opened.stem, sizeof Opened.stem, stem);
    Opened.number = number;
    CopyText(OpenedPath, sizeof OpenedPath, path);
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

}  // namespace

void StartRunAsCommanded() {
    if (RecordingActive) return;
    if (!DataFileIsOpen() && !OpenAutomaticallyNamedFile(true)) return;
    StartRecording();
}

bool ContinueRunInNextPart() {
    char saved[512];
    CopyText(saved, sizeof saved, DataFileName);
    if (!SaveRun(StopRecording)) return false;
    if (!OpenPart(Saved.stem, Saved.number + 1, true)) return true;
    char entry[1024];
    FormatText(entry, sizeof entry, "Recording Buffer Full: %s saved, the recording goes on in %s",
               ShownName(saved), ShownName(DataFileName));
    LogToFile(entry, 2);
    StartRecording();
    return true;
}

void StopAutomaticRun() { SaveRun(StopRecording); }

void StartRunInNextPart() {
    if (RecordingActive) return;
    if (!DataFileIsOpen() && Saved.number > 0 && !OpenPart(Saved.stem, Saved.number + 1, true)) return;
    StartRunAsCommanded();
}

bool FullBufferWaits() { return !RecordingActive && RecordCount >= kRecordCapacity; }

bool SaveWaitingSamples() {
    if (!DataFileIsOpen()) {
        const bool opened = Refused.number > 0 ? OpenPart(Refused.stem, Refused.number, false)
                                               : OpenAutomaticallyNamedFile(false);
        if (!opened) return false;
    }
    char path[512];
    CopyText(path, sizeof path, DataFileName);
    if (!SaveRun(StopRecordingQuietly)) return false;
    char entry[1024];
    FormatText(entry, sizeof entry, "Recording Buffer Full: the waiting samples were saved in %s", ShownName(path));
    LogToFile(entry, 2);
    return true;
}
