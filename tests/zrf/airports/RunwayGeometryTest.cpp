// Where a touchdown lies on its runway, against GeographicLib's geodesics on WGS-84: each case
// lays a runway out from one end along a bearing, puts the touchdown a known distance past the
// landing threshold and off the centreline, writes the runway as an apt.dat row and asks
// MatchRunway. Within 5 m along and 1 m across, at every heading, hemisphere and latitude.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "airports/Airports.h"
#include "support/StoryName.h"

namespace {

using GeographicLib::Geodesic;

struct Spot {
    double latitude, longitude, azimuth;   // azimuth: the geodesic's direction there, degrees
};

Spot Go(double latitude, double longitude, double azimuth, double metres) {
    Spot s{};
    Geodesic::WGS84().Direct(latitude, longitude, azimuth, metres, s.latitude, s.longitude, s.azimuth);
    return s;
}

struct Touchdown {
    const char *story;
    double latitude, longitude, bearing;   // the runway's first end, and its direction from there
    double length, width;
    double displaced;                      // at the end landed on
    int landOn;                            // 0: the first end, 1: the other
    double past, right;                    // the truth: metres past the landing threshold, right of the centreline
    double trackOff;                       // the track's difference to the runway's direction (wind, noise)
    const char *number;                    // the end's number expected
};
ZR_PRINTS_STORY(Touchdown)

const Touchdown kTouchdowns[] = {
    {"Innsbruck 26 from the east on the centreline", 47.25888, 11.33081, 81.0, 2000, 45, 0, 1, 400, 0, 0, "26"},
    {"Innsbruck 08 in a crosswind, drifted right", 47.25888, 11.33081, 81.0, 2000, 45, 0, 0, 250, 12.0, 4.0, "08"},
    {"Innsbruck 08 in a crosswind, drifted left", 47.25888, 11.33081, 81.0, 2000, 45, 0, 0, 610, -9.5, -3.0, "08"},
    {"a displaced threshold: distance from it, not from the runway's end", -33.9610, 151.1810, 155.0, 3962, 45, 300, 0, 520, 3.5, 0, "16R"},
    {"southern hemisphere, landing the other way", -33.9610, 151.1810, 155.0, 3962, 45, 0, 1, 1800, -6.0, 1.0, "34L"},
    {"short of the displaced threshold", 51.4700, -0.4900, 89.7, 3900, 50, 306, 0, -40, 2.0, 0, "09L"},
    {"a long landing near the far end", 51.4700, -0.4900, 89.7, 3900, 50, 0, 1, 3600, 1.0, 0, "27R"},
    {"north at the equator", 0.0, 30.0, 0.0, 3000, 45, 0, 0, 900, -4.0, 0, "36"},
    {"south towards the equator", 0.5, 30.0, 180.0, 3000, 45, 0, 0, 1400, 4.0, 2.0, "18"},
    {"across the antimeridian, eastbound", -16.79, 179.995, 90.0, 3000, 45, 0, 0, 1200, 8.0, 0, "09"},
    {"across the antimeridian, westbound", -16.79, 179.995, 90.0, 3000, 45, 0, 1, 2500, -8.0, 0, "27"},
    {"high in the Arctic", 78.2461, 15.4656, 280.0, 2483, 45, 0, 0, 700, 7.0, -2.0, "28"},
    {"near the south pole", -89.9, 0.0, 45.0, 3000, 60, 0, 1, 1000, -20.0, 0, "22"},
    {"a western runway of the northern winter", 64.13, -21.94, 133.0, 3054, 45, 150, 1, 350, 0.5, 1.5, "31"},
};

std::string Row100(const Touchdown &c, const Spot &a, const Spot &b) {
    const char *numbers[2] = {c.landOn == 0 ? c.number : "XX", c.landOn == 1 ? c.number : "XX"};
    double displaced[2] = {c.landOn == 0 ? c.displaced : 0, c.landOn == 1 ? c.displaced : 0};
    char row[400];
    std::snprintf(row, sizeof row, "100 %.2f 1 0 0.25 1 2 1 %s %.9f %.9f %.2f 0 3 0 0 1 %s %.9f %.9f %.2f 0 3 0 0 1\n",
                  c.width, numbers[0], a.latitude, a.longitude, displaced[0], numbers[1], b.latitude, b.longitude,
                  displaced[1]);
    return row;
}

zrf::AirportData Airport(const std::string &rows, double latitude, double longitude) {
    zrf::AirportData data;
    zrf::AptDatReader reader(data, {{latitude, longitude, 10000}}, false);
    reader.beginFile("apt.dat");
    reader.feed("I\n1200 Version\n1 100 0 0 TEST Test\n" + rows);
    reader.endFile();
    return data;
}

class RunwayGeometry : public ::testing::TestWithParam<Touchdown> {};

TEST_P(RunwayGeometry, FindsTheEndLandedOnAndWhereOnIt) {
    const Touchdown &c = GetParam();
    Spot a = Go(c.latitude, c.longitude, c.bearing, 0), b = Go(c.latitude, c.longitude, c.bearing, c.length);
    a.azimuth = c.bearing;
    Spot from = c.landOn == 0 ? a : Spot{b.latitude, b.longitude, b.azimuth + 180.0};
    Spot centre = Go(from.latitude, from.longitude, from.azimuth, c.displaced + c.past);
    Spot touchdown = Go(centre.latitude, centre.longitude, centre.azimuth + 90.0, c.right);
    double track = centre.azimuth + c.trackOff;
    if (track < 0) track += 360.0;

    zrf::AirportData data = Airport(Row100(c, a, b), touchdown.latitude, touchdown.longitude);
    ASSERT_EQ(data.airports.size(), 1u);
    std::optional<zrf::RunwayMatch> m = zrf::MatchRunway(data, touchdown.latitude, touchdown.longitude, track);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->airport->code, "TEST");
    EXPECT_EQ(m->runway->ends[m->end].number, c.number);
    EXPECT_NEAR(m->pastThresholdMetres, c.past, 5.0);
    EXPECT_NEAR(m->centrelineOffsetMetres, c.right, 1.0);
}
INSTANTIATE_TEST_SUITE_P(Table, RunwayGeometry, ::testing::ValuesIn(kTouchdowns), zrtest::StoryName());

