#include "Info.h"

#include <cmath>
#include <memory>

#include "CommandFiles.h"
#include "Dates.h"
#include "Escape.h"
#include "FlightAirports.h"
#include "Motion.h"
#include "SystemText.h"

namespace zrf {

namespace {

// The rates at every point, with `also` given each point in the same pass: a pass over the
// records of a long recording is milliseconds of memory traffic, so info makes one.
template <class Also> void MeasureRatesWith(const Flight &flight, Summary &s, Also also) {
    MotionMeter motion(flight);
    double fastest = 0;
    for (std::size_t i = 0; i < flight.points.size(); ++i) {
        Motion m = motion.ratesAt(i);
        if (m.metresPerSecond > fastest) fastest = m.metresPerSecond;
        if (m.feetPerMinute > s.climbFeetPerMinute) s.climbFeetPerMinute = m.feetPerMinute;
        if (-m.feetPerMinute > s.descentFeetPerMinute) s.descentFeetPerMinute = -m.feetPerMinute;
        also(flight.points[i]);
    }
    s.fastestKnots = fastest * kKnotsPerMetrePerSecond;
}

}  // namespace

Summary Summarize(const Recording &recording, const Flight &flight) {
    Summary s = SummarizeTrack(recording, flight);
    if (s.first) s.flights = FindFlights(flight);
    return s;
}

Summary SummarizeTrack(const Recording &recording, const Flight &flight) {
    Summary s;
    s.records = recording.records.size();
    s.usable = flight.points.size();
    if (flight.points.empty()) return s;
    s.first = &flight.points.front();
    s.last = &flight.points.back();
    s.durationSeconds = s.last->time - s.first->time;
    s.lowestFeet = s.highestFeet = s.first->record->Altitude;
    MeasureRatesWith(flight, s, [&s](const Point &p) {
        if (p.record->Altitude < s.lowestFeet) s.lowestFeet = p.record->Altitude;
        if (p.record->Altitude > s.highestFeet) s.highestFeet = p.record->Altitude;
        if (!p.startsSegment) s.distanceMetres += p.stepMetres;   // as TrackMetres adds them
    });
    return s;
}

void MeasureRates(const Flight &flight, Summary &s) {
    MeasureRatesWith(flight, s, [](const Point &) {});
}

double TrackMetres(const Flight &flight) {
    double metres = 0;
    for (const Point &p : flight.points)
        if (!p.startsSegment) metres += p.stepMetres;
    return metres;
}

void AppendJsonNumber(TextBuffer &out, double v, int decimals) {
    if (std::isfinite(v)) out.fixed(v, decimals);
    else out << "null";
}

void AppendJsonText(TextBuffer &out, const std::optional<std::string> &text) {
    if (text) AppendJsonString(out, *text);
    else out << "null";
}

void AppendJsonNumber(TextBuffer &out, const std::optional<double> &v, int decimals) {
    if (v) AppendJsonNumber(out, *v, decimals);
    else out << "null";
}

void AppendJsonTime(TextBuffer &out, const std::optional<double> &time) {
    if (!time) {
        out << "null";
        return;
    }
    out << '"';
    AppendIsoTime(out, *time, 3);
    out << '"';
}

namespace {

void AppendDuration(TextBuffer &out, double seconds) {
    std::int64_t whole = static_cast<std::int64_t>(seconds);
    out.padded(whole / 3600, 2) << ':';
    out.padded(whole / 60 % 60, 2) << ':';
    out.padded(whole % 60, 2) << " (";
    out.fixed(seconds, 1) << " s)";
}

void AppendPosition(TextBuffer &out, const Point &p) {
    const ZPR_DataPoint &r = *p.record;
    AppendIsoTime(out, p.time, 1);
    out << "  ";
    out.fixed(std::fabs(r.Latitude), 6) << (r.Latitude < 0 ? " S  " : " N  ");
    out.fixed(std::fabs(r.Longitude), 6) << (r.Longitude < 0 ? " W  " : " E  ");
    out.fixed(r.Altitude, 0) << " ft";
}

void AppendJsonPoint(TextBuffer &out, const Point *p) {
    if (!p) {
        out << "null";
        return;
    }
    out << "{\"record\":" << static_cast<std::uint64_t>(p->index) << ",\"time\":\"";
    AppendIsoTime(out, p->time, 3);
    out << "\",\"latitude\":";
    out.exact(p->record->Latitude) << ",\"longitude\":";
    out.exact(p->record->Longitude) << ",\"altitudeFeet\":";
    out.exact(p->record->Altitude) << '}';
}

void AppendSigned(TextBuffer &out, double v, int decimals) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;   // no "-0.0"
    if (v > 0) out << '+';
    out.fixed(v, decimals);
}

void AppendFlightsText(TextBuffer &out, const std::vector<FoundFlight> &flights) {
    if (flights.empty()) return;
    out << "  flights    " << static_cast<std::uint64_t>(flights.size()) << '\n';
    for (std::size_t n = 0; n < flights.size(); ++n) {
        const FoundFlight &f = flights[n];
        out << "  flight " << static_cast<std::uint64_t>(n + 1) << "   take-off ";
        if (f.takeoff) AppendIsoTime(out, *f.takeoff, 0);
        else out << "before the recording";
        if (f.from) out << " from " << ForTerminal(*f.from);
        out << ", landing ";
        if (f.landing) AppendIsoTime(out, *f.landing, 0);
        else out << "after the recording";
        if (f.to) out << " at " << ForTerminal(*f.to);
        out << "\n             air time ";
        AppendDuration(out, f.airTimeSeconds);
        out << ", ";
        out.fixed(f.distanceNm, 1) << " NM, " << static_cast<std::uint64_t>(f.landings.size())
            << (f.landings.size() == 1 ? " landing, " : " landings, ") << f.goArounds
            << (f.goArounds == 1 ? " go-around\n" : " go-arounds\n");
        for (std::size_t k = 0; k < f.landings.size(); ++k) {
            const Touchdown &t = f.landings[k];
            out << "    landing " << static_cast<std::uint64_t>(k + 1) << "  ";
            AppendIsoTime(out, t.time, 1);
            out << (t.touchAndGo ? " (touch-and-go)" : "") << "  ";
            out.fixed(t.verticalSpeedFpm, 0) << " ft/min, ";
            out.fixed(t.groundSpeedKt, 0) << " kt, pitch ";
            AppendSigned(out, t.pitchDeg, 1);
            out << ", roll ";
            AppendSigned(out, t.rollDeg, 1);
            out << ", crab ";
            AppendSigned(out, t.crabDeg, 1);
            out << " deg, " << t.bounces << (t.bounces == 1 ? " bounce" : " bounces") << "\n               at ";
            out.fixed(std::fabs(t.latitude), 6) << (t.latitude < 0 ? " S  " : " N  ");
            out.fixed(std::fabs(t.longitude), 6) << (t.longitude < 0 ? " W" : " E");
            if (t.airport) out << "  " << ForTerminal(*t.airport);
            if (t.runway) out << " runway " << ForTerminal(*t.runway);
            if (t.pastThresholdMetres && t.centrelineOffsetMetres) {
                out << "\n               ";
                out.fixed(std::fabs(*t.pastThresholdMetres), 0)
                    << (*t.pastThresholdMetres < 0 ? " m short of the threshold, " : " m past the threshold, ");
                out.fixed(std::fabs(*t.centrelineOffsetMetres), 1)
                    << (*t.centrelineOffsetMetres < 0 ? " m left of the centreline" : " m right of the centreline");
            }
            out << '\n';
        }
    }
}

struct NumberField {
    const char *key;
    double value;
    int decimals;
};
template <std::size_t N> void AppendJsonNumbers(TextBuffer &out, const NumberField (&fields)[N]) {
    for (const NumberField &f : fields) {
        out << ",\"" << f.key << "\":";
        AppendJsonNumber(out, f.value, f.decimals);
    }
}

}  // namespace

