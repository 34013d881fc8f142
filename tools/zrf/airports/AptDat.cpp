// The apt.dat reader: one pass, line by line, looking at a row's code first and at its fields
// only for the few rows a flight needs. The global file has some 8 million rows, nine in ten of
// them taxiway and pavement nodes, so the skipped row costs one search for its line's end.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "Airports.h"
#include "Earth.h"

namespace zrf {

namespace {

constexpr int kOldestVersion = 850;    // runways in row 100 since then; row 10 before
constexpr int kNewestKnownVersion = 1200;
constexpr std::size_t kLongestLine = 64 * 1024;   // the format's longest rows (signs, names) are far shorter
constexpr double kLowestAirportFeet = -1500.0;    // below the Dead Sea's shore
constexpr double kHighestAirportFeet = 20000.0;   // above the highest airfield (about 14,500 ft)
constexpr double kWidestRunwayMetres = 500.0;
constexpr double kLongestRunwayMetres = 20000.0;

enum Row {
    kLandAirport = 1,
    kSeaplaneBase = 16,
    kHeliport = 17,
    kLandRunway = 100,
    kWaterRunway = 101,
    kHelipad = 102,
    kEndOfFile = 99,
    kMetadata = 1302,
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of one row, separated by spaces or tabs.
class Fields {
public:
    explicit Fields(std::string_view line) : rest_(line) {}
    std::string_view next() {
        std::size_t i = 0;
        while (i < rest_.size() && IsBlank(rest_[i])) ++i;
        std::size_t j = i;
        while (j < rest_.size() && !IsBlank(rest_[j])) ++j;
        std::string_view field = rest_.substr(i, j - i);
        rest_.remove_prefix(j);
        return field;
    }
    // What is left after the blanks, as written: an airport's name.
    std::string_view remainder() {
        std::size_t i = 0;
        while (i < rest_.size() && IsBlank(rest_[i])) ++i;
        return rest_.substr(i);
    }
    bool number(double &value) {
        std::string_view f = next();
        if (f.empty()) return false;
        auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
        return ec == std::errc() && end == f.data() + f.size() && std::isfinite(value);
    }
    // Fields the flights do not need, judged by their characters alone: a full conversion of
    // each would cost more than the rest of the row.
    bool numbers(int count) {
        for (int i = 0; i < count; ++i) {
            std::string_view f = next();
            if (f.empty()) return false;
            for (char c : f)
                if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
        }
        return true;
    }
    bool latitudeLongitude(double &latitude, double &longitude) {
        return number(latitude) && number(longitude) && std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
    }

private:
    std::string_view rest_;
};

bool PrintableCode(std::string_view code, std::size_t longest) {
    if (code.empty() || code.size() > longest) return false;
    for (char c : code)
        if (c <= ' ' || c > '~') return false;
    return true;
}

bool RunwayNumber(std::string_view number) {
    if (number.empty() || number.size() > kRunwayNumberMax) return false;
    for (char c : number)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// A name as text an output may print: control bytes become spaces, the length is bounded.
std::string PrintableName(std::string_view name) {
    constexpr std::size_t kLongestName = 120;
    std::string out(name.substr(0, kLongestName));
    for (char &c : out)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
    return out;
}

}  // namespace

struct AptDatReader::State {
    AirportData &data;
    std::vector<Place> places;   // by latitude
    double widestRadiusDegrees = 0;
    bool keepAll;
    std::unordered_set<std::string> codes;   // every airport code met so far: the first file wins

    // The file being read.
    std::size_t report = 0;
    std::size_t lineNumber = 0;
    char lineEnd = '\n';
    bool lineEndKnown = false;
    bool stopped = false;     // past row 99, or not an apt.dat at all
    bool overlong = false;    // inside a line longer than any row, skipping to its end
    std::string carry;        // a line begun in an earlier piece

    // The airport being read.
    bool inAirport = false;
    bool dropAirport = false;   // an earlier file had its code
    Airport airport;
    UnitSum middle;
    bool hasDatumLatitude = false, hasDatumLongitude = false;
    double datumLatitude = 0, datumLongitude = 0;
    std::vector<Spot> spots;   // runway ends, helipads, water runway ends: the airport is near a place if one is

    State(AirportData &into, const std::vector<Place> &near, bool all) : data(into), places(near), keepAll(all) {
        std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) { return a.latitude < b.latitude; });
        for (const Place &p : places) widestRadiusDegrees = std::max(widestRadiusDegrees, p.radiusMetres / kMetresPerDegreeAtMost);
    }

