// GPX 1.1: one track named after the aircraft, a new trkseg at each teleport, ele in metres
// before time as the schema orders them, then the ground speed (m/s) and track (degrees true)
// derived from consecutive samples (Motion.h) in Garmin's TrackPointExtension v2, the one
// place GPX 1.1 has for them, made for Garmin's software; gpsbabel 1.8 skips it and gpxpy 1.5
// keeps it as raw XML, so for those the CSV export is the one that carries speed and course.
#include "Dates.h"
#include "Escape.h"
#include "Export.h"
#include "Geo.h"
#include "Motion.h"
#include "flights/FlightFinder.h"

namespace zrf {

namespace {
constexpr double kGpxEasternmost = 180.0 - 0.5e-7;   // prints as 180.0000000 with 7 decimals
// A trkpt with every field at its widest is about 270 bytes: the text goes in without the
// buffer growing on the way.
constexpr std::size_t kGpxPointBytes = 280, kGpxFrameBytes = 1024;
}

void AppendGpxMotion(TextBuffer &out, const Motion &m) {
    out << "<extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>";
    out.fixed(m.metresPerSecond, 2) << "</gpxtpx:speed><gpxtpx:course>";
    AppendBearing(out, m.trackDegrees, 1);
    out << "</gpxtpx:course></gpxtpx:TrackPointExtension></extensions>";
}

void WriteGpx(const Flight &flight, TextBuffer &out) {
    out.reserve(out.size() + kGpxFrameBytes + flight.name.size() + flight.aircraftName.size() +
                flight.points.size() * kGpxPointBytes);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"zrf\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
           " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\">\n"
           "<metadata><name>";
    AppendXmlText(out, flight.name);
    out << "</name></metadata>\n";
    for (const FlightEvent &e : FlightEvents(FindFlights(flight))) {   // waypoints come before the track
        out << "<wpt lat=\"";
        out.fixed(e.latitude, 7) << "\" lon=\"";
        out.fixed(e.longitude >= kGpxEasternmost ? e.longitude - 360.0 : e.longitude, 7) << "\"><time>";
        AppendIsoTime(out, e.time, 3);
        out << "</time><name>" << (e.kind == FlightEvent::TakeOff ? "Take-off" : "Touchdown") << "</name></wpt>\n";
    }
    out << "<trk><name>";
    AppendXmlText(out, flight.aircraftName);
    out << "</name>\n";
    bool open = false;
    MotionMeter motion(flight);
    for (std::size_t i = 0; i < flight.points.size(); ++i) {
        const Point &p = flight.points[i];
        if (p.startsSegment) {
            if (open) out << "</trkseg>\n";
            out << "<trkseg>\n";
            open = true;
        }
        const ZPR_DataPoint &r = *p.record;
        out << "<trkpt lat=\"";
        out.fixed(r.Latitude, 7) << "\" lon=\"";
        // The schema wants -180 <= lon < 180: the antimeridian, and anything that rounds to it, is -180.
        out.fixed(r.Longitude >= kGpxEasternmost ? r.Longitude - 360.0 : r.Longitude, 7) << "\"><ele>";
        out.fixed(r.Altitude / kFeetPerMetre, 2) << "</ele><time>";
        AppendIsoTime(out, p.time, 3);
        out << "</time>";
        AppendGpxMotion(out, motion.at(i));
        out << "</trkpt>\n";
    }
    if (open) out << "</trkseg>\n";
    out << "</trk>\n</gpx>\n";
}

}  // namespace zrf
