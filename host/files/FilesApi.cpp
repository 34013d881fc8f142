// Paths, folders, versions and the user's aircraft, as X-Plane reports them in legacy path mode
// (the host's own separator, a system path ending with it).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "state/HostState.h"
#include "platform/Platform.h"

namespace {

// X-Plane copies with truncation into the caller's buffer of the documented size.
void copyOut(char *out, size_t size, const std::string &text) {
    if (!out || size == 0) return;
    size_t n = std::min(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

std::vector<std::string> listFolder(const char *path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;   // unsorted, folders included, as readdir gives them
}

}  // namespace

extern "C" {

XPLM_API void XPLMGetSystemPath(char *outSystemPath) {
    auto &s = xphost::current();
    copyOut(outSystemPath, 512, xphost::platform::nativePathString(s.root) + s.separator);
}

XPLM_API void XPLMGetPrefsPath(char *outPrefsPath) {
    auto &s = xphost::current();
    auto prefs = s.root / "Output" / "preferences" / "X-Plane.prf";
    copyOut(outPrefsPath, 512, xphost::platform::nativePathString(prefs));
}

XPLM_API const char *XPLMGetDirectorySeparator(void) { return xphost::platform::nativeSeparator(); }

XPLM_API char *XPLMExtractFileAndPath(char *inFullPath) {
    if (!inFullPath) return inFullPath;
    char sep = xphost::platform::nativeSeparator()[0];
    size_t len = std::strlen(inFullPath);
    if (len > 0 && inFullPath[len - 1] == sep) inFullPath[--len] = '\0';
    char *last = std::strrchr(inFullPath, sep);
    if (!last) return inFullPath;
    *last = '\0';
    return last + 1;
}

XPLM_API int XPLMGetDirectoryContents(const char *inDirectoryPath, int inFirstReturn, char *outFileNames,
                                      int inFileNameBufSize, char **outIndices, int inIndexCount,
                                      int *outTotalFiles, int *outReturnedFiles) {
    // X-Plane wants the folder without its trailing separator; one named with it lists as empty
    // here, so a plug-in that forgets to take it off finds out.
    const size_t length = inDirectoryPath ? std::strlen(inDirectoryPath) : 0;
    const bool trailing = length > 1 && (inDirectoryPath[length - 1] == '/' || inDirectoryPath[length - 1] == '\\');
    std::vector<std::string> names = length && !trailing ? listFolder(inDirectoryPath) : std::vector<std::string>{};
    if (outTotalFiles) *outTotalFiles = static_cast<int>(names.size());
    int bufSize = outFileNames ? inFileNameBufSize : 0;
    int returned = 0;
    if (outReturnedFiles) *outReturnedFiles = 0;
    if (bufSize <= 0 || (outIndices && inIndexCount <= 0)) return 0;
    int used = 0;
    for (size_t i = static_cast<size_t>(std::max(inFirstReturn, 0)); i < names.size(); ++i) {
        int need = static_cast<int>(names[i].size()) + 1;
        if (used + need > bufSize || (outIndices && returned >= inIndexCount)) {
            if (outReturnedFiles) *outReturnedFiles = returned;
            return 0;
        }
        std::memcpy(outFileNames + used, names[i].c_str(), need);
        if (outIndices) outIndices[returned] = outFileNames + used;
        used += need;
        ++returned;
    }
    if (outReturnedFiles) *outReturnedFiles = returned;
    // Success needs room for the closing empty string and, with indices, the closing NULL.
    if (used + 1 > bufSize || (outIndices && returned + 1 > inIndexCount)) return 0;
    outFileNames[used] = '\0';
    if (outIndices) outIndices[returned] = nullptr;
    return 1;
}

XPLM_API void XPLMGetVersions(int *outXPlaneVersion, int *outXPLMVersion, XPLMHostApplicationID *outHostID) {
    auto &s = xphost::current();
    if (outXPlaneVersion) *outXPlaneVersion = s.options.xplaneVersion;
    if (outXPLMVersion) *outXPLMVersion = s.options.xplmVersion;
    if (outHostID) *outHostID = xplm_Host_XPlane;
}

XPLM_API XPLMLanguageCode XPLMGetLanguage(void) { return xplm_Language_English; }

XPLM_API void XPLMDebugString(const char *inString) {
    if (inString) xphost::current().debug += inString;
}

XPLM_API void XPLMGetNthAircraftModel(int inIndex, char *outFileName, char *outPath) {
    auto &s = xphost::current();
    // Only the user's aircraft flies in this simulator; other slots are empty.
    copyOut(outFileName, 256, inIndex == 0 ? s.aircraftFileName : std::string());
    copyOut(outPath, 512, inIndex == 0 ? s.aircraftFullPath : std::string());
}

XPLM_API void XPLMCountAircraft(int *outTotalAircraft, int *outActiveAircraft, XPLMPluginID *outController) {
    if (outTotalAircraft) *outTotalAircraft = 1;
    if (outActiveAircraft) *outActiveAircraft = 1;
    if (outController) *outController = XPLM_NO_PLUGIN_ID;
}


}  // extern "C"
