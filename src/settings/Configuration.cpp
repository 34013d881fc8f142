#include "settings/Configuration.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "platform/FileChecks.h"
#include "settings/Log.h"
#include "settings/Settings.h"
#include "text/BoundedText.h"
#include "text/ReadLine.h"

ConfigEntry ConfigTable[kConfigTableRows];

namespace {

// A log entry about the settings file, its name put in where the format has %s.
void LogAboutSettingsFile(const char *format) {
    char text[160];
    FormatText(text, sizeof text, format, kSettingsFileName);
    LogAlways(text);
}

void UpperCase(char *line) {
    for (; *line; ++line)
        if (*line >= 'a' && *line <= 'z') *line = static_cast<char>(*line - 'a' + 'A');
}

// Copies text[begin, end) into a field; the callers pass spans of a line of at most 255 characters.
void CopySpan(char *field, std::size_t size, const char *begin, const char *end) {
    std::size_t n = end > begin ? static_cast<std::size_t>(end - begin) : 0;
    if (n > size - 1) n = size - 1;
    std::memcpy(field, begin, n);
    field[n] = '\0';
}

// The parser's reports name the offending text first: "<name> <what is wrong with it>".
void LogAbout(const char *name, const char *what) {
    char text[600];
    FormatText(text, sizeof text, "%s %s", name, what);
    LogAlways(text);
}

int32_t ReadInteger(const char *value) {
    long n = std::strtol(value, nullptr, 10);
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(n);
}

float ReadFrameRate(const char *value) {
    float rate = static_cast<float>(std::atof(value));
    // 0, no number, and a rate whose sampling interval X-Plane could not be given (infinite
    // or too long for a float) all mean the default.
    if (rate == 0.0f || !std::isfinite(rate)) return 25.0f;
    if (rate > 0.0f && !std::isfinite(static_cast<float>(1.0 / static_cast<double>(rate)))) return 25.0f;
    return rate;
}

void LogAboutLongLine(int line) {
    char text[160];
    FormatText(text, sizeof text, "Line %d of %s is longer than 255 characters and is ignored", line, kSettingsFileName);
    LogAlways(text);
}

void LogMoreIgnored(int count, const char *what) {
    if (count < 2) return;
    char text[128];
    FormatText(text, sizeof text, "%d more %s", count - 1, what);
    LogAlways(text);
}

}  // namespace

int ReadConfigTable(std::FILE *file) {
    std::memset(ConfigTable, 0, sizeof ConfigTable);
    int rows = 0, lines = 0;
    // Lines the format leaves undefined are named once, then only counted: a file of a million
    // of them must not write a million log lines.
    int unnamedSections = 0, outsideSection = 0, beyondTable = 0, tooLong = 0;
    bool cut = false;
    char section[256] = "";
    char line[256];
    while (!std::feof(file)) {
        if (lines == kConfigLineLimit) {
            cut = true;
            break;
        }
        bool whole = true;
        if (!ReadWholeLine(line, sizeof line, file, &whole)) break;
        ++lines;
        // No setting is that long; a piece of it read as a line of its own would be taken for one.
        if (!whole) {
            if (tooLong++ == 0) LogAboutLongLine(lines);
            continue;
        }
        UpperCase(line);
        if (std::strchr(line, ';')) continue;
        if (const char *close = std::strrchr(line, ']')) {
            if (close - line < 2) {
                if (unnamedSections++ == 0) LogAbout(line, "has no section name; it and its entries are ignored");
                section[0] = '\0';
            } else {
                CopySpan(section, sizeof section, line + 1, close);
            }
            continue;
        }
        const char *equals = std::strrchr(line, '=');
        if (!equals) continue;
        if (section[0] == '\0') {
            if (outsideSection++ == 0) LogAbout(line, "is not in a section and is ignored");
            continue;
        }
        if (rows == kConfigTableRows) {
            if (beyondTable++ == 0) LogAboutSettingsFile("%s has more than 1024 entries; the rest are ignored");
            continue;
        }
        ConfigEntry &row = ConfigTable[rows++];
        CopyText(row.Section, sizeof row.Section, section);
        // The one character before "=" separates key and "="; a line starting with "=" has no key.
        CopySpan(row.Key, sizeof row.Key, line, equals > line ? equals - 1 : line);
        CopyText(row.Value, sizeof row.Value, equals + 1);
    }
    LogMoreIgnored(unnamedSections, "section lines without a name are ignored too");
    LogMoreIgnored(outsideSection, "entries not in a section are ignored too");
    LogMoreIgnored(tooLong, "lines longer than 255 characters are ignored too");
    if (cut) {
        char text[128];
        FormatText(text, sizeof text, "%s is longer than %d lines; the rest is ignored", kSettingsFileName,
                   kConfigLineLimit);
        LogAlways(text);
    }
    return rows;
}

