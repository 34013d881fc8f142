// One call of a plug-in's flight-loop callback: when, what it was given, what it returned, and
// how long it ran (wall clock, seconds) while the host times its calls, else 0.
#pragma once

namespace xphost {

struct FlightLoopCall {
    double at;
    float sinceLast;
    float sinceLoop;
    int counter;
    float returned;
    double seconds = 0.0;
};

}  // namespace xphost
