#include "Motion.h"

#include <cmath>

namespace zrf {

namespace {
// Float zulu times, added to a date, leave steps of microseconds between samples taken in
// the same instant: a few metres of jitter over one would be a speed near light's.
constexpr double kShortestStepSeconds = 1e-3;
}

bool MotionMeter::stepTo(std::size_t i, const ZPR_DataPoint *&from, const ZPR_DataPoint *&to, double &seconds) {
    const Point *a, *b;
    if (!points_[i].startsSegment) a = &points_[i - 1], b = &points_[i];
    else if (i + 1 < count_ && !points_[i + 1].startsSegment) a = &points_[i], b = &points_[i + 1];
    else {   // a stretch of one sample: it does not move
        last_.metresPerSecond = last_.feetPerMinute = 0;
        return false;
    }
    seconds = b->time - a->time;
    if (!(seconds >= kShortestStepSeconds)) return false;
    from = a->record, to = b->record;
    return true;
}

Motion MotionMeter::at(std::size_t i) {
    const ZPR_DataPoint *a, *b;
    double seconds;
    if (stepTo(i, a, b, seconds)) {
        Step step = meter_.step(*a, *b);
        last_.metresPerSecond = step.metres / seconds;
        if (step.metres > 0) last_.trackDegrees = step.trackDegrees, moved_ = true;
        last_.feetPerMinute = (b->Altitude - a->Altitude) / seconds * 60.0;
    }
    if (!moved_) last_.trackDegrees = std::fmod(points_[i].record->Heading + 360.0, 360.0);   // |heading| <= 360
    return last_;
}

}  // namespace zrf