    AirportFileReport &file() { return data.files[report]; }

    void damaged() {
        AirportFileReport &f = file();
        if (f.damagedLines++ == 0) f.firstDamagedLine = lineNumber;
    }

    bool nearAPlace(const Spot &spot) const {
        auto from = std::lower_bound(places.begin(), places.end(), spot.latitude - widestRadiusDegrees,
                                     [](const Place &p, double latitude) { return p.latitude < latitude; });
        for (auto p = from; p != places.end() && p->latitude <= spot.latitude + widestRadiusDegrees; ++p)
            if (SurfaceMetres(spot.latitude, spot.longitude, p->latitude, p->longitude) <= p->radiusMetres) return true;
        return false;
    }

    void finishAirport() {
        if (!inAirport) return;
        inAirport = false;
        if (dropAirport) return;
        Spot position;
        if (hasDatumLatitude && hasDatumLongitude)
            position = {datumLatitude, datumLongitude};
        else if (!middle.mean(position))
            return;   // nothing to place it by
        airport.latitude = position.latitude;
        airport.longitude = position.longitude;
        bool keep = keepAll || nearAPlace(position);
        for (std::size_t i = 0; !keep && i < spots.size(); ++i) keep = nearAPlace(spots[i]);
        if (!keep) return;
        ++file().kept;
        data.airports.push_back(std::move(airport));
    }

    void startAirport(AirportKind kind, Fields &f) {
        finishAirport();
        inAirport = true;
        double elevation;
        std::string_view code;
        if (!f.number(elevation) || elevation < kLowestAirportFeet || elevation > kHighestAirportFeet || !f.numbers(2) ||
            !PrintableCode(code = f.next(), kAirportCodeMax)) {
            dropAirport = true;   // its rows are still judged, but belong to nothing
            return damaged();
        }
        ++file().airports;
        dropAirport = !codes.emplace(code).second;
        if (dropAirport) return;
        airport = Airport{};
        airport.code = std::string(code);
        airport.name = PrintableName(f.remainder());
        airport.kind = kind;
        airport.elevationFeet = elevation;
        middle = UnitSum{};
        hasDatumLatitude = hasDatumLongitude = false;
        spots.clear();
    }

    void addSpot(double latitude, double longitude) {
        middle.add(latitude, longitude);
        spots.push_back({latitude, longitude});
    }

    // width, surface, shoulder, smoothness, centre lights, edge lights, distance signs, then for
    // each end: number, latitude, longitude, displaced threshold (m), overrun (m), markings,
    // approach lights, touchdown zone lights, REIL.
    void landRunway(Fields &f) {
        Runway runway;
        if (!f.number(runway.widthMetres) || !(runway.widthMetres > 0) || runway.widthMetres > kWidestRunwayMetres ||
            !f.numbers(6))
            return damaged();
        for (RunwayEnd &end : runway.ends) {
            std::string_view number = f.next();
            double overrun;
            if (!RunwayNumber(number) || !f.latitudeLongitude(end.latitude, end.longitude) ||
                !f.number(end.displacedMetres) || !f.number(overrun) || !f.numbers(4))
                return damaged();
            end.number = std::string(number);
        }
        double length = SurfaceMetres(runway.ends[0].latitude, runway.ends[0].longitude, runway.ends[1].latitude,
                                      runway.ends[1].longitude);
        if (!(length > 1.0) || length > kLongestRunwayMetres) return damaged();
        for (const RunwayEnd &end : runway.ends)
            if (end.displacedMetres < 0 || end.displacedMetres >= length) return damaged();
        if (dropAirport) return;
        for (const RunwayEnd &end : runway.ends) addSpot(end.latitude, end.longitude);
        airport.runways.push_back(std::move(runway));
    }

    // width, buoys, then for each end: number, latitude, longitude.
    void waterRunway(Fields &f) {
        double latitude[2], longitude[2];
        if (!f.numbers(2)) return damaged();
        for (int end = 0; end < 2; ++end)
            if (f.next().empty() || !f.latitudeLongitude(latitude[end], longitude[end])) return damaged();
        if (dropAirport) return;
        for (int end = 0; end < 2; ++end) addSpot(latitude[end], longitude[end]);
    }

    // designator, latitude, longitude, then its size and looks.
    void helipad(Fields &f) {
        double latitude, longitude;
        if (f.next().empty() || !f.latitudeLongitude(latitude, longitude)) return damaged();
        if (!dropAirport) addSpot(latitude, longitude);
    }

