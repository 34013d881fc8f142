// The recording file: a 280-byte header followed by one 144-byte record per kept sample,
// little-endian, no gaps, no count or checksum (the traffic plug-in that replays recordings
// reads exactly this). The same structures are the recorder's in-memory types.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZPR_ZephraneConfig {
    int32_t HeaderSize;
    int32_t RecordSize;
    int32_t FileVersion;
    int32_t FileType;
    int32_t FrameOffset;
    float RecordedFPS;
    char UserAircraftPath[256];
};

struct ZPR_DataPoint {
    double Latitude;
    double Longitude;
    double Altitude;   // feet
    double LocalX;
    double LocalY;
    double LocalZ;
    float Pitch;
    float Roll;
    float Heading;
    float LandingGear[10];
    float Flaps;
    float Speedbrake;
    float Elevator;
    float Aileron;
    float Rudder;
    int32_t TaxiLights;
    int32_t LandingLights;
    float ElapsedTime;   // between the landing and the beacon lights, as replayers expect
    int32_t BeaconLights;
    int32_t NavLights;
    int32_t StrobeLights;
};

static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE 754 single and double expected");
static_assert(sizeof(ZPR_ZephraneConfig) == 280, "header is 280 bytes");
static_assert(offsetof(ZPR_ZephraneConfig, HeaderSize) == 0, "");
static_assert(offsetof(ZPR_ZephraneConfig, RecordSize) == 4, "");
static_assert(offsetof(ZPR_ZephraneConfig, FileVersion) == 8, "");
static_assert(offsetof(ZPR_ZephraneConfig, FileType) == 12, "");
static_assert(offsetof(ZPR_ZephraneConfig, FrameOffset) == 16, "");
static_assert(offsetof(ZPR_ZephraneConfig, RecordedFPS) == 20, "");
static_assert(offsetof(ZPR_ZephraneConfig, UserAircraftPath) == 24, "");

static_assert(sizeof(ZPR_DataPoint) == 144, "record is 144 bytes");
static_assert(offsetof(ZPR_DataPoint, Latitude) == 0, "");
static_assert(offsetof(ZPR_DataPoint, Longitude) == 8, "");
static_assert(offsetof(ZPR_DataPoint, Altitude) == 16, "");
static_assert(offsetof(ZPR_DataPoint, LocalX) == 24, "");
static_assert(offsetof(ZPR_DataPoint, LocalY) == 32, "");
static_assert(offsetof(ZPR_DataPoint, LocalZ) == 40, "");
static_assert(offsetof(ZPR_DataPoint, Pitch) == 48, "");
static_assert(offsetof(ZPR_DataPoint, Roll) == 52, "");
static_assert(offsetof(ZPR_DataPoint, Heading) == 56, "");
static_assert(offsetof(ZPR_DataPoint, LandingGear) == 60, "");
static_assert(offsetof(ZPR_DataPoint, Flaps) == 100, "");
static_assert(offsetof(ZPR_DataPoint, Speedbrake) == 104, "");
static_assert(offsetof(ZPR_DataPoint, Elevator) == 108, "");
static_assert(offsetof(ZPR_DataPoint, Aileron) == 112, "");
static_assert(offsetof(ZPR_DataPoint, Rudder) == 116, "");
static_assert(offsetof(ZPR_DataPoint, TaxiLights) == 120, "");
static_assert(offsetof(ZPR_DataPoint, LandingLights) == 124, "");
static_assert(offsetof(ZPR_DataPoint, ElapsedTime) == 128, "");
static_assert(offsetof(ZPR_DataPoint, BeaconLights) == 132, "");
static_assert(offsetof(ZPR_DataPoint, NavLights) == 136, "");
static_assert(offsetof(ZPR_DataPoint, StrobeLights) == 140, "");

constexpr int32_t kHeaderSize = 280;
constexpr int32_t kRecordSize = 144;
constexpr int32_t kFileVersion = 3;
constexpr int32_t kFileType = 1;
constexpr int32_t kRecordCapacity = 250000;   // 36,000,000 bytes

extern ZPR_ZephraneConfig RecorderHeader;
extern ZPR_DataPoint *RecordBuffer;   // null when it could not be allocated
extern int32_t RecordCount;

// Allocates the record buffer (left uncleared); 0 when the memory is not there.
int AllocateRecordBuffer();
void ReleaseRecordBuffer();
void SetFixedHeaderFields(float recordedFps);
