// `zrf trim`: the records of a time window, given in seconds of the recording or zulu times.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Console.h"
#include "Flight.h"

namespace zrf {

struct TrimOptions {
    std::string file, output, from, to;
    bool force = false;
};
int RunTrim(const TrimOptions &options, Console &console);

// "90", "90.5": seconds after the first sample; "10:02Z", "10:02:30Z", "10:02:30.5Z": zulu time.
// A time of day without its Z is refused: it could be meant as local time.
struct TimeMark {
    bool zulu = false;
    double seconds = 0;   // after the first sample, or of the day
};
std::optional<TimeMark> ParseTimeMark(const std::string &text);

struct Window {
    std::size_t first = 0, last = 0;   // record indices, both kept
    double lastOffset = 0;             // the last kept sample's seconds before the flight's last
    bool empty = true;
};

// The records from the first usable sample at or after `from` to the last at or before `to`,
// with every record between them (trim cuts, it never picks records out). A zulu time means
// its first time of day at or after the first sample.
Window FindWindow(const Flight &flight, const std::optional<TimeMark> &from, const std::optional<TimeMark> &to);

}  // namespace zrf
