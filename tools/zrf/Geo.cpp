#include "Geo.h"

#include <cmath>

namespace zrf {

double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kRadiansPerDegree, p2 = lat2 * kRadiansPerDegree;
    double dp = p2 - p1, dl = LongitudeStep(lon1, lon2) * kRadiansPerDegree;
    double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    if (h > 1.0) h = 1.0;
    return 2.0 * kEarthRadiusMetres * std::asin(std::sqrt(h));
}

Step StepMeter::step(const ZPR_DataPoint &a, const ZPR_DataPoint &b) {
    double dLat = b.Latitude - a.Latitude;
    double dLon = LongitudeStep(a.Longitude, b.Longitude);
    Step s{};
    double degrees;
    if (std::fabs(dLat) > kNearDegrees || std::fabs(dLon) > kNearDegrees) {   // the great circle's initial course
        s.metres = GreatCircleMetres(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
        if (!(s.metres > 0)) return s;
        double p1 = a.Latitude * kRadiansPerDegree, p2 = b.Latitude * kRadiansPerDegree, dl = dLon * kRadiansPerDegree;
        degrees = std::atan2(std::sin(dl) * std::cos(p2),
                             std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
                  kRadiansPerDegree;
    } else {
        double eastward = east(a, dLon);
        s.metres = FlatMetres(dLat, eastward);
        if (!(s.metres > 0)) return s;
        degrees = std::atan2(eastward, dLat) / kRadiansPerDegree;
    }
    s.trackDegrees = degrees < 0 ? degrees + 360.0 : degrees;
    return s;
}

void StepMeter::refreshCosine(double latitude) {
    cosineAt_ = latitude;
    cosLatitude_ = std::cos(latitude * kRadiansPerDegree);
}

}  // namespace zrf
