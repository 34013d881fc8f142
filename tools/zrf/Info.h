// `zrf info`: what a recording holds, for people (text) and scripts (--json, one object a line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Console.h"
#include "Flight.h"
#include "TextBuffer.h"
#include "flights/FlightFinder.h"

namespace zrf {

struct InfoOptions {
    std::vector<std::string> files;
    bool json = false;
    bool force = false;   // read a file whose header is not a recording's anyway
    std::optional<std::int64_t> date;
    std::vector<std::string> airports;   // apt.dat files named with --airports
};
int RunInfo(const InfoOptions &options, Console &console);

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
// All of it but the flights (left empty): what info said before it found flights.
Summary SummarizeTrack(const Recording &recording, const Flight &flight);
// The fastest ground speed and the greatest climb and descent, from consecutive samples.
void MeasureRates(const Flight &flight, Summary &s);
// Along the track, teleports not counted.
double TrackMetres(const Flight &flight);

// JSON values: null for what is not known (or not finite); times as ISO 8601 UTC in quotes.
void AppendJsonNumber(TextBuffer &out, double v, int decimals);
void AppendJsonNumber(TextBuffer &out, const std::optional<double> &v, int decimals);
void AppendJsonText(TextBuffer &out, const std::optional<std::string> &text);
void AppendJsonTime(TextBuffer &out, const std::optional<double> &time);

// One flight's keys of info --json, without the braces around them (the logbook adds its own).
void AppendFlightJsonFields(TextBuffer &out, const FoundFlight &flight);

void AppendInfoText(TextBuffer &out, const std::string &file, const Recording &recording, const Flight &flight,
                    const Summary &summary);
void AppendInfoJson(TextBuffer &out, const std::string &file, const Recording &recording, const Flight &flight,
                    const Summary &summary);

}  // namespace zrf
