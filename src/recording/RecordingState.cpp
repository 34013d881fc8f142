#include "recording/RecordingState.h"

int32_t XPlaneVersion = 0;
int32_t WindowsCreated = 0;
int32_t RecordingActive = 0;
int32_t StopOn = 0;
float LastLocalTime = 0.0f;
uint32_t DataPointCounter = 0;
