// The plug-in's settings: filled with defaults at start, then from ZephraneRecorder.ini.
#pragma once

#include <cstdint>

extern int32_t LogFileEnabled;      // non-zero: LogToFile also appends to the log file
extern int32_t DebugViewEnabled;    // with DebugViewLevel: LogToFile writes to the debug output
extern float FrameRate;             // samples per second; negative: a count of flight loops
extern int32_t DebugLoggingLevel;   // LogToFile's threshold; 0 turns it off
extern int32_t DebugViewLevel;      // second switch of the debug output, no threshold
extern int32_t AutoRecordEnabled;   // AUTORECORD: runs start and stop with the flight, and go on past a full buffer
extern int32_t IndicatorEnabled;    // INDICATOR: the recording light shows a run while the main window is hidden

void SetDefaultSettings();
