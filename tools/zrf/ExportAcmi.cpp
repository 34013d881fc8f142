// Tacview's ACMI 2.2 text format: the two header lines, the reference time (the first
// sample's whole second, so every frame time is small and positive), the recording's
// program and aircraft as global properties, then one frame (#seconds) per sample with the
// one aircraft's transform: longitude | latitude | altitude in metres | roll | pitch | yaw,
// degrees, the signs as X-Plane's (right bank, nose up, heading true).
#include <cmath>

#include "Dates.h"
#include "Escape.h"
#include "Export.h"
#include "Geo.h"
#include "flights/FlightFinder.h"

namespace zrf {

namespace {
constexpr const char *kAircraftId = "1";   // hexadecimal; 0 is the global object
}

void WriteAcmi(const Flight &flight, TextBuffer &out) {
    out << "FileType=text/acmi/tacview\nFileVersion=2.2\n";
    double reference = flight.points.empty() ? static_cast<double>(flight.firstDay) * kSecondsPerDay
                                             : std::floor(flight.points.front().time);
    out << "0,ReferenceTime=";
    AppendIsoTime(out, reference, 0);
    out << "\n0,DataSource=X-Plane\n0,DataRecorder=Zephrane Recorder\n0,Title=";
    AppendAcmiText(out, flight.name);
    out << '\n';
    bool named = false;
    // Lift-offs and touchdowns go into the first frame at or after them.
    std::vector<FlightEvent> events = FlightEvents(FindFlights(flight));
    std::size_t nextEvent = 0;
    for (const Point &p : flight.points) {
        const ZPR_DataPoint &r = *p.record;
        out << '#';
        out.fixed(p.time - reference, 3) << '\n' << kAircraftId << ",T=";
        out.fixed(r.Longitude, 7) << '|';
        out.fixed(r.Latitude, 7) << '|';
        out.fixed(r.Altitude / kFeetPerMetre, 2) << '|';
        out.fixed(r.Roll, 2) << '|';
        out.fixed(r.Pitch, 2) << '|';
        AppendBearing(out, r.Heading, 2);
        if (!named) {   // properties that never change go with the first frame only; the
                        // recording cannot tell a helicopter, so every aircraft is a fixed wing
            out << ",Type=Air+FixedWing,Name=";
            AppendAcmiText(out, flight.aircraftName);
            named = true;
        }
        out << '\n';
        for (; nextEvent < events.size() && events[nextEvent].time <= p.time; ++nextEvent) {
            const FlightEvent &e = events[nextEvent];
            if (e.kind == FlightEvent::TakeOff) {
                out << "0,Event=TakenOff|" << kAircraftId << "|took off\n";
                continue;
            }
            out << "0,Event=Landed|" << kAircraftId << '|' << (e.touchAndGo ? "touch-and-go at " : "landed at ");
            out.fixed(e.verticalSpeedFpm, 0) << " ft/min\n";
        }
    }
}

}  // namespace zrf
