// Distances between samples, and what counts as a teleport. Consecutive samples are metres
// apart, so a flat-earth step with a cached cosine is exact enough and cheap; far steps (a
// teleport across the world) take the great circle.
#pragma once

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

// Longitude difference b - a folded into -180 .. 180.
double LongitudeStep(double a, double b);
double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2);

struct Step {
    double metres;
    double trackDegrees;   // from a to b over the ground, true, 0 .. 360; 0 when it did not move
};

class StepMeter {
public:
    double metres(const ZPR_DataPoint &a, const ZPR_DataPoint &b);
    // The distance and the direction at once, from the same differences and cosine.
    Step step(const ZPR_DataPoint &a, const ZPR_DataPoint &b);

private:
    double east(const ZPR_DataPoint &a, double dLon);   // dLon in degrees along a's parallel

    double cosLatitude_ = 1.0;
    double cosineAt_ = 1000.0;   // no latitude yet
};

inline bool IsJump(double metres, double seconds) {
    if (seconds < 0) seconds = -seconds;
    return metres > kJumpSlackMetres + kFastestMetresPerSecond * seconds;
}

}  // namespace zrf
