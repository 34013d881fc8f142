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

}  // namespace zrf
