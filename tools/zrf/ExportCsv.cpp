// CSV, RFC 4180: CR LF line ends, a header row whose column names carry their units, every
// record field at full precision (the shortest text that reads back to the recorded value).
#include "Dates.h"
#include "Export.h"
#include "Geo.h"

namespace zrf {

void WriteCsv(const Flight &flight, TextBuffer &out) {
    out << "time_utc,zulu_s,latitude_deg,longitude_deg,altitude_ft,altitude_m,local_x_m,local_y_m,local_z_m,"
           "pitch_deg,roll_deg,heading_deg";
    for (int g = 1; g <= 10; ++g) out << ",gear_" << g << "_ratio";
    out << ",flaps_ratio,speedbrake_ratio,elevator_ratio,aileron_ratio,rudder_ratio,"
           "taxi_lights_on,landing_lights_on,beacon_lights_on,nav_lights_on,strobe_lights_on\r\n";
    for (const Point &p : flight.points) {
        const ZPR_DataPoint &r = *p.record;
        AppendIsoTime(out, p.time, 3);
        out << ',';
        out.exact(r.ElapsedTime) << ',';
        out.exact(r.Latitude) << ',';
        out.exact(r.Longitude) << ',';
        out.exact(r.Altitude) << ',';
        out.fixed(r.Altitude / kFeetPerMetre, 3) << ',';
        out.exact(r.LocalX) << ',';
        out.exact(r.LocalY) << ',';
        out.exact(r.LocalZ) << ',';
        out.exact(r.Pitch) << ',';
        out.exact(r.Roll) << ',';
        out.exact(r.Heading);
        for (float gear : r.LandingGear) out << ',', out.exact(gear);
        out << ',';
        out.exact(r.Flaps) << ',';
        out.exact(r.Speedbrake) << ',';
        out.exact(r.Elevator) << ',';
        out.exact(r.Aileron) << ',';
        out.exact(r.Rudder) << ',';
        out << r.TaxiLights << ',' << r.LandingLights << ',' << r.BeaconLights << ',' << r.NavLights << ','
            << r.StrobeLights << "\r\n";
    }
}

}  // namespace zrf
