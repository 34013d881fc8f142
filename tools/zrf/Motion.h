// Ground speed, track and vertical speed at each point, derived from consecutive samples (the
// recording holds positions only). A point takes the step that reaches it from the sample
// before; the first point after a start or a teleport takes the step to the sample after it.
// A step with no time between its samples (under a millisecond) keeps the values before it,
// and so does the track while the aircraft stands still, or stays one sample between
// teleports; before it first moves, its track is where its nose points. Zulu times are
// floats, so at 10 samples a second a speed is good to a few per cent, not better.
#pragma once

#include <cstddef>

#include "Flight.h"
#include "Geo.h"

namespace zrf {

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

struct Motion {
    double metresPerSecond = 0;   // over the ground
    double trackDegrees = 0;      // over the ground, true, 0 .. 360
    double feetPerMinute = 0;     // climb positive
};

// Asked for the points of one flight in order, each once.
class MotionMeter {
public:
    explicit MotionMeter(const Flight &flight) : points_(flight.points.data()), count_(flight.points.size()) {}
    Motion at(std::size_t i);
    // The speeds alone, for a caller that never asks for the track (its trigonometry is most of
    // what a point's motion costs). Inline: a caller's loop then reads the two rates where they
    // were written, not through a copy of the whole Motion that waits for them to land.
    Motion ratesAt(std::size_t i) {
        const ZPR_DataPoint *a, *b;
        double seconds;
        if (!stepTo(i, a, b, seconds)) return last_;
        last_.metresPerSecond = meter_.metres(*a, *b) / seconds;
        last_.feetPerMinute = (b->Altitude - a->Altitude) / seconds * 60.0;
        return last_;
    }

private:
    // The step that gives point i its motion; false when it keeps the values before.
    bool stepTo(std::size_t i, const ZPR_DataPoint *&from, const ZPR_DataPoint *&to, double &seconds);

    const Point *points_;
    std::size_t count_;
    StepMeter meter_;
    Motion last_;
    bool moved_ = false;   // the track came from a step, not from the heading
};

}  // namespace zrf
