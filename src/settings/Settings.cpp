#include "settings/Settings.h"

int32_t LogFileEnabled = 0;
int32_t DebugViewEnabled = 0;
float FrameRate = 0.0f;
int32_t DebugLoggingLevel = 0;
int32_t DebugViewLevel = 0;
int32_t AutoRecordEnabled = 0;
int32_t IndicatorEnabled = 0;

void SetDefaultSettings() {
    DebugLoggingLevel = 2;
    FrameRate = 25.0f;
    LogFileEnabled = 0;
    DebugViewEnabled = 0;
    DebugViewLevel = 0;
    AutoRecordEnabled = 0;
    IndicatorEnabled = 1;
}
