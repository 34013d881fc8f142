// CSV, RFC 4180: CR LF line ends, a header row whose column names carry their units, every
// record field at full precision (the shortest text that reads back to the recorded value),
// then the motion derived from consecutive samples (Motion.h).
//
// The one field not as recorded is altitude_ft: the recorder's feet are metres x 3.28, and
// every reader of a column in feet (gpsbabel, a spreadsheet) takes the international foot of
// 0.3048 m, so the column holds those feet, and reads back to the recorder's metres; the
// recorded value is altitude_m x 3.28.
//
// gpsbabel's universal CSV reader takes columns by name, the last of a kind winning:
// time_utc is the time, altitude_ft the altitude (after altitude_m; a column of feet makes it
// read every altitude column as feet, so a column of metres alone cannot be its altitude),
// ground_speed_m_s the speed in its own unit and course_deg the course (after heading_deg);
// the other names are ones it does not know. It takes any name holding "ele" for an altitude,
// so the elevator's column is pitch_control_ratio.
#include "Dates.h"
#include "Export.h"
#include "Geo.h"
#include "Motion.h"

namespace zrf {

namespace {
constexpr double kMetresPerInternationalFoot = 0.3048;
}

void AppendCsvMotion(TextBuffer &out, const Motion &m) {
    out.fixed(m.metresPerSecond * kKnotsPerMetrePerSecond, 2) << ',';
    out.fixed(m.feetPerMinute, 1) << ',';
    out.fixed(m.metresPerSecond, 3) << ',';
    AppendBearing(out, m.trackDegrees, 2);
}

void WriteCsv(const Flight &flight, TextBuffer &out) {
    out << "time_utc,zulu_s,latitude_deg,longitude_deg,altitude_m,altitude_ft,local_x_m,local_y_m,local_z_m,"
           "pitch_deg,roll_deg,heading_deg";
    for (int g = 1; g <= 10; ++g) out << ",gear_" << g << "_ratio";
    out << ",flaps_ratio,speedbrake_ratio,pitch_control_ratio,aileron_ratio,rudder_ratio,"
           "taxi_lights_on,landing_lights_on,beacon_lights_on,nav_lights_on,strobe_lights_on,"
           "ground_speed_kt,vertical_speed_fpm,ground_speed_m_s,course_deg\r\n";
    MotionMeter motion(flight);
    for (std::size_t i = 0; i < flight.points.size(); ++i) {
        const Point &p = flight.points[i];
        const ZPR_DataPoint &r = *p.record;
        AppendIsoTime(out, p.time, 3);
        out << ',';
        out.exact(r.ElapsedTime) << ',';
        out.exact(r.Latitude) << ',';
        out.exact(r.Longitude) << ',';
        out.fixed(r.Altitude / kFeetPerMetre, 3) << ',';
        out.fixed(r.Altitude / kFeetPerMetre / kMetresPerInternationalFoot, 3) << ',';
        out.exact(r.LocalX) << ',';
        out.exact(r.LocalY) << ',';
        out.exact(r.LocalZ) << ',';
        out.exact(r.Pitch) << ',';
        out.exact(r.Roll) << ',';
        AppendExactBearing(out, r.Heading);
        for (float gear : r.LandingGear) out << ',', out.exact(gear);
        out << ',';
        out.exact(r.Flaps) << ',';
        out.exact(r.Speedbrake) << ',';
        out.exact(r.Elevator) << ',';
        out.exact(r.Aileron) << ',';
        out.exact(r.Rudder) << ',';
        out << r.TaxiLights << ',' << r.LandingLights << ',' << r.BeaconLights << ',' << r.NavLights << ','
            << r.StrobeLights << ',';
        AppendCsvMotion(out, motion.at(i));
        out << "\r\n";
    }
}

}  // namespace zrf