    void metadata(Fields &f) {
        std::string_view key = f.next();
        bool isLatitude = key == "datum_lat", isLongitude = key == "datum_lon";
        if (!isLatitude && !isLongitude) return;   // the other keys (ICAO code, city, ...) are not needed
        double value;
        if (!f.number(value) || std::fabs(value) > (isLatitude ? 90.0 : 180.0)) return damaged();
        if (dropAirport) return;
        (isLatitude ? datumLatitude : datumLongitude) = value;
        (isLatitude ? hasDatumLatitude : hasDatumLongitude) = true;
    }

    void firstLines(std::string_view line) {
        if (lineNumber == 1) {
            if (line != "I" && line != "A") {
                file().problem = "not an apt.dat file: its first line is neither I nor A";
                stopped = true;
            }
            return;
        }
        int version = 0;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), version);
        if (ec != std::errc() || (end != line.data() + line.size() && !IsBlank(*end))) {
            file().problem = "not an apt.dat file: its second line holds no version";
            stopped = true;
            return;
        }
        file().version = version;
        if (version < kOldestVersion) {
            file().problem = "apt.dat version " + std::to_string(version) + " is older than " +
                             std::to_string(kOldestVersion) + ": its runways are not read";
            stopped = true;
            return;
        }
        file().read = true;
        if (version > kNewestKnownVersion)
            file().problem = "apt.dat version " + std::to_string(version) + " is newer than " +
                             std::to_string(kNewestKnownVersion) + ": read as " + std::to_string(kNewestKnownVersion);
    }

    void line(std::string_view line) {
        ++lineNumber;
        // Pavement, line and taxi network rows (110-129, 1200-1299), most of the file: not read, not judged.
        if (line.size() >= 3 && line[0] == '1' && (line[1] == '1' || line[1] == '2') && line[2] != ' ' && lineNumber > 2)
            return;
        while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.remove_suffix(1);
        if (lineNumber <= 2) return firstLines(line);
        std::size_t i = 0;
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) return;   // blank lines are allowed
        int code = 0;
        std::size_t digits = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 5; ++i, ++digits) code = code * 10 + (line[i] - '0');
        if (digits == 0 || digits == 5 || (i < line.size() && !IsBlank(line[i]))) return damaged();
        switch (code) {
        case kLandAirport: case kSeaplaneBase: case kHeliport: case kLandRunway: case kWaterRunway: case kHelipad:
        case kMetadata: case kEndOfFile: break;
        default: return;   // taxiways, pavement, signs, frequencies, ...
        }
        Fields f(line.substr(i));
        switch (code) {
        case kLandAirport: return startAirport(AirportKind::Land, f);
        case kSeaplaneBase: return startAirport(AirportKind::Seaplane, f);
        case kHeliport: return startAirport(AirportKind::Heliport, f);
        case kEndOfFile: finishAirport(); stopped = true; return;
        default: break;
        }
        if (!inAirport) return damaged();   // a runway before any airport
        if (code == kLandRunway) return landRunway(f);
        if (code == kWaterRunway) return waterRunway(f);
        if (code == kHelipad) return helipad(f);
        metadata(f);
    }

    void lines(std::string_view piece) {
        while (!stopped && !piece.empty()) {
            const char *end = static_cast<const char *>(std::memchr(piece.data(), lineEnd, piece.size()));
            if (!end) {
                keep(piece);
                return;
            }
            std::size_t length = static_cast<std::size_t>(end - piece.data());
            if (overlong) {
                overlong = false;
                ++lineNumber;
                damaged();
            } else if (!carry.empty()) {
                if (carry.size() + length > kLongestLine) {
                    ++lineNumber;
                    damaged();
                } else {
                    carry.append(piece.data(), length);
                    line(carry);
                }
                carry.clear();
            } else if (length > kLongestLine) {
                ++lineNumber;
                damaged();
            } else {
                line(piece.substr(0, length));
            }
            piece.remove_prefix(length + 1);
        }
    }

    // The start of a line whose end is in a later piece.
    void keep(std::string_view part) {
        if (overlong) return;
        if (carry.size() + part.size() > kLongestLine) {
            carry.clear();
            overlong = true;
            return;
        }
        carry.append(part.data(), part.size());
    }

    // Old Mac files end their lines with CR alone; the first line break ("I" and its end) shows
    // which. Until it is seen, the pieces wait in the carry.
    bool decideLineEnd(std::string_view piece) {
        char found, after = 0;
        bool hasAfter;
        std::size_t at = carry.find_first_of("\r\n");
        if (at != std::string::npos) {
            found = carry[at];
            hasAfter = at + 1 < carry.size() || !piece.empty();
            if (hasAfter) after = at + 1 < carry.size() ? carry[at + 1] : piece[0];
        } else {
            at = piece.find_first_of("\r\n");
            if (at == std::string_view::npos) return false;
            found = piece[at];
            hasAfter = at + 1 < piece.size();
            if (hasAfter) after = piece[at + 1];
        }
        if (found == '\r' && !hasAfter) return false;   // CR LF or CR alone: the next byte tells
        lineEnd = found == '\r' && after != '\n' ? '\r' : '\n';
        lineEndKnown = true;
        if (lineEnd == '\r' && !carry.empty() && carry.back() == '\r') {   // the carry is the whole first line
            carry.pop_back();
            std::string first;
            first.swap(carry);
            line(first);
        }
        return true;
    }

    void feed(std::string_view piece) {
        if (!lineEndKnown && !decideLineEnd(piece)) return keep(piece);
        lines(piece);
    }

    void endFile() {
        if (!stopped) {
            if (overlong) {
                ++lineNumber;
                damaged();
            } else if (!carry.empty()) {
                line(carry);
            }
        }
        if (lineNumber < 2 && file().problem.empty()) file().problem = "not an apt.dat file: it has no version line";
        finishAirport();
        carry.clear();
        overlong = false;
    }
};