// The keys are what other programs read: they stay as they are.
void AppendFlightJsonFields(TextBuffer &out, const FoundFlight &f) {
    out << "\"takeoff\":";
    AppendJsonTime(out, f.takeoff);
    out << ",\"landing\":";
    AppendJsonTime(out, f.landing);
    out << ",\"from\":";
    AppendJsonText(out, f.from);
    out << ",\"to\":";
    AppendJsonText(out, f.to);
    out << ",\"air_time_s\":";
    AppendJsonNumber(out, f.airTimeSeconds, 1);
    out << ",\"distance_nm\":";
    AppendJsonNumber(out, f.distanceNm, 2);
    out << ",\"go_arounds\":" << f.goArounds << ",\"landings\":[";
    for (std::size_t k = 0; k < f.landings.size(); ++k) {
        const Touchdown &t = f.landings[k];
        out << (k ? "," : "") << "{\"time\":";
        AppendJsonTime(out, t.time);
        const NumberField numbers[] = {
            {"vertical_speed_fpm", t.verticalSpeedFpm, 1}, {"ground_speed_kt", t.groundSpeedKt, 1},
            {"pitch_deg", t.pitchDeg, 2}, {"roll_deg", t.rollDeg, 2}, {"crab_deg", t.crabDeg, 2},
        };
        AppendJsonNumbers(out, numbers);
        out << ",\"bounces\":" << t.bounces << ",\"touch_and_go\":" << (t.touchAndGo ? "true" : "false")
            << ",\"latitude\":";
        out.exact(t.latitude) << ",\"longitude\":";
        out.exact(t.longitude) << ",\"airport\":";
        AppendJsonText(out, t.airport);
        out << ",\"runway\":";
        AppendJsonText(out, t.runway);
        out << ",\"past_threshold_m\":";
        AppendJsonNumber(out, t.pastThresholdMetres, 1);
        out << ",\"centreline_offset_m\":";
        AppendJsonNumber(out, t.centrelineOffsetMetres, 1);
        out << '}';
    }
    out << ']';
}

