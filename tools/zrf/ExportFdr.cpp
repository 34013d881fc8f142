// X-Plane's flight data recorder text (.fdr), version 4, which File > Load Flight Data
// Recorder File replays: the line-ending and version lines ("A", "4"), then the fields by
// keyword: ACFT (the aircraft, relative to the X-Plane folder, forward slashes), TAIL right
// after it, DATE and the zulu TIME of the first sample's whole second, a MARK for each
// lift-off, touchdown and teleport (seconds from TIME, the label), the DREF columns, then one
// DATA row per sample: seconds from TIME, longitude, latitude, feet MSL, heading, pitch, roll,
// then the DREF columns in their order, so the gear, flaps, speedbrake, stick and lights move.
//
// The heading is the recorded true heading: a magnetic one needs a geomagnetic model's data,
// which no Debian package holds. The recording holds no weather, so PRES, TEMP and WIND are
// left to X-Plane.
#include <cmath>
#include <cstdint>

#include "Dates.h"
#include "Escape.h"
#include "Export.h"
#include "flights/FlightFinder.h"

namespace zrf {

namespace {

// Stands in for the registration a recording never holds: the format wants TAIL after ACFT,
// and X-Plane only shows it.
constexpr const char *kNoTail = "UNKNOWN";
constexpr std::size_t kGearSlots = sizeof(ZPR_DataPoint::LandingGear) / sizeof(float);

// The gear slots the aircraft uses: up to the last one any sample puts out, at least the first.
std::size_t GearSlotsUsed(const Flight &flight) {
    std::size_t used = 1;
    for (const Point &p : flight.points)
        for (std::size_t g = used; g < kGearSlots; ++g)
            if (p.record->LandingGear[g] != 0.0f) used = g + 1;
    return used;
}

struct Mark {
    double time;
    std::string label;
};

std::vector<Mark> MarksOf(const Flight &flight) {
    std::vector<Mark> marks;
    for (const FlightEvent &e : FlightEvents(FindFlights(flight))) {
        if (e.kind == FlightEvent::TakeOff) {
            marks.push_back({e.time, "Take-off"});
            continue;
        }
        TextBuffer label;
        label << (e.touchAndGo ? "Touch-and-go " : "Touchdown ");
        label.fixed(e.verticalSpeedFpm, 0) << " ft/min";
        marks.push_back({e.time, std::string(label.view())});
    }
    std::vector<Mark> all;   // the teleports among them, in time order
    std::size_t next = 0;
    for (std::size_t i = 1; i < flight.points.size(); ++i) {
        if (!flight.points[i].startsSegment) continue;
        for (; next < marks.size() && marks[next].time <= flight.points[i].time; ++next) all.push_back(marks[next]);
        all.push_back({flight.points[i].time, "Teleport"});
    }
    for (; next < marks.size(); ++next) all.push_back(marks[next]);
    return all;
}

}  // namespace

void WriteFdr(const Flight &flight, TextBuffer &out, const std::string &tail, ExportNotes &notes) {
    double start = flight.points.empty() ? static_cast<double>(flight.firstDay) * kSecondsPerDay
                                         : std::floor(flight.points.front().time);
    auto day = static_cast<std::int64_t>(std::floor(start / kSecondsPerDay));
    out << "A\n4\nCOMM,";
    AppendFdrText(out, flight.name);
    out << ", written by zrf; heading true\nACFT,";
    std::string aircraft = flight.aircraftPath;
    for (char &c : aircraft)
        if (c == '\\') c = '/';
    AppendFdrText(out, aircraft);
    out << "\nTAIL," << (tail.empty() ? kNoTail : tail.c_str()) << "\nDATE,";
    if (tail.empty()) notes.push_back(std::string("no --tail: TAIL is written as ") + kNoTail);
    CivilDate date = CivilFromDays(day);
    out.padded(date.month, 2) << '/';
    out.padded(date.day, 2) << '/';
    out.padded(((date.year % 100) + 100) % 100, 2) << "\nTIME,";
    AppendTimeOfDay(out, start - static_cast<double>(day) * kSecondsPerDay, 0);
    out << '\n';
    for (const Mark &m : MarksOf(flight)) {
        out << "MARK,";
        out.fixed(m.time - start, 3) << ',' << m.label << '\n';
    }
    std::size_t gears = GearSlotsUsed(flight);
    for (std::size_t g = 0; g < gears; ++g) out << "DREF,sim/aircraft/parts/acf_gear_deploy[" << static_cast<unsigned long>(g) << "],1.0\n";
    out << "DREF,sim/flightmodel/controls/flaprat,1.0\n"
           "DREF,sim/flightmodel/controls/sbrkrat,1.0\n"
           "DREF,sim/joystick/FC_ptch,1.0\n"
           "DREF,sim/joystick/FC_roll,1.0\n"
           "DREF,sim/joystick/FC_hdng,1.0\n"
           "DREF,sim/cockpit/electrical/taxi_light_on,1.0\n"
           "DREF,sim/cockpit/electrical/landing_lights_on,1.0\n"
           "DREF,sim/cockpit/electrical/beacon_lights_on,1.0\n"
           "DREF,sim/cockpit/electrical/nav_lights_on,1.0\n"
           "DREF,sim/cockpit/electrical/strobe_lights_on,1.0\n";
    for (const Point &p : flight.points) {
        const ZPR_DataPoint &r = *p.record;
        out << "DATA,";
        out.fixed(p.time - start, 3) << ',';
        out.fixed(r.Longitude, 7) << ',';
        out.fixed(r.Latitude, 7) << ',';
        out.fixed(r.Altitude, 1) << ',';
        AppendBearing(out, r.Heading, 2);
        out << ',';
        out.fixed(r.Pitch, 2) << ',';
        out.fixed(r.Roll, 2);
        for (std::size_t g = 0; g < gears; ++g) out << ',', out.fixed(r.LandingGear[g], 3);
        for (float ratio : {r.Flaps, r.Speedbrake, r.Elevator, r.Aileron, r.Rudder}) out << ',', out.fixed(ratio, 3);
        for (std::int32_t on : {r.TaxiLights, r.LandingLights, r.BeaconLights, r.NavLights, r.StrobeLights})
            out << ',' << static_cast<int>(on);
        out << '\n';
    }
}

}  // namespace zrf
