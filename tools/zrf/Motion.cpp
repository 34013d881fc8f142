#include "Motion.h"

namespace zrf {

Motion MotionMeter::at(std::size_t i) {
    const Point *from = nullptr, *to = nullptr;
    if (!points_[i].startsSegment) from = &points_[i - 1], to = &points_[i];
    else if (i + 1 < count_ && !points_[i + 1].startsSegment) from = &points_[i], to = &points_[i + 1];
    else return last_ = Motion{};   // a stretch of one sample: it does not move
    double seconds = to->time - from->time;
    if (!(seconds > 0)) return last_;
    const ZPR_DataPoint &a = *from->record, &b = *to->record;
    double metres = meter_.metres(a, b);
    last_.metresPerSecond = metres / seconds;
    if (metres > 0) last_.trackDegrees = meter_.trackDegrees(a, b);
    last_.feetPerMinute = (b.Altitude - a.Altitude) / seconds * 60.0;
    return last_;
}

}  // namespace zrf
