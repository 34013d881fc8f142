// `zrf info`: what a recording holds, for people (text) and scripts (--json, one object a line).
#pragma once

#include <cstddef>
#include <string>

#include "Flight.h"
#include "TextBuffer.h"
#include "flights/FlightFinder.h"

namespace zrf {

struct Summary {
    std::size_t records = 0;          // whole records in the file
    std::size_t usable = 0;           // of them, usable samples
    double durationSeconds = 0;
    double distanceMetres = 0;        // along the track, teleports not counted
    double lowestFeet = 0, highestFeet = 0;
    // From consecutive samples (Motion.h).
    double fastestKnots = 0, climbFeetPerMinute = 0, descentFeetPerMinute = 0;   // descent as a positive rate
    const Point *first = nullptr, *last = nullptr;
    std::vector<FoundFlight> flights;   // flights/FlightFinder.h
};

Summary Summarize(const Recording &recording, const Flight &flight);
// The fastest ground speed and the greatest climb and descent, from consecutive samples.
void MeasureRates(const Flight &flight, Summary &s);
// Along the track, teleports not counted.
double TrackMetres(const Flight &flight);

void AppendInfoText(TextBuffer &out, const std::string &file, const Recording &recording, const Flight &flight,
                    const Summary &summary);
void AppendInfoJson(TextBuffer &out, const std::string &file, const Recording &recording, const Flight &flight,
                    const Summary &summary);

}  // namespace zrf
