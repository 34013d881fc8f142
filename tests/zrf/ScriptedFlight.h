// Scripted circuits for the zrf suites: a pilot flown by a script at 600 steps a second in a
// runway's frame (Innsbruck's runway, landing towards 260 degrees true), and its steps sampled
// as a recording's records.
#pragma once

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "Geo.h"
#include "support/RecordingFixture.h"
#include "support/StoryName.h"

namespace scripted {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kMetresPerDegree = zrf::kEarthRadiusMetres * kRad;
// A runway at Innsbruck's height, landing towards 260 degrees true.
constexpr double kLat0 = 47.2602, kLon0 = 11.3440, kRunwayHeading = 260.0;
constexpr double kElevationFeet = 1906.0, kWheelsFeet = 4.0;   // the aircraft's reference point above its wheels
constexpr double kFineSteps = 600.0;                           // script steps a second
constexpr double kApproachKnots = 60.0;
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

// What the script did at each touchdown (the first contact of a landing).
struct Contact {
    double time, along, across, fpm, crab;
    int bounces = 0;
    bool touchAndGo = false;
};

// The aircraft as the script flies it, in the runway's frame: along it (metres, in the landing
// direction), right of it, and feet above the ground.
class Pilot {
public:
    struct Fine {
        double t, x, y, z, heading, pitch, roll;
    };

    // One phase: `seconds` long, or until the ground when `toGround`.
    void fly(double seconds, double accel, double turn, double fpmFrom, double fpmTo, bool toGround = false) {
        int steps = static_cast<int>(std::lround(seconds * kFineSteps));
        for (int i = 0; i < steps || toGround; ++i) {
            double f = steps ? static_cast<double>(i) / steps : 1.0;
            double fpm = fpmFrom + (fpmTo - fpmFrom) * std::min(f, 1.0);
            if (step(accel, turn, fpm) && toGround) return;
        }
    }
    void roll(double seconds, double accel) { fly(seconds, accel, 0, 0, 0); }
    // Rolls, speeding up, until it flies: then climbs at `fpm`.
    void takeOff(double fpm) {
        while (v_ < kApproachKnots * kMetresPerSecondPerKnot) step(2.0, 0, 0);
        crab_ = 0;
        fly(1.0, 0, 0, fpm, fpm);
    }
    // A hop back into the air, `feet` high, `seconds` long, then down again.
    void bounce(double feet, double seconds) {
        int steps = static_cast<int>(std::lround(seconds * kFineSteps));
        double before = z_;
        for (int i = 1; i <= steps + 1; ++i) {
            double tau = i / kFineSteps;
            double target = 4 * feet * tau * (seconds - tau) / (seconds * seconds);
            if (step(0, 0, (target - before) * kFineSteps * 60.0)) break;
            before = z_;
        }
        ++contacts.back().bounces;
    }
    void setCrab(double degrees) { crab_ = degrees; }
    double z() const { return z_; }
    double x() const { return x_; }

    // The climb-out, a left-hand circuit at 1000 ft and a final towards x = 0 ... 400: where
    // the final starts is worked out from the descent so that the aircraft is over the runway
    // when it gets low.
    void circuit(double finalFpm, double finalFeet) {
        fly((1000.0 - z_) / 700.0 * 60.0, 0, 0, 700, 700);
        double climbedTo = x_;
        fly(60.0, 0, -3.0, 0, 0);
        double finalMetres = (1000.0 - finalFeet) / -finalFpm * 60.0 * v_;
        double downwind = climbedTo - (300.0 - finalMetres);
        fly(downwind / v_, 0, 0, 0, 0);
        fly(60.0, 0, -3.0, 0, 0);
    }

    std::vector<Fine> fine;
    std::vector<Contact> contacts;
    std::vector<std::pair<double, double>> lowest;   // each go-around's lowest stretch, from .. to

private:
    // True when this step touched the ground.
    bool step(double accel, double turn, double fpm) {
        double dt = 1.0 / kFineSteps;
        v_ = std::max(0.0, v_ + accel * dt);
        track_ += turn * dt;
        x_ += v_ * std::cos(track_ * kRad) * dt;
        y_ += v_ * std::sin(track_ * kRad) * dt;
        double was = z_;
        z_ += fpm / 60.0 * dt;
        t_ += dt;
        bool touched = false;
        if (z_ <= 0) {
            z_ = 0;
            if (was > 0) {   // the contact, where the step crossed the ground
                double f = was / (was - (was + fpm / 60.0 * dt));
                double tc = t_ - dt + f * dt;
                Contact c{tc, x_ - v_ * std::cos(track_ * kRad) * dt * (1 - f), y_ - v_ * std::sin(track_ * kRad) * dt * (1 - f),
                          -was * 60.0, crab_};
                c.fpm = -HeightAt(tc - 1.0, was, tc) * 60.0;
                if (landing_) contacts.push_back(c);
                landing_ = false;
                touched = true;
            }
        }
        if (z_ > 5) landing_ = true;
        double heading = std::fmod(kRunwayHeading + track_ + crab_ + 720.0, 360.0);
        fine.push_back({t_, x_, y_, z_, heading, z_ > 0 ? 3.0 : 0.0, turn * 6.0});
        return touched;
    }
    // The height a second before a contact, from the steps behind.
    double HeightAt(double time, double lastHeight, double contact) const {
        for (std::size_t i = fine.size(); i-- > 1;) {
            if (fine[i - 1].t <= time) {
                double f = (time - fine[i - 1].t) / (fine[i].t - fine[i - 1].t);
                return fine[i - 1].z + f * (fine[i].z - fine[i - 1].z);
            }
        }
        return lastHeight + (contact - time) * 0;
    }