namespace {

void AppendFlightsJson(TextBuffer &out, const std::vector<FoundFlight> &flights) {
    out << ",\"flights\":[";
    for (std::size_t n = 0; n < flights.size(); ++n) {
        out << (n ? ",{" : "{");
        AppendFlightJsonFields(out, flights[n]);
        out << '}';
    }
    out << ']';
}

}  // namespace

void AppendInfoText(TextBuffer &out, const std::string &file, const Recording &recording, const Flight &flight,
                    const Summary &s) {
    const ZPR_ZephraneConfig &h = recording.header;
    out << ForTerminal(file) << '\n';
    out << "  file       " << recording.fileSize << " bytes: " << h.HeaderSize << "-byte header, "
        << static_cast<std::uint64_t>(s.records) << " records of " << h.RecordSize << " bytes";
    if (recording.trailingBytes) out << ", " << recording.trailingBytes << " bytes of a cut record";
    out << "\n  header     version " << h.FileVersion << ", type " << h.FileType << ", frame offset " << h.FrameOffset
        << ", ";
    AppendJsonNumber(out, h.RecordedFPS, 1);
    out << " samples per second\n  aircraft   " << (flight.aircraftPath.empty() ? "(none)" : ForTerminal(flight.aircraftPath)) << '\n';
    out << "  records    " << static_cast<std::uint64_t>(s.records);
    if (!flight.skipped.empty())
        out << ", " << static_cast<std::uint64_t>(flight.skipped.size()) << " not usable (zrf check names them)";
    if (flight.segments > 1) out << ", " << static_cast<std::uint64_t>(flight.segments - 1) << " teleports";
    out << '\n';
    if (!s.first) return;
    out << "  duration   ";
    AppendDuration(out, s.durationSeconds);
    out << "\n  first      ";
    AppendPosition(out, *s.first);
    out << "\n  last       ";
    AppendPosition(out, *s.last);
    out << "\n  distance   ";
    out.fixed(s.distanceMetres / 1000.0, 2) << " km (";
    out.fixed(s.distanceMetres / 1852.0, 2) << " NM)\n  altitude   lowest ";
    out.fixed(s.lowestFeet, 0) << " ft, highest ";
    out.fixed(s.highestFeet, 0) << " ft\n  speed      fastest ";
    out.fixed(s.fastestKnots, 0) << " kt over the ground, climb up to ";
    out.fixed(s.climbFeetPerMinute, 0) << " ft/min, descent up to ";
    out.fixed(s.descentFeetPerMinute, 0) << " ft/min\n";
    AppendFlightsText(out, s.flights);
}

