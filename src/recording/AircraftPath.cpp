#include "recording/AircraftPath.h"

#include <cstring>

#include "platform/SystemPath.h"
#include "platform/XPlaneSdk.h"
#include "recording/RecordingFile.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

namespace {

struct AircraftModel {
    char fileName[256];
    char path[512];
};

AircraftModel ReadUserAircraft() {
    AircraftModel model;
    model.fileName[0] = model.path[0] = '\0';
    XPLMGetNthAircraftModel(XPLM_USER_AIRCRAFT, model.fileName, model.path);
    model.fileName[sizeof model.fileName - 1] = '\0';
    model.path[sizeof model.path - 1] = '\0';
    return model;
}

AircraftModel QueryUserAircraft() {
    AircraftModel model = ReadUserAircraft();
    char text[512];
    FormatText(text, sizeof text, "GetAircraftModel :: FileName = %s, AircraftPath = %s", model.fileName, model.path);
    LogToFile(text, kLogDetail);
    return model;
}

void LogAircraftUsed() {
    LogToFile("Aircraft used in this recording", kLogEvent);
    LogToFile(RecorderHeader.UserAircraftPath, kLogEvent);
}

// Stores `relative` in the header; logs at level 1 when it had to be cut.
void StoreRelativePath(const char *relative, const char *fullPath) {
    if (!CopyText(RecorderHeader.UserAircraftPath, sizeof RecorderHeader.UserAircraftPath, relative)) {
        char text[600];
        FormatText(text, sizeof text, "Aircraft path too long %s", fullPath);
        LogToFile(text, kLogError);
    }
}

// The path less X-Plane's root, or null when it does not begin with the root. An X-Plane folder
// whose own path holds "Aircraft" (say under "Aircraft Sims/") is never searched for it.
const char *BelowRoot(const char *path) {
    char root[kSystemPathSize];
    ReadSystemPath(root);
    std::size_t rootLength = std::strlen(root);
    return std::strncmp(path, root, rootLength) == 0 ? path + rootLength : nullptr;
}

// Stop's fallback: the path from its first "Aircraft" on, below the root when it is there.
const char *AircraftFolderIn(const char *fullPath) {
    const char *below = BelowRoot(fullPath);
    return std::strstr(below ? below : fullPath, "Aircraft");
}

}  // namespace

void StoreLoadedAircraftPath() {
    AircraftModel model = QueryUserAircraft();
    const char *relative = BelowRoot(model.path);
    if (!relative) {
        relative = std::strstr(model.path, "Aircraft");
        if (!relative) relative = "";
    }
    StoreRelativePath(relative, model.path);
    LogAircraftUsed();
}

void DeriveAircraftPathAtStop() {
    LogToFile("Recording Stopped\n", kLogDetail);
    LogToFile("ZPR_ZephraneConfig.UserAircraftPath length is zero\n", kLogDetail);
    LogToFile("Will get user aircraft name again.\n", kLogDetail);
    AircraftModel model = QueryUserAircraft();
    const char *aircraft = AircraftFolderIn(model.path);
    if (!aircraft) {
        char text[600];
        FormatText(text, sizeof text, "Error on AircraftPath %s", model.path);
        LogToFile(text, kLogError);
        return;
    }
    StoreRelativePath(aircraft, model.path);
    LogAircraftUsed();
}

void AircraftPathStopWouldTake(char *path, std::size_t size) {
    AircraftModel model = ReadUserAircraft();
    const char *aircraft = AircraftFolderIn(model.path);
    CopyText(path, size, aircraft ? aircraft : "");
}
