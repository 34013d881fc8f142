#include "FlightAirports.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "Escape.h"
#include "SystemText.h"

namespace zrf {

void AddPlaces(const std::vector<FoundFlight> &flights, std::vector<Place> &places) {
    for (const FoundFlight &f : flights) {
        if (f.takeoff) places.push_back({f.takeoffLatitude, f.takeoffLongitude, kNearestAirportMetres});
        for (const Touchdown &t : f.landings) places.push_back({t.latitude, t.longitude, kNearestAirportMetres});
    }
}

AirportData AirportsFor(const std::vector<std::string> &recordings, const std::vector<std::string> &named,
                        const std::vector<Place> &places) {
    std::vector<std::filesystem::path> names, files;
    for (const std::string &n : named) names.push_back(PathOf(n));
    std::set<std::filesystem::path> seen;
    auto add = [&](const std::vector<std::filesystem::path> &found) {
        for (const std::filesystem::path &f : found)
            if (seen.insert(f.lexically_normal()).second) files.push_back(f);
    };
    add(names);
    std::set<std::filesystem::path> folders;   // recordings side by side share their X-Plane
    for (const std::string &r : recordings) {
        std::filesystem::path file = PathOf(r);
        if (folders.insert(file.parent_path()).second) add(FindAirportData(file, {}));
    }
    return ReadAirports(files, places);
}

namespace {

std::optional<std::string> AirportAt(const AirportData &data, double lat, double lon, double track) {
    if (std::optional<RunwayMatch> m = MatchRunway(data, lat, lon, track)) return m->airport->code;
    if (std::optional<NearbyAirport> n = NearestAirport(data, lat, lon)) return n->airport->code;
    return std::nullopt;
}

}  // namespace

void NameAirports(std::vector<FoundFlight> &flights, const AirportData &data) {
    if (data.airports.empty()) return;
    for (FoundFlight &f : flights) {
        if (f.takeoff) f.from = AirportAt(data, f.takeoffLatitude, f.takeoffLongitude, f.takeoffTrackDeg);
        for (Touchdown &t : f.landings) {
            if (std::optional<RunwayMatch> m = MatchRunway(data, t.latitude, t.longitude, t.trackDeg)) {
                t.airport = m->airport->code;
                t.runway = m->runway->ends[m->end].number;
                t.pastThresholdMetres = m->pastThresholdMetres;
                t.centrelineOffsetMetres = m->centrelineOffsetMetres;
            } else if (std::optional<NearbyAirport> n = NearestAirport(data, t.latitude, t.longitude)) {
                t.airport = n->airport->code;
            }
        }
        if (f.landing && !f.landings.empty()) {
            const Touchdown &last = f.landings.back();
            f.to = last.airport;
        }
    }
}

void TellAirportData(Console &console, const AirportData &data, bool machineReadable) {
    // Each line made safe on its own: a file's name may hold anything.
    std::string text = DescribeAirportData(data);
    TextBuffer t;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        if (machineReadable && at == 0) t << "zrf: ";
        t << ForTerminal(text.substr(at, end - at)) << '\n';
        at = end + 1;
    }
    if (!machineReadable) {
        console.out << t.view();
        return;
    }
    console.flush();
    std::fwrite(t.data(), 1, t.size(), stderr);
}

}  // namespace zrf
