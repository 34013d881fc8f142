#include "state/FlightLoops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace xphost {

void FlightLoops::arm(FlightLoopRegistration &r, float interval, double base, long long frame) {
    if (interval == 0.0f || std::isnan(interval)) {
        r.armed = false;
        return;
    }
    r.armed = true;
    r.bySeconds = interval > 0.0f;
    if (r.bySeconds) {
        r.due = base + interval;
    } else {
        long long loops = std::max(1LL, static_cast<long long>(std::llround(-interval)));
        r.dueFrame = frame + loops;
    }
}

void FlightLoops::add(XPLMFlightLoop_f cb, float interval, void *refcon, int owner, double now, long long frame) {
    FlightLoopRegistration r;
    r.id = nextId_++;
    r.owner = owner;
    r.callback = cb;
    r.refcon = refcon;
    r.firstInterval = interval;
    r.lastCall = now;
    arm(r, interval, now, frame);
    regs_.push_back(r);   // duplicates are allowed, as in X-Plane
}

void FlightLoops::remove(XPLMFlightLoop_f cb, void *refcon) {
    auto it = std::find_if(regs_.begin(), regs_.end(),
                           [&](const auto &r) { return r.callback == cb && r.refcon == refcon; });
    if (it != regs_.end()) regs_.erase(it);   // only the first match
}

void FlightLoops::setInterval(XPLMFlightLoop_f cb, float interval, bool relativeToNow, void *refcon,
                              double now, long long frame) {
    for (auto &r : regs_)
        if (r.callback == cb && r.refcon == refcon) arm(r, interval, relativeToNow ? now : r.lastCall, frame);
}

void FlightLoops::removeOwnedBy(int owner) {
    regs_.erase(std::remove_if(regs_.begin(), regs_.end(), [&](const auto &r) { return r.owner == owner; }),
                regs_.end());
}

std::vector<std::string> FlightLoops::describeOwnedBy(int owner) const {
    std::vector<std::string> out;
    for (auto &r : regs_) {
        if (r.owner != owner) continue;
        char line[96];
        std::snprintf(line, sizeof line, "flight loop registered with a first interval of %g", r.firstInterval);
        out.push_back(line);
    }
    return out;
}

std::vector<float> FlightLoops::firstIntervals() const {
    std::vector<float> out;
    for (auto &r : regs_) out.push_back(r.firstInterval);
    return out;
}

}  // namespace xphost
