// CloudAhoy's CSV import: a METADATA row with the format's version first, GMT the Unix time
// the flight started (its first sample), then the simulator flag, a DATA row and the column
// names as units/name, seconds counted from GMT. The recording holds no tail number, so there
// is a TAIL row only when --tail gives one; CloudAhoy asks for the aircraft otherwise.
#include <cmath>

#include "Escape.h"
#include "Export.h"
#include "Motion.h"

namespace zrf {

void WriteCloudAhoy(const Flight &flight, TextBuffer &out, const std::string &tail) {
    double start = flight.points.empty() ? 0.0 : std::floor(flight.points.front().time);
    out << "METADATA,CA_CSV.3\r\nGMT,";
    out << static_cast<long long>(start) << "\r\n";
    if (!tail.empty()) {
        out << "TAIL,";
        AppendCsvField(out, tail);
        out << "\r\n";
    }
    out << "GPS,Zephrane Recorder\r\nISSIM,1\r\nDATA,\r\n";
    out << "seconds/t,degrees/lat,degrees/lon,feet/Alt (gps),knots/GS,degrees/TRK,degrees/HDG,degrees/PITCH,"
           "degrees/ROLL\r\n";
    MotionMeter motion(flight);
    for (std::size_t i = 0; i < flight.points.size(); ++i) {
        const Point &p = flight.points[i];
        const ZPR_DataPoint &r = *p.record;
        Motion m = motion.at(i);
        out.fixed(p.time - start, 3) << ',';
        out.fixed(r.Latitude, 7) << ',';
        out.fixed(r.Longitude, 7) << ',';
        out.fixed(r.Altitude, 1) << ',';
        out.fixed(m.metresPerSecond * kKnotsPerMetrePerSecond, 1) << ',';
        out.fixed(m.trackDegrees, 1) << ',';
        out.fixed(r.Heading, 2) << ',';
        out.fixed(r.Pitch, 2) << ',';
        out.fixed(r.Roll, 2) << "\r\n";
    }
}

}  // namespace zrf
