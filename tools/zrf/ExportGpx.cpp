// GPX 1.1: one track named after the aircraft, a new trkseg at each teleport, ele in metres
// before time as the schema orders them.
#include "Dates.h"
#include "Escape.h"
#include "Export.h"
#include "Geo.h"

namespace zrf {

namespace {
constexpr double kGpxEasternmost = 180.0 - 0.5e-7;   // prints as 180.0000000 with 7 decimals
}

void WriteGpx(const Flight &flight, TextBuffer &out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"zrf\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<metadata><name>";
    AppendXmlText(out, flight.name);
    out << "</name></metadata>\n<trk><name>";
    AppendXmlText(out, flight.aircraftName);
    out << "</name>\n";
    bool open = false;
    for (const Point &p : flight.points) {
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
        out << "</time></trkpt>\n";
    }
    if (open) out << "</trkseg>\n";
    out << "</trk>\n</gpx>\n";
}

}  // namespace zrf
