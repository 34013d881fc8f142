// Arbitrary bytes as an apt.dat, through zrf's airport reader: whole, and in pieces cut where the
// input's first byte says (a line across pieces must read as the same line); then every airport
// kept is asked for a runway, as a flight's touchdown would.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "airports/Airports.h"

namespace {

void Fail(const char *what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

zrf::AirportData Read(std::string_view text, std::size_t piece) {
    zrf::AirportData data;
    zrf::AptDatReader reader(data, {}, true);
    reader.beginFile("apt.dat");
    for (std::size_t at = 0; at < text.size(); at += piece) reader.feed(text.substr(at, piece));
    reader.endFile();
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    if (size == 0) return 0;
    std::size_t piece = 1 + bytes[0] % 17;
    std::string_view text(reinterpret_cast<const char *>(bytes) + 1, size - 1);
    zrf::AirportData whole = Read(text, text.size() + 1), cut = Read(text, piece);
    if (whole.airports.size() != cut.airports.size() || whole.damagedLines() != cut.damagedLines())
        Fail("pieces read differently from the whole");
    for (const zrf::Airport &a : whole.airports) {
        if (a.code.empty() || a.code.size() > zrf::kAirportCodeMax) Fail("airport code out of bounds");
        if (!(std::fabs(a.latitude) <= 90.0) || !(std::fabs(a.longitude) <= 180.0)) Fail("airport position out of range");
        for (const zrf::Runway &r : a.runways)
            for (const zrf::RunwayEnd &e : r.ends) {
                if (e.number.empty() || e.number.size() > zrf::kRunwayNumberMax) Fail("runway number out of bounds");
                std::optional<zrf::RunwayMatch> m = zrf::MatchRunway(whole, e.latitude, e.longitude, 90.0);
                if (m && !std::isfinite(m->pastThresholdMetres + m->centrelineOffsetMetres)) Fail("a match not finite");
                zrf::NearestAirport(whole, e.latitude, e.longitude);
            }
    }
    zrf::DescribeAirportData(whole);
    return 0;
}
