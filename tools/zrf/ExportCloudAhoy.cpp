// CloudAhoy's CSV import: metadata rows of a keyword and a value, METADATA with the format's
// version first, then GMT (the Unix time of the first sample) and TAIL (the registration the
// pilot gave: a recording names no tail number), then rows of the sender's own (GPS, ISSIM);
// a DATA row ends them. The column names are units/name, and seconds/t counts from GMT.
#include <cmath>

#include "Escape.h"
#include "Export.h"
#include "Motion.h"

namespace zrf {

void AppendCloudAhoyMotion(TextBuffer &out, const Motion &m) {
    out.fixed(m.metresPerSecond * kKnotsPerMetrePerSecond, 1) << ',';
    AppendBearing(out, m.trackDegrees, 1);
}

void WriteCloudAhoy(const Flight &flight, TextBuffer &out, const std::string &tail) {
    double start = flight.points.empty() ? 0.0 : std::floor(flight.points.front().time);
    out << "METADATA,CA_CSV.3\r\nGMT,";
    out << static_cast<long long>(start) << "\r\n";
    out << "TAIL,";
    AppendCsvField(out, tail);
    out << "\r\nGPS,Zephrane Recorder\r\nISSIM,1\r\nDATA,\r\n";
    out << "seconds/t,degrees/lat,degrees/lon,feet/Alt (gps),knots/GS,degrees/TRK,degrees/HDG,degrees/PITCH,"
           "degrees/ROLL\r\n";
    MotionMeter motion(flight);
    for (std::size_t i = 0; i < flight.points.size(); ++i) {
        const Point &p = flight.points[i];
        const ZPR_DataPoint &r = *p.record;

        out.fixed(p.time - start, 3) << ',';
        out.fixed(r.Latitude, 7) << ',';
        out.fixed(r.Longitude, 7) << ',';
        out.fixed(r.Altitude, 1) << ',';
        AppendCloudAhoyMotion(out, motion.at(i));
        out << ',';
        AppendBearing(out, r.Heading, 2);
        out << ',';
        out.fixed(r.Pitch, 2) << ',';
        out.fixed(r.Roll, 2) << "\r\n";
    }
}

}  // namespace zrf
