#include "recording/AutoRecordRules.h"

#include <cmath>

namespace {

constexpr double kMetresPerDegree = 111320.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

bool JumpedAway(const AutoRecordMemory &m, const AutoRecordReading &r) {
    if (!m.placed) return false;
    const double reach = kJumpMetres + kFastestMetresPerSecond * static_cast<double>(r.seconds);
    return MetresBetween(m.latitude, m.longitude, r.latitude, r.longitude) > reach;
}

}  // namespace

double MetresBetween(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    double east = std::remainder(longitudeB - longitudeA, 360.0) * std::cos((latitudeA + latitudeB) * 0.5 * kRadiansPerDegree);
    double north = latitudeB - latitudeA;
    return std::sqrt(east * east + north * north) * kMetresPerDegree;
}

void ForgetFlight(AutoRecordMemory &memory) { memory = AutoRecordMemory{}; }

AutoRecordAction NextAutoRecordAction(AutoRecordMemory &m, const AutoRecordReading &r, bool running) {
    // A run that ended without these rules ending it was ended by the user (or its automatic
    // start failed): no new one until the aircraft has stood still after it.
    if (m.wasRunning && !running) {
        m.armed = false;
        m.stillSeconds = 0.0f;
    }
    // Begun by the user (these rules mark a run they begin as running already): it has not
    // flown, and it is no taxi-in, so standing still at the gate does not end it.
    if (!m.wasRunning && running) {
        m.flown = false;
        m.landed = false;
    }
    const bool jumped = JumpedAway(m, r);
    m.placed = true;
    m.latitude = r.latitude;
    m.longitude = r.longitude;
    if (jumped) {
        m.stillSeconds = 0.0f;
        m.armed = true;
        m.flown = false;
        m.landed = false;
        m.wasRunning = false;
        return running ? AutoRecordAction::Stop : AutoRecordAction::None;
    }
    const bool still = r.onGround && r.groundSpeed < kStillMetresPerSecond;
    m.stillSeconds = still ? m.stillSeconds + r.seconds : 0.0f;
    if (m.stillSeconds >= kStillSeconds) m.armed = true;
    if (m.stillSeconds >= kParkedSeconds || !r.onGround) m.landed = false;
    if (running) {
        m.wasRunning = true;
        if (!r.onGround) m.flown = true;
        // A taxi-in has no flight of its own: standing still ends it as it ends the flight.
        if (!(m.flown || m.landed) || m.stillSeconds < kStillSeconds) return AutoRecordAction::None;
        m.wasRunning = false;
        m.flown = false;
        m.landed = true;
        return AutoRecordAction::Stop;
    }
    m.wasRunning = false;
    const bool moving = !r.onGround || r.groundSpeed > kMovingMetresPerSecond;
    if (!m.armed || !moving) return AutoRecordAction::None;
    m.wasRunning = true;   // if the start fails, the next reading takes it for a run ended
    m.flown = !r.onGround;
    return m.landed ? AutoRecordAction::StartNextPart : AutoRecordAction::Start;
}
