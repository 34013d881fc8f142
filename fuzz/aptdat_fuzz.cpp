// Arbitrary bytes as an apt.dat, through zrf's airport reader: whole, in pieces cut where the
// input's first byte says (a line across pieces must read as the same line), and in stretches
// read side by side as a large file is (the same airports, counts and line numbers as one pass);
// then every airport kept is asked for a runway, as a flight's touchdown would.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

zrf::AirportData ReadSideBySide(std::string_view text, unsigned threads, std::size_t piece) {
    zrf::AirportData data;
    zrf::AptDatReader reader(data, {}, true);
    auto readAt = [text](std::uint64_t at, char *into, std::size_t size) -> std::ptrdiff_t {
        if (at >= text.size()) return 0;
        size = std::min<std::size_t>(size, text.size() - at);
        std::memcpy(into, text.data() + at, size);
        return static_cast<std::ptrdiff_t>(size);
    };
    if (reader.readWhole("apt.dat", text.size(), readAt, threads, piece) != 0) Fail("reading memory failed");
    return data;
}

bool Same(const zrf::AirportData &a, const zrf::AirportData &b) {
    if (a.airports.size() != b.airports.size() || a.files.size() != b.files.size()) return false;
    for (std::size_t i = 0; i < a.airports.size(); ++i) {
        const zrf::Airport &x = a.airports[i], &y = b.airports[i];
        if (x.code != y.code || x.name != y.name || x.runways.size() != y.runways.size() ||
            std::memcmp(&x.latitude, &y.latitude, sizeof x.latitude) != 0 ||
            std::memcmp(&x.longitude, &y.longitude, sizeof x.longitude) != 0)
            return false;
    }
    const zrf::AirportFileReport &f = a.files[0], &g = b.files[0];
    return f.version == g.version && f.read == g.read && f.problem == g.problem && f.airports == g.airports &&
           f.kept == g.kept && f.damagedLines == g.damagedLines && f.firstDamagedLine == g.firstDamagedLine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    if (size == 0) return 0;
    std::size_t piece = 1 + bytes[0] % 17;
    std::string_view text(reinterpret_cast<const char *>(bytes) + 1, size - 1);
    zrf::AirportData whole = Read(text, text.size() + 1), cut = Read(text, piece);
    if (whole.airports.size() != cut.airports.size() || whole.damagedLines() != cut.damagedLines())
        Fail("pieces read differently from the whole");
    if (!Same(whole, ReadSideBySide(text, 2 + bytes[0] / 17 % 7, piece)))
        Fail("stretches side by side read differently from one pass");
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
