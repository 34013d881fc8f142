// `zrf plot`: the ground track and the altitude profile as one SVG, readable at a glance.
// Points are thinned per pixel, so a full 250,000-record recording draws as fast as a short one.
#pragma once

#include "Flight.h"
#include "TextBuffer.h"

namespace zrf {

void WritePlot(const Flight &flight, TextBuffer &out);

}  // namespace zrf
