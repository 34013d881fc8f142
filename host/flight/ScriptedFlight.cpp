#include "xphost/ScriptedFlight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

#include "xphost/Datarefs.h"

namespace xphost {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegreeLat = 111320.0;
constexpr double kKnotsToMetresPerSecond = 0.514444;

// One leg of the circuit: what the pilot flies for a while.
struct Leg {
    double seconds;
    float knots;          // target indicated airspeed
    float climbMps;       // vertical speed; negative descends
    float turnDegPerSec;  // negative turns left
    float gear, flaps;
    int taxi, landing, strobe;
    bool untilGround;     // ends at touchdown rather than after `seconds`
};

const Leg kCircuit[] = {
    {5, 0, 0, 0, 1, 0, 0, 0, 0, false},          // parked, beacon and nav on
    {30, 12, 0, 0.5f, 1, 0, 1, 0, 0, false},     // taxi out
    {5, 0, 0, 0, 1, 0.25f, 1, 0, 0, false},      // hold short
    {20, 70, 0, 0, 1, 0.25f, 0, 1, 1, false},    // take-off roll
    {40, 80, 3.5f, 0, 0, 0.25f, 0, 1, 1, false}, // initial climb, gear up
    {20, 85, 3.5f, 0, 0, 0, 0, 0, 1, false},     // climb, flaps up
    {30, 90, 2.0f, -3, 0, 0, 0, 0, 1, false},    // crosswind turn
    {20, 90, 0, 0, 0, 0, 0, 0, 1, false},        // crosswind
    {30, 90, 0, -3, 0, 0, 0, 0, 1, false},       // turn downwind
    {60, 90, 0, 0, 1, 0.25f, 0, 1, 1, false},    // downwind, gear down
    {30, 75, -2, -3, 1, 0.5f, 0, 1, 1, false},   // base turn
    {15, 70, -2, 0, 1, 0.5f, 0, 1, 1, false},    // base
    {30, 65, -2, -3, 1, 0.75f, 0, 1, 1, false},  // turn final
    {120, 62, -3, 0, 1, 0.75f, 0, 1, 1, true},   // final to touchdown
    {20, 10, 0, 0, 1, 0, 0, 0, 0, false},        // roll-out
    {20, 12, 0, -1.5f, 1, 0, 1, 0, 0, false},    // taxi in
    {5, 0, 0, 0, 1, 0, 0, 0, 0, false},          // parked
};

constexpr std::size_t kTaxiOut = 1, kDownwind = 9, kBase = 11;   // in kCircuit

struct Circuit {
    const Leg *legs;
    std::size_t count;
};

// The same circuit flown from a runway's threshold, lined up: the taxi out rolls along the
// centreline, and a longer downwind and base bring the final back onto it, to touch down some
// 340 m past the threshold it began at (the base makes up for the slower second half of the circuit).
Circuit Flown(bool fromRunway) {
    static const std::vector<Leg> runway = [] {
        std::vector<Leg> legs(std::begin(kCircuit), std::end(kCircuit));
        legs[kTaxiOut].turnDegPerSec = 0;
        legs[kDownwind].seconds = 75;
        legs[kBase].seconds = 36.5;
        return legs;
    }();
    if (fromRunway) return {runway.data(), runway.size()};
    return {kCircuit, std::size(kCircuit)};
}

float approach(float value, float target, float maxStep) {
    return value + std::clamp(target - value, -maxStep, maxStep);
}

}  // namespace

void ScriptedFlight::start() {
    state_ = FlightState{};
    t_ = 0.0;
    active_ = true;
    finished_ = false;
    fromRunway_ = false;
}

void ScriptedFlight::startFromRunway(double latitude, double longitude, float headingDeg) {
    start();
    fromRunway_ = true;
    state_.latitude = latitude;
    state_.longitude = longitude;
    state_.headingDeg = headingDeg;
}


void ScriptedFlight::stop() { active_ = false; }

double ScriptedFlight::duration() const {
    double total = 0;
    Circuit circuit = Flown(fromRunway_);
    for (std::size_t i = 0; i < circuit.count; ++i) total += circuit.legs[i].seconds;
    return total;   // an upper bound: the final leg ends at touchdown
}

void ScriptedFlight::setFrozen(bool frozen) { frozen_ = frozen; }

void ScriptedFlight::teleport(double latitude, double longitude, double elevationMetres) {
    state_.latitude = latitude;
    state_.longitude = longitude;
    state_.elevationMetres = elevationMetres;
}

