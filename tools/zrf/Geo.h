// Distances between samples, and what counts as a teleport. Consecutive samples are metres
// apart, so a flat-earth step with a cached cosine is exact enough and cheap; far steps (a
// teleport across the world) take the great circle.
#pragma once

#include <cmath>

#include "files/RecordingFormat.h"

namespace zrf {

constexpr double kEarthRadiusMetres = 6371008.8;   // mean radius

// No aircraft of X-Plane covers ground faster than this: its Space Shuttle re-enters at about
// 7.8 km/s, and this is above the 11.2 km/s of escape velocity. A step that would need more is
// a teleport (a relocation moves hundreds of kilometres in one frame).
constexpr double kFastestMetresPerSecond = 12000.0;
// Room for timing jitter between samples, so a sample pair with almost no time between them
// is not a teleport for a few metres.
constexpr double kJumpSlackMetres = 100.0;

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Longitude difference b - a folded into -180 .. 180.
inline double LongitudeStep(double a, double b) {
    double d = b - a;
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}
double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2);

struct Step {
    double metres;
    double trackDegrees;   // from a to b over the ground, true, 0 .. 360; 0 when it did not move
};

// Every step of every flight is measured here, some twice: the usual near step is inline, so
// a caller's loop keeps its values in registers across it.
class StepMeter {
public:
    double metres(const ZPR_DataPoint &a, const ZPR_DataPoint &b) {
        double dLat = b.Latitude - a.Latitude;
        double dLon = LongitudeStep(a.Longitude, b.Longitude);
        if (std::fabs(dLat) > kNearDegrees || std::fabs(dLon) > kNearDegrees)
            return GreatCircleMetres(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
        return FlatMetres(dLat, east(a, dLon));
    }
    // The distance and the direction at once, from the same differences and cosine.
    Step step(const ZPR_DataPoint &a, const ZPR_DataPoint &b);

private:
    static constexpr double kNearDegrees = 0.1;   // about 11 km: below it the flat step is exact
    static constexpr double kCosineRefreshDegrees = 0.05;

    static double FlatMetres(double dLat, double east) {
        return kEarthRadiusMetres * kRadiansPerDegree * std::sqrt(dLat * dLat + east * east);
    }
    // dLon in degrees along a's parallel
    double east(const ZPR_DataPoint &a, double dLon) {
        if (std::fabs(a.Latitude - cosineAt_) > kCosineRefreshDegrees) refreshCosine(a.Latitude);
        return dLon * cosLatitude_;
    }
    void refreshCosine(double latitude);

    double cosLatitude_ = 1.0;
    double cosineAt_ = 1000.0;   // no latitude yet
};

inline bool IsJump(double metres, double seconds) {
    if (seconds < 0) seconds = -seconds;
    return metres > kJumpSlackMetres + kFastestMetresPerSecond * seconds;
}

}  // namespace zrf
