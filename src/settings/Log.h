// The log writer. Entries go to the debug output channel and to ZephraneRecorderLog.txt in the
// data directory, one line each, no decoration. The file is opened and closed around every
// entry so it is complete on disk whatever happens to X-Plane afterwards.
//
// A text longer than an entry holds (254 characters for LogAlways, 510 for LogToFile) is cut.
// Where the platform has no OutputDebugStringA the debug channel is XPLMDebugString, so the
// entries land in X-Plane's own Log.txt.
#pragma once

void ResetLogFile();
void LogAlways(const char *text);
void LogToFile(const char *text, int level);
