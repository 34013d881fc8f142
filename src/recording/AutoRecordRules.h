// When AUTORECORD = 1 starts and stops runs, as a decision on plain readings, so the rules
// can be read (and tested) apart from the simulator:
//
// - a run starts when the aircraft moves on its own: airborne at all, or faster than
//   kMovingMetresPerSecond (about 4 knots, above a creep or a push) on the ground;
// - a run stops once the aircraft has been airborne in it and then stood still on the ground
//   (ground speed below kStillMetresPerSecond) for kStillSeconds, so a hold short or a queue
//   at the runway never ends it;
// - after such a stop the aircraft has landed until it flies again or stands parked for
//   kParkedSeconds: a move in that time (the taxi-in after a hold on the taxiway) goes on as
//   the flight's next part, and that run, too, stops after kStillSeconds of standing still,
//   so no run goes on at the gate; a run the user begins then (Record, the start command) is
//   no taxi-in, and standing still does not end it;
// - a jump further than kJumpMetres plus kFastestMetresPerSecond for each second since the
//   last reading (no aircraft flies that fast) is a move to another place: the run stops, and
//   the next flight is a run of its own;
// - a run that ended by the user (Stop, the stop command, Quit) turns automatic starting off
//   until the aircraft has stood still for kStillSeconds again.
// The caller leaves out readings in a pause, so a pause neither starts nor stops a run, and
// counts the still time in the flight loop's own seconds.
#pragma once

constexpr float kMovingMetresPerSecond = 2.0f;
constexpr float kStillMetresPerSecond = 0.5f;
constexpr float kStillSeconds = 30.0f;
constexpr float kParkedSeconds = 300.0f;
constexpr double kJumpMetres = 2000.0;
constexpr double kFastestMetresPerSecond = 400.0;

struct AutoRecordReading {
    bool onGround;             // sim/flightmodel/failures/onground_any
    float groundSpeed;         // sim/flightmodel/position/groundspeed [m/s]
    double latitude;           // sim/flightmodel/position/latitude [deg]
    double longitude;          // sim/flightmodel/position/longitude [deg]
    float seconds;             // since the previous reading [s]
};

struct AutoRecordMemory {
    bool placed = false;       // a previous reading's position is known
    bool armed = true;         // automatic starting is on
    bool wasRunning = false;   // a run was going on at the previous reading
    bool flown = false;        // the run going on has been airborne
    bool landed = false;       // a run stopped on the ground after a flight, not flown or parked since
    float stillSeconds = 0.0f;
    double latitude = 0.0, longitude = 0.0;
};

// StartNextPart: a run that goes on with the landed flight, in the next part of its name.
enum class AutoRecordAction { None, Start, StartNextPart, Stop };

// What to do after this reading, `running` telling whether a run is going on now.
AutoRecordAction NextAutoRecordAction(AutoRecordMemory &memory, const AutoRecordReading &reading, bool running);

// Another aircraft was loaded: whatever flew before is another flight.
void ForgetFlight(AutoRecordMemory &memory);

// Metres between two positions, flat-earth: only compared with kilometres.
double MetresBetween(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
