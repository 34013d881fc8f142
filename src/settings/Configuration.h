// ZephraneRecorder.ini: an INI-style file of sections and "KEY = value" entries, read once at
// start. Lines are upper-cased first; a line with ";" anywhere is a comment; a line with "]"
// is a section line; a line with "=" is an entry, split at its last "=", the one character
// before the "=" dropped from the key.
//
// Lines the format leaves undefined are ignored with a line in the log: an entry before any
// section, a section line without a name (the entries under it are ignored too), and entry
// lines beyond the table's 1024 rows. A FRAMERATE that is not a finite number, or so small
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
extern ConfigEntry ConfigTable[kConfigTableRows];

enum {
    kParseNoFile = 0,
    kParseBadSection = 1,
    kParseBadConfigKey = 2,
    kParseBadDebugKey = 3,
    kParseSuccess = -1
};

int ParseConfigFile(const char *directory);
bool LoadConfiguration();

// The table-filling half of the parser, for a file already open; returns the rows used.
int ReadConfigTable(std::FILE *file);
