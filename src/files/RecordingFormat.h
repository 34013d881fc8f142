// The recording file: a 280-byte header followed by one 144-byte record per kept sample,
// little-endian, no gaps, no count or checksum (the traffic plug-in that replays recordings
// reads exactly this). The one definition of the format. It sits low in the folder chain
// because the recorder writes it and the batch rename rewrites it; the recorder's in-memory
// header and record buffer are in recording/RecordingFile.h.
#pragma once

#include <cstddef>
#include <cstdint>

// A recording's file name ends in this; the save-file dialog lists only such names.
constexpr char kRecordingExtension[] = ".zrf";

// Each field says the dataref it holds and its unit: the traffic plug-in's authors read this.
struct ZPR_ZephraneConfig {
    int32_t HeaderSize;            // bytes of this header: 280
    int32_t RecordSize;            // bytes of one ZPR_DataPoint: 144
    int32_t FileVersion;           // 3
    int32_t FileType;              // 1
    int32_t FrameOffset;           // always 0
    float RecordedFPS;             // samples per second as configured; negative: every Nth flight loop
    char UserAircraftPath[256];    // .acf path relative to the X-Plane root, NUL-terminated, at most 255
};

struct ZPR_DataPoint {
    double Latitude;               // sim/flightmodel/position/latitude [degrees north]
    double Longitude;              // sim/flightmodel/position/longitude [degrees east]
    double Altitude;               // sim/flightmodel/position/elevation [metres MSL] x kFeetPerMetre [feet MSL]
    double LocalX;                 // sim/flightmodel/position/local_x [metres, OpenGL east]
    double LocalY;                 // sim/flightmodel/position/local_y [metres, OpenGL up]
    double LocalZ;                 // sim/flightmodel/position/local_z [metres, OpenGL south]
    float Pitch;                   // sim/flightmodel/position/theta [degrees, nose up]
    float Roll;                    // sim/flightmodel/position/phi [degrees, right wing down]
    float Heading;                 // sim/flightmodel/position/psi [degrees true]
    float LandingGear[10];         // sim/aircraft/parts/acf_gear_deploy [ratio 0 up .. 1 down]; unused slots 0
    float Flaps;                   // sim/flightmodel/controls/flaprat [ratio 0 .. 1]
    float Speedbrake;              // sim/flightmodel/controls/sbrkrat [ratio; -0.5 armed, 0 .. 1.5]
    float Elevator;                // sim/joystick/FC_ptch [ratio -1 .. 1]
    float Aileron;                 // sim/joystick/FC_roll [ratio -1 .. 1]
    float Rudder;                  // sim/joystick/FC_hdng [ratio -1 .. 1]
    int32_t TaxiLights;            // sim/cockpit/electrical/taxi_light_on [0 off, 1 on]
    int32_t LandingLights;         // sim/cockpit/electrical/landing_lights_on [0 off, 1 on]
    float ElapsedTime;             // sim/time/zulu_time_sec [seconds since midnight UTC]; sits between
                                   // the landing and the beacon lights, as replayers expect
    int32_t BeaconLights;          // sim/cockpit/electrical/beacon_lights_on [0 off, 1 on]
    int32_t NavLights;             // sim/cockpit/electrical/nav_lights_on [0 off, 1 on]
    int32_t StrobeLights;          // sim/cockpit/electrical/strobe_lights_on [0 off, 1 on]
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
// The recorder's own feet per metre, not the exact 3.28084: readers convert back with the same
// factor so the metres a recording was made from come back as they were.
constexpr double kFeetPerMetre = 3.28;
// The most records the recorder keeps in one run, so the largest file it writes
// (280 + 144 x 250,000 bytes, about 36 MB).
constexpr int32_t kRecordCapacity = 250000;
