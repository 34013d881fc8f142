// GeoJSON, RFC 7946: one Feature in a FeatureCollection, [lon, lat, alt_m] positions, the
// times in properties.coordTimes beside them. A line that would cross the antimeridian is cut
// there (RFC 7946 3.1.9) with an interpolated point on each side, and a teleport starts a new
// line; more than one line makes a MultiLineString whose coordTimes are one array per line.
// A line needs two distinct positions (as printed): a stretch of one sample between teleports,
// or one where the aircraft stands still, is left out with a note.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Dates.h"
#include "Escape.h"
#include "Export.h"
#include "Geo.h"

namespace zrf {

namespace {

struct Position {
    double lon, lat, altMetres, time;
};
using Line = std::vector<Position>;

Position Between(const Position &a, const Position &b, double edge) {
    double bLon = b.lon + (a.lon > b.lon ? 360.0 : -360.0);   // b on a's side of the cut
    double f = (edge - a.lon) / (bLon - a.lon);
    return {edge, a.lat + f * (b.lat - a.lat), a.altMetres + f * (b.altMetres - a.altMetres), a.time + f * (b.time - a.time)};
}

std::vector<Line> Lines(const Flight &flight) {
    std::vector<Line> lines;
    for (const Point &p : flight.points) {
        const ZPR_DataPoint &r = *p.record;
        Position here{r.Longitude, r.Latitude, r.Altitude / kFeetPerMetre, p.time};
        if (p.startsSegment || lines.empty()) {
            lines.emplace_back();
        } else if (std::fabs(here.lon - lines.back().back().lon) > 180.0) {
            const Position &last = lines.back().back();
            double edge = last.lon > 0 ? 180.0 : -180.0;
            Position cut = Between(last, here, edge);
            lines.back().push_back(cut);
            cut.lon = -edge;
            lines.emplace_back(1, cut);
        }
        lines.back().push_back(here);
    }
    return lines;
}

// At the 7 decimals printed, where readers compare them.
bool SamePlace(const Position &a, const Position &b) {
    return std::llround(a.lon * 1e7) == std::llround(b.lon * 1e7) && std::llround(a.lat * 1e7) == std::llround(b.lat * 1e7);
}

bool HasTwoPlaces(const Line &line) {
    for (const Position &p : line)
        if (!SamePlace(p, line.front())) return true;
    return false;
}

void AppendCoordinates(TextBuffer &out, const Line &line) {
    out << '[';
    for (std::size_t i = 0; i < line.size(); ++i) {
        out << (i ? ",[" : "[");
        out.fixed(line[i].lon, 7) << ',';
        out.fixed(line[i].lat, 7) << ',';
        out.fixed(line[i].altMetres, 2) << ']';
    }
    out << ']';
}

void AppendTimes(TextBuffer &out, const Line &line) {
    out << '[';
    for (std::size_t i = 0; i < line.size(); ++i) {
        out << (i ? ",\"" : "\"");
        AppendIsoTime(out, line[i].time, 3);
        out << '"';
    }
    out << ']';
}

}  // namespace

void WriteGeoJson(const Flight &flight, TextBuffer &out, ExportNotes &notes) {
    std::vector<Line> lines = Lines(flight);
    std::size_t before = lines.size();
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line &line) { return !HasTwoPlaces(line); }), lines.end());
    if (lines.size() != before) {
        TextBuffer note;
        note << "left out " << static_cast<std::uint64_t>(before - lines.size())
             << " stretches that stay in one place (a sample between teleports, or standing still): a GeoJSON line needs two different positions";
        notes.emplace_back(note.view());
    }
    bool multi = lines.size() != 1;
    out << "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"name\":";
    AppendJsonString(out, flight.aircraftName);
    out << ",\"recording\":";
    AppendJsonString(out, flight.name);
    out << ",\"aircraft\":";
    AppendJsonString(out, flight.aircraftPath);
    out << ",\"coordTimes\":";
    if (multi) out << '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out << ',';
        AppendTimes(out, lines[i]);
    }
    if (multi) out << ']';
    out << "},\n\"geometry\":{\"type\":\"" << (multi ? "MultiLineString" : "LineString") << "\",\"coordinates\":";
    if (multi) out << '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out << ",\n";
        AppendCoordinates(out, lines[i]);
    }
    if (multi) out << ']';
    out << "}}]}\n";
}

}  // namespace zrf