// Two parallel runways 300 m apart and one crossing them: the touchdown goes to the runway under
// it, the way it moves.
const std::string kParallels =
    "100 45 1 0 0.25 1 2 1 08L 47.000000 11.000000 0 0 3 0 0 1 26R 47.000000 11.030000 0 0 3 0 0 1\n"
    "100 45 1 0 0.25 1 2 1 08R 46.997300 11.000000 0 0 3 0 0 1 26L 46.997300 11.030000 0 0 3 0 0 1\n"
    "100 30 1 0 0.25 1 2 1 36 46.990000 11.015000 0 0 3 0 0 1 18 47.010000 11.015000 0 0 3 0 0 1\n";

TEST(RunwayMatch, PicksTheParallelUnderTheTouchdownAndTheCrossingRunwayByItsDirection) {
    zrf::AirportData data = Airport(kParallels, 47.0, 11.015);
    auto on = [&](double latitude, double longitude, double track) {
        std::optional<zrf::RunwayMatch> m = zrf::MatchRunway(data, latitude, longitude, track);
        return m ? m->runway->ends[m->end].number : std::string("none");
    };
    EXPECT_EQ(on(46.99731, 11.005, 90), "08R");
    EXPECT_EQ(on(46.99999, 11.005, 90), "08L");
    EXPECT_EQ(on(46.99999, 11.025, 270), "26R");
    EXPECT_EQ(on(47.00000, 11.015, 0), "36");      // where they cross
    EXPECT_EQ(on(47.00000, 11.015, 180), "18");
    EXPECT_EQ(on(47.00000, 11.015, 45), "none");   // across both at 45 degrees: no landing
    EXPECT_EQ(on(46.99865, 11.005, 90), "none");   // on the grass between them
    EXPECT_EQ(on(47.00000, 10.990, 90), "none");   // 760 m short of 08L
}

TEST(NearestAirport, IsTheClosestWithinFiveKilometresMeasuredToItsRunways) {
    zrf::AirportData data;
    zrf::AptDatReader reader(data, {}, true);
    reader.beginFile("apt.dat");
    reader.feed("I\n1100 Version\n1 1907 0 0 LOWI Innsbruck\n"
                "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 0 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1\n"
                "17 1900 0 0 LOWH Heliport\n102 H1 47.2900 11.3900 0 20 20 2 0 0 0.25 0\n");
    reader.endFile();
    // 3 km out on the extended centreline past the 08 end, and 2 km north of the runway's middle.
    Spot west = Go(47.25888, 11.33081, 261.0, 3000);
    std::optional<zrf::NearbyAirport> n = zrf::NearestAirport(data, west.latitude, west.longitude);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->airport->code, "LOWI");
    EXPECT_NEAR(n->metres, 3000, 5);
    Spot north = Go((47.25888 + 47.26169) / 2, (11.33081 + 11.35697) / 2, 351.0, 2000);
    n = zrf::NearestAirport(data, north.latitude, north.longitude);
    ASSERT_TRUE(n);
    EXPECT_NEAR(n->metres, 2000, 5);
    // 300 m from the heliport: it is nearer than the runway.
    Spot heli = Go(47.2900, 11.3900, 0, 300);
    n = zrf::NearestAirport(data, heli.latitude, heli.longitude);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->airport->code, "LOWH");
    EXPECT_NEAR(n->metres, 300, 3);
    Spot far = Go(47.25888, 11.33081, 225, 5100);
    EXPECT_FALSE(zrf::NearestAirport(data, far.latitude, far.longitude));
}

}  // namespace
