// ZephraneRecorder.ini: an INI-style file of sections and "KEY = value" entries, read once at
// start. Lines are upper-cased first; a line with ";" anywhere is a comment; a line with "]"
// is a section line; a line with "=" is an entry, split at its last "=", the one character
// before the "=" dropped from the key.
//
// Lines the format leaves undefined are ignored and said so in the log once per kind, the
// first named in full, the rest counted: an entry before any section, a section line without
// a name (the entries under it are ignored too), entry lines beyond the table's 1024 rows, and
// lines longer than 255 characters (each skipped whole, as one line).
// Only a regular file is read (a folder, a device or a pipe is reported and left alone), and
// at most kConfigLineLimit lines of it. A FRAMERATE that is not a finite number, or so small
// that its interval is no finite float, counts as no number (25).
#pragma once

#include <cstdint>
#include <cstdio>

struct ConfigEntry {
    char Section[256];
    char Key[256];
    char Value[256];
};

constexpr int kConfigTableRows = 1024;
constexpr int kConfigLineLimit = 16384;
extern ConfigEntry ConfigTable[kConfigTableRows];

enum {
    kParseNoFile = 0,
    kParseBadSection = 1,
    kParseBadConfigKey = 2,
    kParseBadDebugKey = 3,
    kParseNotAFile = 4,   // a folder, a device or a pipe: never opened
    kParseSuccess = -1
};

int ParseConfigFile(const char *directory);
bool LoadConfiguration();

// The table-filling half of the parser, for a file already open; returns the rows used.
int ReadConfigTable(std::FILE *file);