    double t_ = 0, x_ = -500, y_ = 0, z_ = 0, v_ = 0, track_ = 0, crab_ = 0;
    bool landing_ = false;
};

enum class Ending { Land, Bounce, TouchAndGo, GoAround, LowPass };

struct Approach {
    const char *story;
    double descentFpm;   // on the final
    double flareToFpm;   // 0: no flare, the descent goes on to the ground
    double crab;         // degrees, nose right of the track positive
    Ending ending;
    int goArounds;
};
ZR_PRINTS_STORY(Approach)

const Approach kApproaches[] = {
    {"A steady descent at 150 ft/min", -150, 0, 0, Ending::Land, 0},
    {"A steady descent at 600 ft/min", -600, 0, 0, Ending::Land, 0},
    {"A flare from 700 to 120 ft/min", -700, -120, 0, Ending::Land, 0},
    {"A crosswind crabbed 8 degrees right", -300, 0, 8, Ending::Land, 0},
    {"A crosswind crabbed 5 degrees left with a flare", -500, -150, -5, Ending::Land, 0},
    {"A bounce", -400, 0, 0, Ending::Bounce, 0},
    {"A touch-and-go then a full stop", -350, -150, 0, Ending::TouchAndGo, 0},
    {"A go-around then a landing", -400, 0, 0, Ending::GoAround, 1},
    {"A low pass then a landing", -400, 0, 0, Ending::LowPass, 1},
};

// The final to the ground: the flare, when there is one, from 15 ft.
inline void Final(Pilot &p, const Approach &a) {
    p.setCrab(a.crab);
    if (a.flareToFpm == 0) {
        p.fly(0, 0, 0, a.descentFpm, a.descentFpm, true);
    } else {
        p.fly((p.z() - 15.0) / -a.descentFpm * 60.0, 0, 0, a.descentFpm, a.descentFpm);
        double seconds = 15.0 / (-(a.descentFpm + a.flareToFpm) / 2.0) * 60.0;
        p.fly(seconds, 0, 0, a.descentFpm, a.flareToFpm, true);
    }
    p.setCrab(0);
}

inline Pilot Fly(const Approach &a) {
    Pilot p;
    p.roll(10, 0);              // standing
    p.roll(4, 1.25);            // taxi at 5 m/s
    p.roll(20, 0);
    p.roll(4, -1.25);
    p.roll(5, 0);
    p.takeOff(700);
    switch (a.ending) {
    case Ending::GoAround:
    case Ending::LowPass: {
        double low = a.ending == Ending::GoAround ? 200.0 : 20.0;
        p.circuit(a.descentFpm, low);
        p.fly((p.z() - low) / -a.descentFpm * 60.0, 0, 0, a.descentFpm, a.descentFpm);
        double lowFrom = p.fine.back().t;
        if (a.ending == Ending::LowPass) p.fly(10, 0, 0, 0, 0);
        p.lowest.push_back({lowFrom, p.fine.back().t});
        p.fly(2, 0, 0, 700, 700);
        break;
    }
    case Ending::TouchAndGo:
        p.circuit(a.descentFpm, 0);
        Final(p, a);
        p.roll(6, -0.5);
        p.takeOff(700);
        p.contacts.back().touchAndGo = true;
        break;
    default: break;
    }
    p.circuit(a.descentFpm, 0);
    Final(p, a);
    if (a.ending == Ending::Bounce) p.bounce(3.0, 1.5);
    p.roll(40, -1.5);            // roll out to a stop
    p.roll(10, 0);
    return p;
}

// The script's steps as a recording at `fps`, through the encoder and the reader.
inline std::vector<ZPR_DataPoint> Sampled(const Pilot &p, int fps, bool noisy, double zulu0 = 36000.0) {
    std::mt19937 random(26);
    std::uniform_real_distribution<double> noise(-0.05, 0.05);   // feet: 1.5 cm either way
    double h = kRunwayHeading * kRad, cosLat = std::cos(kLat0 * kRad);
    std::vector<ZPR_DataPoint> records;
    int every = static_cast<int>(kFineSteps) / fps;
    for (std::size_t i = 0; i < p.fine.size(); i += every) {
        const Pilot::Fine &f = p.fine[i];
        double east = f.x * std::sin(h) + f.y * std::cos(h), north = f.x * std::cos(h) - f.y * std::sin(h);
        ZPR_DataPoint r{};
        r.Latitude = kLat0 + north / kMetresPerDegree;
        r.Longitude = kLon0 + east / (kMetresPerDegree * cosLat);
        r.Altitude = kElevationFeet + kWheelsFeet + f.z + (noisy ? noise(random) : 0.0);
        r.LocalY = r.Altitude / kFeetPerMetre;
        r.Heading = static_cast<float>(f.heading);
        r.Pitch = static_cast<float>(f.pitch);
        r.Roll = static_cast<float>(f.roll);
        r.LandingGear[0] = r.LandingGear[1] = r.LandingGear[2] = 1.0f;
        r.ElapsedTime = static_cast<float>(std::fmod(zulu0 + f.t, 86400.0));
        records.push_back(r);
    }
    return records;
}

// A found position in the runway's frame: along and right of it, metres.
inline void RunwayFrame(double lat, double lon, double &along, double &across) {
    double h = kRunwayHeading * kRad;
    double north = (lat - kLat0) * kMetresPerDegree, east = (lon - kLon0) * kMetresPerDegree * std::cos(kLat0 * kRad);
    along = east * std::sin(h) + north * std::cos(h);
    across = east * std::cos(h) - north * std::sin(h);
}

}  // namespace scripted
