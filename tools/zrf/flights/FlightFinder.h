// The flights inside a recording, found from its samples alone: pure functions over a Flight's
// points, no I/O. A recording holds no on-ground flag and no height above the ground, only the
// altitude above sea level, so the ground is measured from the recording itself:
//
// - Rolling slowly is being on the ground: a point whose ground speed, taken over the second
//   around it, is under kTaxiKnots, and whose altitude changes by less than kLevelFpm over that
//   second (a slope a taxiway can have), is on the ground, and its altitude is the ground's there
//   (the altitude of the aircraft's reference point while it rolls, not the terrain's).
// - From each slow stretch the ground is followed forwards (the take-off roll) and backwards (the
//   roll-out) while the altitude stays within kGroundFeet of a line fitted through the last
//   kFitMetres of ground behind it (the runway's slope, at most kMostSlope); where it leaves the
//   line, that line goes on under the climb-out or the approach and gives their heights.
// - Everything else takes its height from the nearest ground point already known, within
//   kNearGroundMetres (a touch-and-go on a runway the aircraft rolled on before), allowing
//   kSlopeAllowance of the distance to it for the slope between them. A point with no ground
//   known near it is in the air: on a field the recording never rolled on, a touch-and-go is
//   not told from a low pass.
//
// From the heights: the aircraft is on the ground where its height is at most kGroundFeet; an
// air stretch shorter than kBounceGapSeconds is no lift-off; one that comes back within
// kBounceSeconds and never rises over kBounceFeet is a bounce of the touchdown before it; any
// other air stretch is flight. A touchdown followed by a lift-off while the ground speed never
// fell under kTaxiKnots is a touch-and-go and the flight goes on; else the flight ends at the
// stop. A go-around is a descent of at least kGoAroundSwingFeet to a lowest point at most
// kGoAroundFeet above ground the recording knows within kGoAroundMetres, followed by a climb of
// kGoAroundSwingFeet, without touching down; a low pass is one.
//
// The contact itself: the heights of the samples before the first one at most kContactFeet
// above the ground (or, in a bounce sampled too seldom to show one, the lowest) are fitted with
// a least-squares parabola over the two seconds before it, so a flare's bend and a noisy
// altitude are both followed; the contact is where the parabola meets the ground, and the
// touchdown rate is its change over the last second before the contact. Ground speed and
// track come from the displacement over that second; heading, pitch and roll are interpolated
// at the contact.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Flight.h"

namespace zrf {

constexpr double kTaxiKnots = 30.0;
constexpr double kStopKnots = 2.0;
constexpr double kLevelFpm = 60.0;
constexpr double kGroundFeet = 1.0;
constexpr double kContactFeet = 0.3;
constexpr double kFitMetres = 150.0;
constexpr double kMostSlope = 0.03;
constexpr double kNearGroundMetres = 500.0;
constexpr double kSlopeAllowance = 0.002;
constexpr double kBounceGapSeconds = 0.5;
constexpr double kBounceSeconds = 10.0;
constexpr double kBounceFeet = 50.0;
constexpr double kGoAroundFeet = 500.0;
constexpr double kGoAroundSwingFeet = 200.0;
constexpr double kGoAroundMetres = 5000.0;

// One touchdown: the first contact of a landing; its bounces follow it.
struct Touchdown {
    double time = 0;                 // seconds since 1970 UTC, of the contact
    double verticalSpeedFpm = 0;     // over the last second before contact, negative descending
    double groundSpeedKt = 0;        // over the same second
    double pitchDeg = 0, rollDeg = 0;
    double headingDeg = 0;           // true, at the contact
    double trackDeg = 0;             // true, over the last second
    double crabDeg = 0;              // heading minus track, -180 .. 180, positive nose right of track
    int bounces = 0;
    bool touchAndGo = false;
    double latitude = 0, longitude = 0;   // of the contact
    // What the airport data adds; empty without it.
    std::optional<std::string> airport, runway;
    std::optional<double> pastThresholdMetres;    // along the centreline, from the landing threshold
    std::optional<double> centrelineOffsetMetres; // positive right of it, looking in the landing direction
};

// One flight: from the first movement before a lift-off to the stop after the last touchdown.
// A time is empty when the recording does not hold it (it began in the air, or ended there).
struct FoundFlight {
    std::optional<double> offBlock;      // the aircraft last stood still before the lift-off (or the recording began)
    std::optional<double> takeoffRoll;   // it last rolled slower than kTaxiKnots before the lift-off
    std::optional<double> takeoff;       // lift-off: the last sample on the ground
    std::optional<double> landing;       // the last touchdown
    std::optional<double> onBlock;       // it came to rest after the last touchdown (or the recording ended)
    double takeoffLatitude = 0, takeoffLongitude = 0;   // where it lifted off, when it did
    double takeoffTrackDeg = 0;          // true, over the second before the lift-off
    double airTimeSeconds = 0;           // lift-off (or the first sample) to the last touchdown (or the last sample)
    double distanceNm = 0;               // along the track over the same time
    int goArounds = 0;
    std::vector<Touchdown> landings;
    std::optional<std::string> from, to;   // ICAO codes, from the airport data
    std::vector<double> goAroundTimes;     // each go-around's lowest point, in time order
};

// The flights in order. A teleport ends a flight; a recording that never leaves the ground,
// or never touches it, holds none.
std::vector<FoundFlight> FindFlights(const Flight &flight);

// The moments the exports mark: each lift-off and each touchdown, in time order.
struct FlightEvent {
    enum Kind { TakeOff, Touchdown } kind;
    double time, latitude, longitude;
    double verticalSpeedFpm;   // a touchdown's; 0 for a take-off
    bool touchAndGo;
};
std::vector<FlightEvent> FlightEvents(const std::vector<FoundFlight> &flights);

}  // namespace zrf
