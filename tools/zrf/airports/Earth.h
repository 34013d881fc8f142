// The room's own geometry: a sphere for "is it near" and the middle of an airport, WGS-84 and
// its tangent plane for runway measurements (metres that must hold to well under one).
#pragma once

namespace zrf {

struct Spot {
    double latitude = 0, longitude = 0;   // degrees
};

// Fewest metres a degree of latitude spans anywhere (WGS-84: 110,574 at the equator): a radius
// divided by it is a latitude band wide enough to hold every place within the radius.
constexpr double kMetresPerDegreeAtMost = 110000.0;

// Great-circle distance on the mean sphere: within 0.5 % of the ellipsoid's, for nearness.
double SurfaceMetres(double lat1, double lon1, double lat2, double lon2);

// The mean of positions as unit vectors, so an airport on the antimeridian has its middle there.
class UnitSum {
public:
    void add(double latitude, double longitude);
    bool mean(Spot &out) const;   // false without positions

private:
    double x_ = 0, y_ = 0, z_ = 0;
    int count_ = 0;
};

// East and north metres in the plane tangent to the ellipsoid at an origin, at a height above it.
struct PlanePoint {
    double east = 0, north = 0;
};
class TangentPlane {
public:
    TangentPlane(double latitude, double longitude, double heightMetres);
    PlanePoint at(double latitude, double longitude) const;

private:
    double x0_, y0_, z0_, height_;
    double sinLat_, cosLat_, sinLon_, cosLon_;
};

}  // namespace zrf
