// Flight-loop scheduling as X-Plane does it: a callback runs at the first frame at or after its
// deadline (positive interval, seconds) or after a number of frames (negative interval), and
// its return value schedules the next call from the time of that call; 0 leaves it registered
// but idle.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "xpsdk/XplmCore.h"
#include "xphost/FlightLoopCall.h"

namespace xphost {

struct FlightLoopRegistration {
    int id = 0;
    int owner = 0;
    XPLMFlightLoop_f callback = nullptr;
    void *refcon = nullptr;
    float firstInterval = 0.0f;
    bool armed = false;
    bool bySeconds = true;
    double due = 0.0;            // seconds, when bySeconds
    long long dueFrame = 0;      // frame number, when counting flight loops
    double lastCall = 0.0;       // time of the last call (or of registration)
};

class FlightLoops {
public:
    void add(XPLMFlightLoop_f cb, float interval, void *refcon, int owner, double now, long long frame);
    void remove(XPLMFlightLoop_f cb, void *refcon);
    void setInterval(XPLMFlightLoop_f cb, float interval, bool relativeToNow, void *refcon, double now,
                     long long frame);
    void removeOwnedBy(int owner);
    // The loops a plug-in still has, one line each: what it failed to unregister.
    std::vector<std::string> describeOwnedBy(int owner) const;
    // Runs every callback that is due in this frame. `enabled` says whether an owner may run.
    template <class Enabled, class Enter>
    void dispatch(double now, long long frame, float sinceLoop, int counter, Enabled enabled, Enter enter);
    int count() const { return static_cast<int>(regs_.size()); }
    std::vector<float> firstIntervals() const;
    // Every call made, for tests. A deque: a loop called every frame adds one a frame, and
    // growing a vector would copy the whole record over and over.
    std::deque<FlightLoopCall> calls;
    // Whether each call is timed: two clock reads a call, so only when someone asks.
    bool timed = false;

private:
    static void arm(FlightLoopRegistration &r, float interval, double base, long long frame);
    std::vector<FlightLoopRegistration> regs_;
    int nextId_ = 1;
};

template <class Enabled, class Enter>
void FlightLoops::dispatch(double now, long long frame, float sinceLoop, int counter, Enabled enabled,
                           Enter enter) {
    // Callbacks may unregister or register loops while we run: walk by id, re-find each time.
    // Every frame comes through here, so the usual handful of ids stays off the heap.
    int inlineIds[8];
    std::vector<int> manyIds;
    int *ids = inlineIds;
    const size_t count = regs_.size();
    if (count > 8) {
        manyIds.resize(count);
        ids = manyIds.data();
    }
    for (size_t i = 0; i < count; ++i) ids[i] = regs_[i].id;
    for (size_t i = 0; i < count; ++i) {
        const int id = ids[i];
        FlightLoopRegistration *r = nullptr;
        for (auto &candidate : regs_)
            if (candidate.id == id) r = &candidate;
        if (!r || !r->armed || !enabled(r->owner)) continue;
        // A microsecond of slack: intervals arrive as floats, frame times are exact multiples.
        bool due = r->bySeconds ? now + 1e-6 >= r->due : frame >= r->dueFrame;
        if (!due) continue;
        float sinceLast = static_cast<float>(now - r->lastCall);
        XPLMFlightLoop_f cb = r->callback;
        void *refcon = r->refcon;
        int owner = r->owner;
        const auto begin = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        float next = enter(owner, [&] { return cb(sinceLast, sinceLoop, counter, refcon); });
        const double seconds =
            timed ? std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() : 0.0;
        calls.push_back(FlightLoopCall{now, sinceLast, sinceLoop, counter, next, seconds});
        for (auto &candidate : regs_)
            if (candidate.id == id) {
                candidate.lastCall = now;
                arm(candidate, next, now, frame);
            }
    }
}

}  // namespace xphost
