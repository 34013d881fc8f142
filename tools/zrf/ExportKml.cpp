// KML 2.2 with Google's gx:Track, which Google Earth plays back on its time slider: one
// gx:Track per stretch between teleports in a gx:MultiTrack, times, positions at their
// absolute altitude, and the attitude as gx:angles (heading, tilt = pitch, roll).
#include "Dates.h"
#include "Escape.h"
#include "Export.h"
#include "Geo.h"
#include "flights/FlightFinder.h"

namespace zrf {

namespace {

void AppendTrack(TextBuffer &out, const Point *begin, const Point *end) {
    out << "<gx:Track>\n<altitudeMode>absolute</altitudeMode>\n";
    for (const Point *p = begin; p != end; ++p) {
        out << "<when>";
        AppendIsoTime(out, p->time, 3);
        out << "</when>\n";
    }
    for (const Point *p = begin; p != end; ++p) {
        const ZPR_DataPoint &r = *p->record;
        out << "<gx:coord>";
        out.fixed(r.Longitude, 7) << ' ';
        out.fixed(r.Latitude, 7) << ' ';
        out.fixed(r.Altitude / kFeetPerMetre, 2) << "</gx:coord>\n";
    }
    for (const Point *p = begin; p != end; ++p) {
        const ZPR_DataPoint &r = *p->record;
        out << "<gx:angles>";
        AppendBearing(out, r.Heading, 2);
        out << ' ';
        out.fixed(r.Pitch, 2) << ' ';
        out.fixed(r.Roll, 2) << "</gx:angles>\n";
    }
    out << "</gx:Track>\n";
}

}  // namespace

void WriteKml(const Flight &flight, TextBuffer &out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
           "<Document>\n<name>";
    AppendXmlText(out, flight.name);
    out << "</name>\n<Placemark>\n<name>";
    AppendXmlText(out, flight.aircraftName);
    out << "</name>\n<gx:MultiTrack>\n<altitudeMode>absolute</altitudeMode>\n<gx:interpolate>0</gx:interpolate>\n";
    const Point *points = flight.points.data();
    std::size_t n = flight.points.size(), begin = 0;
    for (std::size_t i = 1; i <= n; ++i)
        if (i == n || points[i].startsSegment) {
            AppendTrack(out, points + begin, points + i);
            begin = i;
        }
    out << "</gx:MultiTrack>\n</Placemark>\n";
    for (const FlightEvent &e : FlightEvents(FindFlights(flight))) {   // on the ground where they happened
        out << "<Placemark>\n<name>" << (e.kind == FlightEvent::TakeOff ? "Take-off" : "Touchdown")
            << "</name>\n<TimeStamp><when>";
        AppendIsoTime(out, e.time, 3);
        out << "</when></TimeStamp>\n<Point><coordinates>";
        out.fixed(e.longitude, 7) << ',';
        out.fixed(e.latitude, 7) << "</coordinates></Point>\n</Placemark>\n";
    }
    out << "</Document>\n</kml>\n";
}

}  // namespace zrf
