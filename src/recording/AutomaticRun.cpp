#include "recording/AutomaticRun.h"

#include <cstring>
#include <ctime>

#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "platform/XPlaneSdk.h"
#include "recording/AutomaticName.h"
#include "recording/DataFile.h"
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

// The parts this module opened: the next part of the open file follows from them.
char PartStem[256];
int PartNumber = 0;
char PartPath[512];

bool OpenPart(const char *stem, int from) {
    char name[256], path[512];
    const int part = FirstFreePart(name, sizeof name, stem, from);
    if (part == 0 || !ComposeDataPath(path, sizeof path, name)) {
        LogToFile("No free name for an automatic recording file", 1);
        ShowMessageBox(kErrorTitle, "Unable to create Data File.", "No free file name.");
        return false;
    }
    char why[256];
    if (!OpenForTheNextRun(path, name, why, sizeof why)) {
        ShowMessageBox(kErrorTitle, "Unable to create Data File.", why);
        return false;
    }
    CopyText(PartStem, sizeof PartStem, stem);
    PartNumber = part;
    CopyText(PartPath, sizeof PartPath, path);
    return true;
}

bool OpenAutomaticallyNamedFile() {
    char acf[256] = "", acfPath[512] = "";
    XPLMGetNthAircraftModel(XPLM_USER_AIRCRAFT, acf, acfPath);
    acf[sizeof acf - 1] = '\0';
    char stem[128];
    if (!FormAutomaticStem(stem, sizeof stem, acf, std::time(nullptr))) return false;
    return OpenPart(stem, 1);
}

}  // namespace

void StartRunAsCommanded() {
    if (RecordingActive) return;
    if (!DataFileIsOpen() && !OpenAutomaticallyNamedFile()) return;
    StartRecording();
}

void ContinueRunInNextPart() {
    char stem[256];
    int next = 2;
    char saved[512];
    CopyText(saved, sizeof saved, DataFileName);
    // A part this module opened goes on with its stem; a file the user named starts its own.
    if (PartNumber > 0 && std::strcmp(saved, PartPath) == 0) {
        CopyText(stem, sizeof stem, PartStem);
        next = PartNumber + 1;
    } else {
        StemOfDataFileName(stem, sizeof stem, ShownName(saved));
    }
    if (!StopRecording()) return;
    if (!OpenPart(stem, next)) return;
    char entry[1024];
    FormatText(entry, sizeof entry, "Recording Buffer Full: %s saved, the recording goes on in %s",
               ShownName(saved), ShownName(DataFileName));
    LogToFile(entry, 2);
    StartRecording();
}
