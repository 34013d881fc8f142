#include "settings/Log.h"

#include <cstdio>
#include <cstring>

#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "platform/DebugOutput.h"
#include "platform/SystemPath.h"
#include "platform/XPlaneSdk.h"
#include "settings/Settings.h"
#include "text/BoundedText.h"

namespace {

constexpr std::size_t kLogAlwaysEntry = 256;
constexpr std::size_t kLogToFileEntry = 512;

// Composed afresh each time from X-Plane's answers, never from DataDirectory: the log is written
// before DataDirectory is set, and into a longer buffer, so a root too long for recordings
// still gets its log.
int ComposeLogPath(char *path, std::size_t size) {
    char root[kSystemPathSize];
    ReadSystemPath(root);
    return ComposeDataFolderPath(path, size, root, XPLMGetDirectorySeparator(), kLogFileName);
}

// The text and its line end in a buffer of the entry's size; a longer text is cut.
void MakeEntry(char *entry, std::size_t size, const char *text) {
    CopyText(entry, size - 1, text);
    std::size_t n = std::strlen(entry);
    entry[n] = '\n';
    entry[n + 1] = '\0';
}

void WriteDebugOutput(const char *entry) {
    if (!WriteToSystemDebugger(entry)) XPLMDebugString(entry);
}

FILE *HeldLogFile = nullptr;

bool LevelLogged(int level) { return DebugLoggingLevel != 0 && level <= DebugLoggingLevel; }

FILE *OpenLogFile() {
    char path[512];
    if (!ComposeLogPath(path, sizeof path)) return nullptr;
    return std::fopen(path, "at");
}

void AppendToLogFile(const char *entry) {
    if (HeldLogFile) {
        std::fwrite(entry, 1, std::strlen(entry), HeldLogFile);
        return;
    }
    FILE *file = OpenLogFile();
    if (!file) return;
    std::fwrite(entry, 1, std::strlen(entry), file);
    std::fclose(file);
}

}  // namespace

void ResetLogFile() {
    char path[512];
    if (!ComposeLogPath(path, sizeof path)) return;
    if (FILE *file = std::fopen(path, "wt")) std::fclose(file);
}

void HoldLogFile(LogLevel level) {
    if (HeldLogFile || !LevelLogged(level) || LogFileEnabled == 0) return;
    HeldLogFile = OpenLogFile();
}

void ReleaseLogFile() {
    if (HeldLogFile) std::fclose(HeldLogFile);
    HeldLogFile = nullptr;
}

void LogAlways(const char *text) {
    char entry[kLogAlwaysEntry];
    MakeEntry(entry, sizeof entry, text);
    WriteDebugOutput(entry);
    AppendToLogFile(entry);
}

void LogToFile(const char *text, LogLevel level) {
    if (!LevelLogged(level)) return;
    char entry[kLogToFileEntry];
    MakeEntry(entry, sizeof entry, text);
    if (DebugViewEnabled != 0 && DebugViewLevel != 0) WriteDebugOutput(entry);
    if (LogFileEnabled == 0) return;
    AppendToLogFile(entry);
}