int ParseConfigFile(const char *directory) {
    char path[512];
    if (!directory || directory[0] == '\0') return kParseNoFile;   // no data directory: never the working folder
    if (!FormatText(path, sizeof path, "%s%s", directory, kSettingsFileName)) return kParseNoFile;
    // A folder would read as an empty file, a device or a pipe might never end or never open.
    FileKind kind = KindOfFile(path);
    if (kind == kOtherFile) return kParseNotAFile;
    if (kind == kNoSuchFile) return kParseNoFile;
    std::FILE *file = std::fopen(path, "r");
    if (!file) return kParseNoFile;
    std::fseek(file, 0, SEEK_SET);
    ReadConfigTable(file);
    std::fclose(file);

    for (int i = 0; i < kConfigTableRows && ConfigTable[i].Section[0] != '\0'; ++i) {
        const ConfigEntry &row = ConfigTable[i];
        if (std::strcmp(row.Section, "CONFIG") == 0) {
            if (std::strcmp(row.Key, "FRAMERATE") == 0) {
                FrameRate = ReadFrameRate(row.Value);
            } else if (std::strcmp(row.Key, "AUTORECORD") == 0) {
                AutoRecordEnabled = ReadInteger(row.Value) != 0 ? 1 : 0;
            } else if (std::strcmp(row.Key, "INDICATOR") == 0) {
                IndicatorEnabled = ReadInteger(row.Value) != 0 ? 1 : 0;
            } else {
                LogAbout(row.Key, "is an invalid field");
                return kParseBadConfigKey;
            }
        } else if (std::strcmp(row.Section, "DEBUG") == 0) {
            if (std::strcmp(row.Key, "LOGFILE") == 0) {
                LogFileEnabled = ReadInteger(row.Value);
            } else if (std::strcmp(row.Key, "DEBUGVIEW") == 0) {
                DebugViewEnabled = ReadInteger(row.Value);
            } else if (std::strcmp(row.Key, "DEBUGVIEWLEVEL") == 0) {
                int32_t level = ReadInteger(row.Value);
                DebugViewLevel = level < 0 ? 0 : level;
            } else if (std::strcmp(row.Key, "DEBUGLOGGINGLEVEL") == 0) {
                int32_t level = ReadInteger(row.Value);
                DebugLoggingLevel = level < 0 ? 0 : level;
            } else {
                LogAbout(row.Key, "is an invalid field");
                return kParseBadDebugKey;
            }
        } else {
            LogAbout(row.Section, "is an invalid section name");
            return kParseBadSection;
        }
    }
    return kParseSuccess;
}

bool LoadConfiguration() {
    LogAboutSettingsFile("Parsing %s file");
    if (DataDirectory[0] == '\0') {
        // Said here, once: the file may well exist, so "not found" would mislead.
        LogAboutSettingsFile("The X-Plane folder's path is too long: %s is not read and no recording can be made.");
        return false;
    }
    char text[64];
    switch (ParseConfigFile(DataDirectory)) {
    case kParseNoFile:
        LogAboutSettingsFile("No %s file found.");
        return false;
    case kParseNotAFile:
        LogAboutSettingsFile("%s is not a regular file and is ignored.");
        return false;
    case kParseBadSection:
        FormatText(text, sizeof text, "Parse Error in %s", "Section Name");
        LogAlways(text);
        return false;
    case kParseBadConfigKey:
    case kParseBadDebugKey:
        FormatText(text, sizeof text, "Parse Error in %s", "Debug data");
        LogAlways(text);
        return false;
    default:
        LogAboutSettingsFile("Parsing of %s file successful");
        return true;
    }
}
