// `zrf report`: one HTML page per recording that a browser opens from the disk and keeps as one
// file: the summary, the track on a map, the profiles with one cursor, the events on a timeline
// and a card per landing. Everything is drawn here as plain SVG in a local projection (no tiles,
// no chart library, no request of any kind: the page forbids them itself); the page's one small
// script only moves the cursor. That keeps a long flight's page small and drawn at once: the
// track is thinned by Douglas-Peucker to half a pixel and the profiles to the lowest and highest
// value per pixel column, while every figure comes from every sample.
#pragma once

#include <string>
#include <string_view>

#include "Flight.h"
#include "Info.h"
#include "TextBuffer.h"
#include "airports/Airports.h"

namespace zrf {

struct ReportInput {
    const std::string &file;        // as the command line gave it, as info names it
    const Recording &recording;
    const Flight &flight;
    const Summary &summary;
    const AirportData &airports;    // empty without any: the map then has no runways
};

void WriteReport(const ReportInput &in, TextBuffer &out);

// info --json's object reshaped as the report's data: {"summary": its keys but "flights",
// "flights": its flights}, values as info wrote them. Empty when `info` is not such an object.
std::string ReportDataOf(std::string_view info);

}  // namespace zrf
