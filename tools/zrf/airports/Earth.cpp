#include "Earth.h"

#include <cmath>

namespace zrf {

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kMeanRadiusMetres = 6371008.8;
constexpr double kSemiMajorMetres = 6378137.0;             // WGS-84
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2.0 - kFlattening);

struct Earthward {
    double x, y, z;
};
Earthward EarthCentred(double latitude, double longitude, double height) {
    double p = latitude * kRadiansPerDegree, l = longitude * kRadiansPerDegree;
    double s = std::sin(p), c = std::cos(p);
    double n = kSemiMajorMetres / std::sqrt(1.0 - kEccentricitySquared * s * s);   // prime vertical radius
    return {(n + height) * c * std::cos(l), (n + height) * c * std::sin(l), (n * (1.0 - kEccentricitySquared) + height) * s};
}
}  // namespace

double SurfaceMetres(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kRadiansPerDegree, p2 = lat2 * kRadiansPerDegree;
    double dp = p2 - p1, dl = (lon2 - lon1) * kRadiansPerDegree;
    double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    if (h > 1.0) h = 1.0;
    return 2.0 * kMeanRadiusMetres * std::asin(std::sqrt(h));
}

void UnitSum::add(double latitude, double longitude) {
    double p = latitude * kRadiansPerDegree, l = longitude * kRadiansPerDegree;
    x_ += std::cos(p) * std::cos(l);
    y_ += std::cos(p) * std::sin(l);
    z_ += std::sin(p);
    ++count_;
}

bool UnitSum::mean(Spot &out) const {
    if (count_ == 0) return false;
    double horizontal = std::hypot(x_, y_);
    if (horizontal == 0 && z_ == 0) return false;   // positions that cancel out: no middle
    out.latitude = std::atan2(z_, horizontal) / kRadiansPerDegree;
    out.longitude = horizontal == 0 ? 0.0 : std::atan2(y_, x_) / kRadiansPerDegree;
    return true;
}

TangentPlane::TangentPlane(double latitude, double longitude, double heightMetres) : height_(heightMetres) {
    Earthward o = EarthCentred(latitude, longitude, heightMetres);
    x0_ = o.x, y0_ = o.y, z0_ = o.z;
    sinLat_ = std::sin(latitude * kRadiansPerDegree), cosLat_ = std::cos(latitude * kRadiansPerDegree);
    sinLon_ = std::sin(longitude * kRadiansPerDegree), cosLon_ = std::cos(longitude * kRadiansPerDegree);
}

PlanePoint TangentPlane::at(double latitude, double longitude) const {
    Earthward p = EarthCentred(latitude, longitude, height_);
    double dx = p.x - x0_, dy = p.y - y0_, dz = p.z - z0_;
    return {-sinLon_ * dx + cosLon_ * dy, -sinLat_ * cosLon_ * dx - sinLat_ * sinLon_ * dy + cosLat_ * dz};
}

}  // namespace zrf