void ScriptedFlight::advance(double dt, DatarefStore &refs, int xplaneVersion) {
    if (!active_) return;
    if (!frozen_ && !finished_) {
        // Find the current leg; a leg that ends at touchdown is stretched or cut by the ground.
        static const double kGround = FlightState{}.elevationMetres;
        double begin = 0;
        const Leg *leg = nullptr;
        Circuit circuit = Flown(fromRunway_);
        for (std::size_t i = 0; i < circuit.count; ++i) {
            const Leg &candidate = circuit.legs[i];
            if (t_ < begin + candidate.seconds) {
                leg = &candidate;
                break;
            }
            begin += candidate.seconds;
        }
        if (!leg) {
            finished_ = true;
            state_.groundSpeedMps = 0.0f;
        } else {
            FlightState &s = state_;
            float before = s.pitchDeg, rollBefore = s.rollDeg;
            s.airspeedKnots = approach(s.airspeedKnots, leg->knots, static_cast<float>(4.0 * dt));
            double metres = s.airspeedKnots * kKnotsToMetresPerSecond * dt;
            double heading = s.headingDeg * kPi / 180.0;
            s.latitude += metres * std::cos(heading) / kMetresPerDegreeLat;
            s.longitude += metres * std::sin(heading) / (kMetresPerDegreeLat * std::cos(s.latitude * kPi / 180.0));
            s.elevationMetres = std::max(kGround, s.elevationMetres + leg->climbMps * dt);
            s.headingDeg = static_cast<float>(std::fmod(s.headingDeg + leg->turnDegPerSec * dt + 360.0, 360.0));
            bool airborne = s.elevationMetres > kGround + 0.01;
            s.groundSpeedMps = static_cast<float>(metres / dt);
            s.onGround = airborne ? 0 : 1;
            float targetPitch = airborne && s.airspeedKnots > 1
                                    ? static_cast<float>(std::atan2(leg->climbMps, s.airspeedKnots * kKnotsToMetresPerSecond) * 180.0 / kPi) + 2.0f
                                    : 0.0f;
            s.pitchDeg = approach(s.pitchDeg, targetPitch, static_cast<float>(3.0 * dt));
            s.rollDeg = approach(s.rollDeg, airborne ? leg->turnDegPerSec * 6.7f : 0.0f, static_cast<float>(6.0 * dt));
            s.elevator = std::clamp((s.pitchDeg - before) / static_cast<float>(dt) * 0.3f, -1.0f, 1.0f);
            s.aileron = std::clamp((s.rollDeg - rollBefore) / static_cast<float>(dt) * 0.15f, -1.0f, 1.0f);
            s.rudder = std::clamp(leg->turnDegPerSec * 0.05f, -1.0f, 1.0f);
            s.gear = approach(s.gear, leg->gear, static_cast<float>(0.125 * dt));
            s.flaps = approach(s.flaps, leg->flaps, static_cast<float>(0.2 * dt));
            s.speedbrake = 0.0f;
            s.taxiLight = leg->taxi;
            s.landingLights = leg->landing;
            s.strobe = leg->strobe;
            t_ += dt;
            if (leg->untilGround && t_ > begin + 5 && !airborne) t_ = begin + leg->seconds;   // touched down
        }
    }
    if (frozen_) state_.groundSpeedMps = 0.0f;
    publish(state_, refs, xplaneVersion);
}

void ScriptedFlight::publish(const FlightState &s, DatarefStore &refs, int xplaneVersion) {
    const double refLat = FlightState{}.latitude, refLon = FlightState{}.longitude;
    refs.setDouble("sim/flightmodel/position/latitude", s.latitude);
    refs.setDouble("sim/flightmodel/position/longitude", s.longitude);
    refs.setDouble("sim/flightmodel/position/elevation", s.elevationMetres);
    refs.setDouble("sim/flightmodel/position/local_x",
                   (s.longitude - refLon) * kMetresPerDegreeLat * std::cos(refLat * kPi / 180.0));
    refs.setDouble("sim/flightmodel/position/local_y", s.elevationMetres);
    refs.setDouble("sim/flightmodel/position/local_z", -(s.latitude - refLat) * kMetresPerDegreeLat);
    refs.setFloat("sim/flightmodel/position/theta", s.pitchDeg);
    refs.setFloat("sim/flightmodel/position/phi", s.rollDeg);
    refs.setFloat("sim/flightmodel/position/psi", s.headingDeg);
    refs.setFloat("sim/flightmodel/position/indicated_airspeed", s.airspeedKnots);
    refs.setFloat("sim/flightmodel/position/groundspeed", s.groundSpeedMps);
    refs.setInt("sim/flightmodel/failures/onground_any", s.onGround);
    refs.setFloat("sim/flightmodel/controls/flaprat", s.flaps);
    refs.setFloat("sim/flightmodel/controls/sbrkrat", s.speedbrake);
    refs.setFloat("sim/joystick/FC_ptch", s.elevator);
    refs.setFloat("sim/joystick/FC_roll", s.aileron);
    refs.setFloat("sim/joystick/FC_hdng", s.rudder);
    refs.setInt("sim/cockpit/electrical/taxi_light_on", s.taxiLight);
    refs.setInt("sim/cockpit/electrical/landing_lights_on", s.landingLights);
    refs.setInt("sim/cockpit/electrical/beacon_lights_on", s.beacon);
    refs.setInt("sim/cockpit/electrical/nav_lights_on", s.nav);
    refs.setInt("sim/cockpit/electrical/strobe_lights_on", s.strobe);
    // A tricycle gear: three legs deployed together, in the slots this version keeps them in.
    if (Dataref *gear = refs.find("sim/aircraft/parts/acf_gear_deploy")) {
        GearLayout layout = gearLayoutFor(xplaneVersion);
        for (int i = 0; i < 3 && i < layout.gearCount; ++i)
            if (layout.firstGear + i < static_cast<int>(gear->floats.size())) gear->floats[layout.firstGear + i] = s.gear;
    }
}

}  // namespace xphost
