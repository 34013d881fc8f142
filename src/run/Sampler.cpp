#include "run/Sampler.h"

#include <charconv>
#include <cstring>

#include "dialogs/DataDisplay.h"
#include "dialogs/MessageBox.h"
#include "mainwindow/MainWindowWidgets.h"
#include "recording/DataFile.h"
#include "recording/RecordingState.h"
#include "run/RecordingRun.h"

enum SimDataRefIndex {
    kLocalX, kLocalY, kLocalZ, kTheta, kPhi, kPsi, kGearDeploy, kFlapRatio, kSpeedbrakeRatio,
    kPitchControl, kRollControl, kYawControl, kTaxiLight, kLandingLights, kBeaconLights,
    kNavLights, kStrobeLights, kZuluTime, kLatitude, kLongitude, kElevation
};

const char *const kSimDataRefNames[kSimDataRefCount] = {
    "sim/flightmodel/position/local_x",
    "sim/flightmodel/position/local_y",
    "sim/flightmodel/position/local_z",
    "sim/flightmodel/position/theta",
    "sim/flightmodel/position/phi",
    "sim/flightmodel/position/psi",
    "sim/aircraft/parts/acf_gear_deploy",
    "sim/flightmodel/controls/flaprat",
    "sim/flightmodel/controls/sbrkrat",
    "sim/joystick/FC_ptch",
    "sim/joystick/FC_roll",
    "sim/joystick/FC_hdng",
    "sim/cockpit/electrical/taxi_light_on",
    "sim/cockpit/electrical/landing_lights_on",
    "sim/cockpit/electrical/beacon_lights_on",
    "sim/cockpit/electrical/nav_lights_on",
    "sim/cockpit/electrical/strobe_lights_on",
    "sim/time/zulu_time_sec",
    "sim/flightmodel/position/latitude",
    "sim/flightmodel/position/longitude",
    "sim/flightmodel/position/elevation",
};

XPLMDataRef SimDataRefs[kSimDataRefCount];
XPLMDataRef AirspeedRef = nullptr;
XPLMDataRef LocalTimeRef = nullptr;
ZPR_DataPoint CurrentSample;
PositionAndAttitude LastPositionAndAttitude;

namespace {

constexpr int kGearSlots = static_cast<int>(sizeof CurrentSample.LandingGear / sizeof CurrentSample.LandingGear[0]);

// Where this X-Plane version keeps the gear deployment values in its array.
struct GearLayout {
    int requested, first, count;
};

GearLayout GearLayoutForVersion(int version) {
    if (version >= 800) return {10, 0, 10};
    if (version >= 700) return {73, 67, 6};
    return {57, 52, 5};
}

}  // namespace

void LookUpSimDataRefs() {
    for (int i = 0; i < kSimDataRefCount; ++i) SimDataRefs[i] = XPLMFindDataRef(kSimDataRefNames[i]);
}

void LookUpTriggerDataRefs() {
    AirspeedRef = XPLMFindDataRef("sim/flightmodel/position/indicated_airspeed");
    LocalTimeRef = XPLMFindDataRef("sim/time/local_time_sec");
}

bool CaptureSample() {
    if (!DataFileIsOpen()) {
        ShowNoDataFileMessage();
        return false;
    }
    bool keep = ReadPositionAndAttitude();
    if (keep) {
        ReadGearFlapsAndLights();
        FillDataDisplay(CurrentSample, RecorderHeader);
    }
    return keep;
}

bool ReadPositionAndAttitude() {
    ZPR_DataPoint &s = CurrentSample;
    s.Latitude = XPLMGetDatad(SimDataRefs[kLatitude]);
    s.Longitude = XPLMGetDatad(SimDataRefs[kLongitude]);
    s.Altitude = XPLMGetDatad(SimDataRefs[kElevation]) * kFeetPerMetre;
    s.LocalX = XPLMGetDatad(SimDataRefs[kLocalX]);
    s.LocalY = XPLMGetDatad(SimDataRefs[kLocalY]);
    s.LocalZ = XPLMGetDatad(SimDataRefs[kLocalZ]);
    s.Pitch = XPLMGetDataf(SimDataRefs[kTheta]);
    s.Roll = XPLMGetDataf(SimDataRefs[kPhi]);
    s.Heading = XPLMGetDataf(SimDataRefs[kPsi]);
    s.Elevator = XPLMGetDataf(SimDataRefs[kPitchControl]);
    s.Aileron = XPLMGetDataf(SimDataRefs[kRollControl]);
    s.Rudder = XPLMGetDataf(SimDataRefs[kYawControl]);
    float airspeed = XPLMGetDataf(AirspeedRef);

    bool keep = true;
    // Exact comparisons on purpose: any movement at all is worth a sample; NaN never equals.
    const PositionAndAttitude &last = LastPositionAndAttitude;
    if (airspeed > 0.0f && s.Latitude == last.Latitude && s.Longitude == last.Longitude &&
        s.Altitude == last.Altitude && s.Pitch == last.Pitch && s.Roll == last.Roll && s.Heading == last.Heading)
        keep = false;
    LastPositionAndAttitude = {s.Latitude, s.Longitude, s.Altitude, s.Pitch, s.Roll, s.Heading};
    return keep;
}

void ReadGearFlapsAndLights() {
    ZPR_DataPoint &s = CurrentSample;
    GearLayout layout = GearLayoutForVersion(XPlaneVersion);
    // Zeroed each time: entries the simulator does not deliver read as 0, never as stale values.
    // Where the record's slots are the whole request, the values go straight into them.
    if (layout.first == 0 && layout.requested == kGearSlots) {
        std::memset(s.LandingGear, 0, sizeof s.LandingGear);
        XPLMGetDatavf(SimDataRefs[kGearDeploy], s.LandingGear, 0, kGearSlots);
    } else {
        float scratch[73] = {};
        XPLMGetDatavf(SimDataRefs[kGearDeploy], scratch, 0, layout.requested);
        for (int i = 0; i < layout.count; ++i) s.LandingGear[i] = scratch[layout.first + i];
    }
    s.Flaps = XPLMGetDataf(SimDataRefs[kFlapRatio]);
    s.Speedbrake = XPLMGetDataf(SimDataRefs[kSpeedbrakeRatio]);
    s.ElapsedTime = XPLMGetDataf(SimDataRefs[kZuluTime]);
    s.TaxiLights = XPLMGetDatai(SimDataRefs[kTaxiLight]);
    s.LandingLights = XPLMGetDatai(SimDataRefs[kLandingLights]);
    s.BeaconLights = XPLMGetDatai(SimDataRefs[kBeaconLights]);
    s.NavLights = XPLMGetDatai(SimDataRefs[kNavLights]);
    s.StrobeLights = XPLMGetDatai(SimDataRefs[kStrobeLights]);
}

bool AppendDataPoint() {
    if (!RecordBuffer || RecordCount >= kRecordCapacity) return false;
    RecordBuffer[RecordCount] = CurrentSample;
    RecordCount += 1;
    // Every kept sample sets the counter; to_chars writes what "%u" would, without printf's
    // format parsing on the flight loop's path.
    char counter[16];
    *std::to_chars(counter, counter + sizeof counter - 1, DataPointCounter).ptr = '\0';
    if (DataPointField) XPSetWidgetDescriptor(DataPointField, counter);
    DataPointCounter += 1;
    return RecordCount == kRecordCapacity;
}
