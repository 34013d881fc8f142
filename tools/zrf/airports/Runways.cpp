// A touchdown against the runways: each measured in the tangent plane at its own end (Earth.h).
#include <cmath>

#include "Airports.h"
#include "Earth.h"

namespace zrf {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kMetresPerFoot = 0.3048;
// Half the longest runway read (20 km) and the 5 km around it, with room: a quick look at
// latitude alone passes over the rest of the world.
constexpr double kLookDegrees = 0.25;

double Angle(double degrees) {   // folded into -180 .. 180
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0) degrees -= 360.0;
    if (degrees < -180.0) degrees += 360.0;
    return degrees;
}

// The runway seen from one end, towards the other: where the point lies along and across it.
struct Along {
    double lengthMetres, bearingDegrees, alongMetres, rightMetres;
};
Along Measure(const Airport &airport, const RunwayEnd &from, const RunwayEnd &to, double latitude, double longitude) {
    TangentPlane plane(from.latitude, from.longitude, airport.elevationFeet * kMetresPerFoot);
    PlanePoint b = plane.at(to.latitude, to.longitude), p = plane.at(latitude, longitude);
    double length = std::hypot(b.east, b.north);
    double ue = b.east / length, un = b.north / length;
    double bearing = std::atan2(b.east, b.north) / kRadiansPerDegree;
    return {length, bearing < 0 ? bearing + 360.0 : bearing, p.east * ue + p.north * un, p.east * un - p.north * ue};
}

bool FarInLatitude(const Airport &airport, double latitude) { return std::fabs(airport.latitude - latitude) > kLookDegrees; }

}  // namespace

std::optional<RunwayMatch> MatchRunway(const AirportData &data, double latitude, double longitude, double trackDegrees) {
    std::optional<RunwayMatch> best;
    for (const Airport &airport : data.airports) {
        if (FarInLatitude(airport, latitude)) continue;
        for (const Runway &runway : airport.runways) {
            for (int end = 0; end < 2; ++end) {
                const RunwayEnd &from = runway.ends[end], &to = runway.ends[1 - end];
                Along a = Measure(airport, from, to, latitude, longitude);
                if (std::fabs(Angle(trackDegrees - a.bearingDegrees)) > kRunwayTrackToleranceDegrees) continue;
                if (a.alongMetres < -kRunwayEndSlackMetres || a.alongMetres > a.lengthMetres + kRunwayEndSlackMetres) continue;
                if (std::fabs(a.rightMetres) > runway.widthMetres / 2 + kRunwaySideSlackMetres) continue;
                if (best && std::fabs(best->centrelineOffsetMetres) <= std::fabs(a.rightMetres)) continue;
                best = RunwayMatch{&airport, &runway, end, a.alongMetres - from.displacedMetres, a.rightMetres};
            }
        }
    }
    return best;
}

std::optional<NearbyAirport> NearestAirport(const AirportData &data, double latitude, double longitude, double withinMetres) {
    std::optional<NearbyAirport> best;
    for (const Airport &airport : data.airports) {
        if (FarInLatitude(airport, latitude)) continue;
        double metres = SurfaceMetres(latitude, longitude, airport.latitude, airport.longitude);
        for (const Runway &runway : airport.runways) {
            Along a = Measure(airport, runway.ends[0], runway.ends[1], latitude, longitude);
            double beyond = a.alongMetres < 0 ? -a.alongMetres : std::fmax(0.0, a.alongMetres - a.lengthMetres);
            metres = std::fmin(metres, std::hypot(beyond, a.rightMetres));
        }
        if (metres <= withinMetres && (!best || metres < best->metres)) best = NearbyAirport{&airport, metres};
    }
    return best;
}

}  // namespace zrf
