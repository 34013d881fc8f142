// `zrf plot`: the ground track and the altitude profile as one SVG, readable at a glance.
// Points are thinned per pixel, so a full 250,000-record recording draws as fast as a short one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Console.h"
#include "Flight.h"
#include "TextBuffer.h"

namespace zrf {

struct PlotOptions {
    std::string file, output;
    std::optional<std::int64_t> date;
    bool force = false;
};
int RunPlot(const PlotOptions &options, Console &console);

void WritePlot(const Flight &flight, TextBuffer &out);

// Axis steps, shared with the report: 1, 2 or 5 times a power of ten, about `count` over span;
// and for time of day in seconds, whole minutes and hours, which read better than 1-2-5.
double NiceStep(double span, int count);
double TimeStep(double span);

}  // namespace zrf
