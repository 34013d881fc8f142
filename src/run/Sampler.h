// The sampler: reads the user aircraft's state from X-Plane, keeps a sample when the aircraft
// moved or turned (every sample while its indicated airspeed is not above zero), and appends
// kept samples to the record buffer. Runs only inside the flight loop, so it never logs.
#pragma once

#include "platform/XPlaneSdk.h"
#include "recording/RecordingFile.h"

constexpr int kSimDataRefCount = 21;
extern const char *const kSimDataRefNames[kSimDataRefCount];
extern XPLMDataRef SimDataRefs[kSimDataRefCount];
extern XPLMDataRef AirspeedRef;
extern XPLMDataRef LocalTimeRef;
extern ZPR_DataPoint CurrentSample;

struct PositionAndAttitude {
    double Latitude, Longitude, Altitude;
    float Pitch, Roll, Heading;
};
extern PositionAndAttitude LastPositionAndAttitude;

void LookUpSimDataRefs();
void LookUpTriggerDataRefs();
bool CaptureSample();
bool ReadPositionAndAttitude();
void ReadGearFlapsAndLights();

// Appends CurrentSample; true when this filled the buffer, which its caller then saves
// (SaveFullBuffer) before anything else happens, so no sample is ever dropped or written
// beyond the buffer.
bool AppendDataPoint();
