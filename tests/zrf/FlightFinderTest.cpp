// The flight finder on scripted circuits: a pilot flown by a script at 600 steps a second,
// sampled at 10 and 60 samples a second, with and without noise on the altitude, encoded with
// the format's encoder and read back. Every touchdown the script made must be found within the
// stated tolerances, and bounces, touch-and-goes and go-arounds exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Flight.h"
#include "Geo.h"
#include "files/RecordingReader.h"
#include "flights/FlightFinder.h"
#include "support/RecordingFixture.h"
#include "support/StoryName.h"
#include "ZrfTool.h"

namespace {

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
void Final(Pilot &p, const Approach &a) {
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

Pilot Fly(const Approach &a) {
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
std::vector<ZPR_DataPoint> Sampled(const Pilot &p, int fps, bool noisy) {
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
        r.ElapsedTime = static_cast<float>(36000.0 + f.t);
        records.push_back(r);
    }
    return records;
}

// A found position in the runway's frame: along and right of it, metres.
void RunwayFrame(double lat, double lon, double &along, double &across) {
    double h = kRunwayHeading * kRad;
    double north = (lat - kLat0) * kMetresPerDegree, east = (lon - kLon0) * kMetresPerDegree * std::cos(kLat0 * kRad);
    along = east * std::sin(h) + north * std::cos(h);
    across = east * std::cos(h) - north * std::sin(h);
}

class ScriptedApproaches : public ::testing::TestWithParam<std::tuple<Approach, int, bool>> {};

TEST_P(ScriptedApproaches, AreFoundWithinTheirTolerances) {
    const auto &[approach, fps, noisy] = GetParam();
    Pilot pilot = Fly(approach);
    std::string bytes = zrf::EncodeRecording(zrtest::recorderHeader(zrtest::kCessnaPath, static_cast<float>(fps)),
                                             Sampled(pilot, fps, noisy));
    zrf::Recording recording = zrf::DecodeRecording(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    zrf::Flight flight = zrf::BuildFlight(recording, "circuit", {std::int64_t{20648}, {}});
    std::vector<zrf::FoundFlight> found = zrf::FindFlights(flight);

    ASSERT_EQ(found.size(), 1u);
    const zrf::FoundFlight &f = found[0];
    EXPECT_EQ(f.goArounds, approach.goArounds);
    ASSERT_EQ(f.landings.size(), pilot.contacts.size());
    ASSERT_TRUE(f.takeoff && f.landing && f.offBlock && f.onBlock);
    EXPECT_NEAR(*f.landing, f.landings.back().time, 1e-9);
    double start = 20648 * 86400.0 + 36000.0;
    ASSERT_EQ(f.goAroundTimes.size(), pilot.lowest.size());
    for (std::size_t i = 0; i < pilot.lowest.size(); ++i) {
        EXPECT_GE(f.goAroundTimes[i], start + pilot.lowest[i].first - 0.2) << "go-around " << i + 1;
        EXPECT_LE(f.goAroundTimes[i], start + pilot.lowest[i].second + 0.2) << "go-around " << i + 1;
    }
    for (std::size_t i = 0; i < pilot.contacts.size(); ++i) {
        const Contact &c = pilot.contacts[i];
        const zrf::Touchdown &t = f.landings[i];
        SCOPED_TRACE("landing " + std::to_string(i + 1));
        EXPECT_NEAR(t.verticalSpeedFpm, c.fpm, 10.0);
        double along, across;
        RunwayFrame(t.latitude, t.longitude, along, across);
        EXPECT_NEAR(along, c.along, 5.0);
        EXPECT_NEAR(across, c.across, 1.0);
        EXPECT_NEAR(t.crabDeg, c.crab, 1.0);
        EXPECT_EQ(t.bounces, c.bounces);
        EXPECT_EQ(t.touchAndGo, c.touchAndGo);
        EXPECT_NEAR(t.time - start, c.time, 5.0 / (kApproachKnots * kMetresPerSecondPerKnot));
        EXPECT_NEAR(t.groundSpeedKt, kApproachKnots, 2.0);
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Approach, int, bool>> &info) {
    const auto &[approach, fps, noisy] = info.param;
    std::string name = zrtest::StoryName{}(::testing::TestParamInfo<Approach>(approach, info.index));
    return name + "At" + std::to_string(fps) + "PerSecond" + (noisy ? "WithNoise" : "");
}

INSTANTIATE_TEST_SUITE_P(Zrf, ScriptedApproaches,
                         ::testing::Combine(::testing::ValuesIn(kApproaches), ::testing::Values(10, 60),
                                            ::testing::Bool()),
                         CaseName);

// What other programs read: every key, in order, null where no airport data is wired in.
using zrftest::ZrfTest;
namespace fs = std::filesystem;

TEST_F(ZrfTest, InfoListsTheFlightAndItsLandings) {
    Pilot pilot = Fly(kApproaches[6]);   // a touch-and-go, then a full stop
    fs::path file = write("circuit.zrf", zrf::EncodeRecording(zrtest::recorderHeader(), Sampled(pilot, 10, false)));
    zrftest::Ran json = zrf({"info", "--json", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(json.exit, 0) << json.err;
    const char *keys[] = {
        "\"flights\":[{\"takeoff\":\"2026-07-14T10:00:", "\"landing\":\"2026-07-14T10:", "\"from\":null", "\"to\":null",
        "\"air_time_s\":", "\"distance_nm\":", "\"go_arounds\":0", "\"landings\":[{\"time\":\"2026-07-14T10:",
        "\"vertical_speed_fpm\":-", "\"ground_speed_kt\":", "\"pitch_deg\":", "\"roll_deg\":", "\"crab_deg\":",
        "\"bounces\":0", "\"touch_and_go\":true", "\"latitude\":47.", "\"longitude\":11.", "\"airport\":null",
        "\"runway\":null", "\"past_threshold_m\":null", "\"centreline_offset_m\":null}", "\"touch_and_go\":false",
    };
    std::size_t at = 0;
    for (const char *key : keys) {
        at = json.out.find(key, at);
        ASSERT_NE(at, std::string::npos) << key << " in " << json.out;
    }
    EXPECT_EQ(zrftest::Count(json.out, "\"vertical_speed_fpm\":"), 2u);

    zrftest::Ran text = zrf({"info", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(text.exit, 0) << text.err;
    EXPECT_NE(text.out.find("  flights    1\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("2 landings, 0 go-arounds"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("(touch-and-go)"), std::string::npos) << text.out;
}

#ifndef _WIN32
// The exports mark the take-off and each touchdown: gpsbabel reads them back as waypoints, and
// the ACMI file carries Tacview's events.
TEST_F(ZrfTest, ExportsMarkTheTakeOffAndEachTouchdown) {
    Pilot pilot = Fly(kApproaches[6]);   // a touch-and-go, then a full stop
    fs::path file = write("circuit.zrf", zrf::EncodeRecording(zrtest::recorderHeader(), Sampled(pilot, 10, false)));
    for (const char *format : {"gpx", "kml"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(zrf({"export", "--to", format, file.string()}).exit, 0);
        fs::path exported = scratch / (std::string("circuit.") + format);
        zrftest::Ran lint = run({"xmllint", "--noout", exported.string()});
        EXPECT_EQ(lint.exit, 0) << lint.err;
        zrftest::Ran babel = run({"gpsbabel", "-w", "-i", format, "-f", exported.string(), "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(babel.exit, 0) << babel.err;
        EXPECT_EQ(zrftest::Count(babel.out, "Take-off"), 1u) << babel.out;
        EXPECT_EQ(zrftest::Count(babel.out, "Touchdown"), 2u) << babel.out;
    }
    ASSERT_EQ(zrf({"export", "--to", "acmi", file.string()}).exit, 0);
    std::string acmi = zrtest::readText(scratch / "circuit.acmi");
    EXPECT_EQ(zrftest::Count(acmi, "\n0,Event=TakenOff|1|"), 1u);
    EXPECT_EQ(zrftest::Count(acmi, "\n0,Event=Landed|1|"), 2u);
}
#endif

}  // namespace
