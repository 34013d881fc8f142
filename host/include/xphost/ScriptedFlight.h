// A kinematic flight the simulator plays frame by frame: parked, taxi, take-off, a left-hand
// circuit, landing, taxi in. It writes every value a recorder samples (position, local
// coordinates, attitude, gear, flaps, speedbrake, controls, lights, airspeed, ground speed, on
// the ground or not) into the dataref store. Not a flight model: smooth enough to look like a flight, exact enough to test.
#pragma once

namespace xphost {

class DatarefStore;

struct FlightState {
    double latitude = 47.2600, longitude = 11.3440, elevationMetres = 581.0;
    float headingDeg = 260.0f, pitchDeg = 0.0f, rollDeg = 0.0f;
    float airspeedKnots = 0.0f;
    float groundSpeedMps = 0.0f;   // over the ground, metres a second (there is no wind)
    int onGround = 1;              // any wheel on the ground
    float gear = 1.0f, flaps = 0.0f, speedbrake = 0.0f;
    float elevator = 0.0f, aileron = 0.0f, rudder = 0.0f;
    int taxiLight = 0, landingLights = 0, beacon = 1, nav = 1, strobe = 0;
};

class ScriptedFlight {
public:
    void start();                        // begin the circuit from the parking position
    // Begin a circuit that takes off from a runway and lands on it: lined up on its threshold
    // at the runway's true heading, touching down some 340 m past the same threshold.
    void startFromRunway(double latitude, double longitude, float headingDeg);
    void stop();                         // the flight stops driving datarefs
    bool active() const { return active_; }
    bool finished() const { return finished_; }
    double duration() const;             // seconds from start to parked again
    void setFrozen(bool frozen);         // the aircraft stands still, the clock runs on
    bool frozen() const { return frozen_; }
    void teleport(double latitude, double longitude, double elevationMetres);
    const FlightState &state() const { return state_; }

    // Advances by dt seconds of simulated time and publishes the state.
    void advance(double dt, DatarefStore &refs, int xplaneVersion);
    static void publish(const FlightState &state, DatarefStore &refs, int xplaneVersion);

private:
    FlightState state_;
    double t_ = 0.0;
    bool active_ = false, finished_ = false, frozen_ = false;
    bool fromRunway_ = false;
};

}  // namespace xphost