void AppendInfoJson(TextBuffer &out, const std::string &file, const Recording &recording, const Flight &flight,
                    const Summary &s) {
    const ZPR_ZephraneConfig &h = recording.header;
    out << "{\"file\":";
    AppendJsonString(out, ToUtf8(file));
    out << ",\"bytes\":" << recording.fileSize << ",\"headerSize\":" << h.HeaderSize << ",\"recordSize\":" << h.RecordSize
        << ",\"fileVersion\":" << h.FileVersion << ",\"fileType\":" << h.FileType << ",\"frameOffset\":" << h.FrameOffset
        << ",\"recordedFps\":";
    if (std::isfinite(h.RecordedFPS)) out.exact(h.RecordedFPS);
    else out << "null";
    out << ",\"aircraft\":";
    AppendJsonString(out, flight.aircraftPath);
    out << ",\"records\":" << static_cast<std::uint64_t>(s.records) << ",\"unusableRecords\":"
        << static_cast<std::uint64_t>(flight.skipped.size()) << ",\"trailingBytes\":" << recording.trailingBytes
        << ",\"teleports\":" << static_cast<std::uint64_t>(flight.segments ? flight.segments - 1 : 0)
        << ",\"durationSeconds\":";
    AppendJsonNumber(out, s.durationSeconds, 3);
    out << ",\"first\":";
    AppendJsonPoint(out, s.first);
    out << ",\"last\":";
    AppendJsonPoint(out, s.last);
    out << ",\"distanceMetres\":";
    AppendJsonNumber(out, s.distanceMetres, 1);
    // Altitudes and rates exist only when there is a sample.
    const struct {
        const char *key;
        double value;
        int decimals;
    } sampled[] = {
        {"lowestFeet", s.lowestFeet, 1},
        {"highestFeet", s.highestFeet, 1},
        {"fastestGroundKnots", s.fastestKnots, 1},
        {"greatestClimbFeetPerMinute", s.climbFeetPerMinute, 0},
        {"greatestDescentFeetPerMinute", s.descentFeetPerMinute, 0},
    };
    for (const auto &f : sampled) {
        out << ",\"" << f.key << "\":";
        if (s.first) AppendJsonNumber(out, f.value, f.decimals);
        else out << "null";
    }
    AppendFlightsJson(out, s.flights);
    out << "}\n";
}


int RunInfo(const InfoOptions &options, Console &console) {
    // All the files first: their airports are read in one pass for the places of them all.
    struct Read {
        std::string file;
        ReadResult read;
        Flight flight;
        Summary summary;
    };
    std::vector<std::unique_ptr<Read>> files;
    std::vector<std::string> read;
    std::vector<Place> places;
    int exit = kExitOk;
    for (const std::string &file : options.files) {
        auto r = std::make_unique<Read>();
        r->file = file;
        if (!ReadRecordingFor(file, options.force, console, r->read)) {
            exit = kExitBadInput;
            continue;
        }
        r->flight = FlightOf(r->read, file, options.date);
        r->summary = Summarize(r->read.recording, r->flight);
        AddPlaces(r->summary.flights, places);
        read.push_back(file);
        files.push_back(std::move(r));
    }
    AirportData airports = AirportsFor(read, options.airports, places);
    for (const std::unique_ptr<Read> &r : files) {
        NameAirports(r->summary.flights, airports);
        if (options.json) AppendInfoJson(console.out, r->file, r->read.recording, r->flight, r->summary);
        else AppendInfoText(console.out, r->file, r->read.recording, r->flight, r->summary);
        console.flush();
    }
    if (!files.empty()) TellAirportData(console, airports, options.json);
    return exit;
}

}  // namespace zrf
