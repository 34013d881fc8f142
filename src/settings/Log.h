// The log writer. Entries go to the debug output channel and to ZephraneRecorderLog.txt in the
// data directory, one line each, no decoration. The file is opened and closed around every
// entry so it is complete on disk whatever happens to X-Plane afterwards; only a run of entries
// made in one go (the dialog's listing) holds it open from HoldLogFile to ReleaseLogFile, which
// changes nothing the file receives.
//
// A text longer than an entry holds (254 characters for LogAlways, 510 for LogToFile) is cut.
// Where the platform has no OutputDebugStringA the debug channel is XPLMDebugString, so the
// entries land in X-Plane's own Log.txt.
#pragma once

// What a LogToFile entry is, by the threshold it needs (DebugLoggingLevel): an error reaches the
// log at every threshold that logs at all, the course of events from 2, detail only from 3.
enum LogLevel : int {
    kLogError = 1,
    kLogEvent = 2,
    kLogDetail = 3,
};

void ResetLogFile();
void LogAlways(const char *text);
void LogToFile(const char *text, LogLevel level);
// Keeps the log file open for the entries to come, when an entry at `level` would reach it.
void HoldLogFile(LogLevel level);
void ReleaseLogFile();
