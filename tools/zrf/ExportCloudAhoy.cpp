// CloudAhoy's CSV flavour: its metadata rows (format version, time zone, tail, source, that
// the flight was simulated), then a DATA row and the column names written unit/name.
#include "Dates.h"
#include "Escape.h"
#include "Export.h"

namespace zrf {

void WriteCloudAhoy(const Flight &flight, TextBuffer &out) {
    out << "Metadata,CA_CSV.3\r\nGMT,0\r\nTAIL,";
    AppendCsvField(out, flight.aircraftName);
    out << "\r\nGPS,Zephrane Recorder\r\nISSIM,1\r\nDATA,\r\n";
    out << "seconds/t,degrees/LAT,degrees/LON,feet/ALT,degrees/HDG,degrees/PITCH,degrees/ROLL\r\n";
    for (const Point &p : flight.points) {
        const ZPR_DataPoint &r = *p.record;
        out.fixed(p.time, 3) << ',';
        out.fixed(r.Latitude, 7) << ',';
        out.fixed(r.Longitude, 7) << ',';
        out.fixed(r.Altitude, 1) << ',';
        out.fixed(r.Heading, 2) << ',';
        out.fixed(r.Pitch, 2) << ',';
        out.fixed(r.Roll, 2) << "\r\n";
    }
}

}  // namespace zrf