AptDatReader::AptDatReader(AirportData &into, const std::vector<Place> &places, bool keepAll)
    : state_(new State(into, places, keepAll)) {}

AptDatReader::~AptDatReader() { delete state_; }

void AptDatReader::beginFile(const std::filesystem::path &name) {
    State &s = *state_;
    s.data.files.push_back({});
    s.data.files.back().file = name;
    s.report = s.data.files.size() - 1;
    s.lineNumber = 0;
    s.lineEnd = '\n';
    s.lineEndKnown = s.stopped = s.overlong = s.inAirport = false;
    s.carry.clear();
}

void AptDatReader::feed(std::string_view piece) {
    if (!state_->stopped) state_->feed(piece);
}

void AptDatReader::endFile() { state_->endFile(); }

namespace {

std::FILE *OpenForReading(const std::filesystem::path &file) {
#ifdef _WIN32
    return _wfopen(file.c_str(), L"rb");   // UTF-16: any name, not just the code page's
#else
    return std::fopen(file.c_str(), "rb");
#endif
}

constexpr std::size_t kPieceBytes = 1 << 20;

void ReadFile(AptDatReader &reader, AirportData &data, const std::filesystem::path &file, std::vector<char> &buffer) {
    reader.beginFile(file);
    auto fail = [&](std::string why) {
        reader.endFile();
        data.files.back().problem = std::move(why);
        data.files.back().read = false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail(std::filesystem::exists(file, ec) ? "not a regular file" : "no such file");
    std::FILE *in = OpenForReading(file);
    if (!in) return fail(std::string("cannot open: ") + std::strerror(errno));
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) reader.feed(std::string_view(buffer.data(), got));
    bool failed = std::ferror(in) != 0;
    int error = errno;
    std::fclose(in);
    if (failed) return fail(std::string("cannot read: ") + std::strerror(error ? error : EIO));
    reader.endFile();
}

AirportData Read(const std::vector<std::filesystem::path> &files, const std::vector<Place> &places, bool keepAll) {
    AirportData data;
    AptDatReader reader(data, places, keepAll);
    std::vector<char> buffer(kPieceBytes);
    for (const std::filesystem::path &file : files) ReadFile(reader, data, file, buffer);
    return data;
}

}  // namespace

AirportData ReadAirports(const std::vector<std::filesystem::path> &files, const std::vector<Place> &places) {
    return Read(files, places, false);
}

AirportData ReadAllAirports(const std::vector<std::filesystem::path> &files) { return Read(files, {}, true); }

std::size_t AirportData::damagedLines() const {
    std::size_t total = 0;
    for (const AirportFileReport &f : files) total += f.damagedLines;
    return total;
}

bool AirportData::found() const {
    return std::any_of(files.begin(), files.end(), [](const AirportFileReport &f) { return f.read; });
}

}  // namespace zrf
