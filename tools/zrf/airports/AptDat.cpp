// The apt.dat reader: one pass, line by line, looking at a row's code first and at its fields
// only for the few rows a flight needs. The global file has some 8 million rows, nine in ten of
// them taxiway and pavement nodes, so the skipped row costs one search for its line's end.
//
// A large file is read by as many threads as the machine has cores, each over its own stretch of
// bytes: a stretch's rows up to its first airport header belong to the airport before it, so
// each thread starts reading airports at its stretch's first header and goes on past the
// stretch's end to the next one's. The threads' airports, damaged-line counts and line numbers
// are then joined in file order, and the first file and the first header still win a code.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <unordered_set>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <unistd.h>
#endif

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

// Old Mac files end their lines with CR alone; the first line break ("I" and its end) shows
// which: the break found, and the byte after it where there is one. 0 while it cannot tell.
char LineEndFrom(char found, bool hasAfter, char after) {
    if (found == '\r' && !hasAfter) return 0;   // CR LF or CR alone: the next byte tells
    return found == '\r' && after != '\n' ? '\r' : '\n';
}

constexpr int kBlankRow = -2, kDamagedRow = -1;

// A row's code, its line trimmed and moved past the code; kBlankRow, or kDamagedRow for a line
// that begins with no code.
int RowCode(std::string_view &line) {
    while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return kBlankRow;
    int code = 0;
    std::size_t digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 5; ++i, ++digits) code = code * 10 + (line[i] - '0');
    if (digits == 0 || digits == 5 || (i < line.size() && !IsBlank(line[i]))) return kDamagedRow;
    line.remove_prefix(i);
    return code;
}

// Pavement, line and taxi network rows (110-129, 1200-1299), most of the file: not read, not judged.
bool IsNetworkRow(std::string_view line) {
    return line.size() >= 3 && line[0] == '1' && (line[1] == '1' || line[1] == '2') && line[2] != ' ';
}

bool IsAirportHeader(std::string_view line) {
    if (IsNetworkRow(line)) return false;
    int code = RowCode(line);
    return code == kLandAirport || code == kSeaplaneBase || code == kHeliport;
}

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

    // One thread's stretch of a file read side by side; a serial read is one endless stretch.
    std::size_t headLines = 2;           // the version lines; a stretch after the first has none
    bool beforeFirstAirport = false;     // a later stretch's first rows: the previous stretch reads them
    std::uint64_t stretchEnd = std::numeric_limits<std::uint64_t>::max();   // ends at the first header from here
    bool stretchDone = false;
    bool stretchLinesCounted = false;
    std::size_t stretchLines = 0;        // the lines that begin inside the stretch
    bool deferCodes = false;             // the codes are judged when the stretches are joined
    std::vector<std::string> headers;    // then: every header's code in order
    std::vector<std::size_t> keptHeaders;   // and, for each airport kept, its header's place in headers
    std::uint64_t fed = 0;               // the file offset of the piece being read
    std::uint64_t lineStart = 0;         // the file offset of the line being read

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

    State(AirportData &into, const std::vector<Place> &around, bool all) : data(into), places(around), keepAll(all) {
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
        if (deferCodes) keptHeaders.push_back(headers.size() - 1);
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
        dropAirport = false;
        if (deferCodes)
            headers.emplace_back(code);
        else if ((dropAirport = !codes.emplace(code).second))
            return;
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

    // Every line passes here, one too long for any row as well.
    void row(std::string_view text, bool tooLong) {
        if (lineStart >= stretchEnd || beforeFirstAirport) {
            if (!stretchLinesCounted && lineStart >= stretchEnd) {
                stretchLines = lineNumber;
                stretchLinesCounted = true;
            }
            bool header = !tooLong && IsAirportHeader(text);
            if (lineStart >= stretchEnd && (header || beforeFirstAirport)) {   // the next stretch's airport
                finishAirport();
                stretchDone = true;
                return;
            }
            if (beforeFirstAirport && !header) {
                ++lineNumber;
                return;
            }
            beforeFirstAirport = false;
        }
        ++lineNumber;
        if (tooLong) return damaged();
        line(text);
    }

    void line(std::string_view line) {
        if (lineNumber > headLines && IsNetworkRow(line)) return;
        if (lineNumber <= headLines) {
            while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.remove_suffix(1);
            return firstLines(line);
        }
        int code = RowCode(line);
        if (code == kBlankRow) return;   // blank lines are allowed
        if (code == kDamagedRow) return damaged();
        switch (code) {
        case kLandAirport: case kSeaplaneBase: case kHeliport: case kLandRunway: case kWaterRunway: case kHelipad:
        case kMetadata: case kEndOfFile: break;
        default: return;   // taxiways, pavement, signs, frequencies, ...
        }
        Fields f(line);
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

    bool reading() const { return !stopped && !stretchDone; }

    void lines(std::string_view piece) {
        const char *origin = piece.data();
        while (reading() && !piece.empty()) {
            const char *end = static_cast<const char *>(std::memchr(piece.data(), lineEnd, piece.size()));
            if (!end) {
                keep(piece);
                return;
            }
            std::size_t length = static_cast<std::size_t>(end - piece.data());
            if (overlong) {
                overlong = false;
                row({}, true);
            } else if (!carry.empty()) {
                if (carry.size() + length > kLongestLine) {
                    row({}, true);
                } else {
                    carry.append(piece.data(), length);
                    row(carry, false);
                }
                carry.clear();
            } else if (length > kLongestLine) {
                row({}, true);
            } else {
                row(piece.substr(0, length), false);
            }
            piece.remove_prefix(length + 1);
            lineStart = fed + static_cast<std::uint64_t>(piece.data() - origin);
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

    // Until the first line break shows how lines end, the pieces wait in the carry.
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
        if (!(lineEnd = LineEndFrom(found, hasAfter, after))) {
            lineEnd = '\n';
            return false;
        }
        lineEndKnown = true;
        if (lineEnd == '\r' && !carry.empty() && carry.back() == '\r') {   // the carry is the whole first line
            carry.pop_back();
            std::string first;
            first.swap(carry);
            row(first, false);
            lineStart = fed;
        }
        return true;
    }

    void feed(std::string_view piece) {
        if (!reading()) return;
        if (!lineEndKnown && !decideLineEnd(piece))
            keep(piece);
        else
            lines(piece);
        fed += piece.size();
    }

    void endFile() {
        if (reading()) {
            if (overlong)
                row({}, true);
            else if (!carry.empty())
                row(carry, false);
        }
        if (lineNumber < headLines && file().problem.empty()) file().problem = "not an apt.dat file: it has no version line";
        finishAirport();
        carry.clear();
        overlong = false;
    }

    void beginFile(const std::filesystem::path &name) {
        data.files.push_back({});
        data.files.back().file = name;
        report = data.files.size() - 1;
        lineNumber = 0;
        lineEnd = '\n';
        lineEndKnown = stopped = overlong = inAirport = false;
        carry.clear();
        fed = lineStart = 0;
    }

    // Reads a whole file through readAt: in stretches side by side when it is large enough and
    // its first two lines show how its lines end, else piece after piece.
    int readWhole(std::uint64_t size, const AptDatReader::ReadAt &readAt, unsigned threads, std::size_t pieceBytes);
    int readSerially(const AptDatReader::ReadAt &readAt, std::size_t pieceBytes);
    void readStretch(std::uint64_t begin, const AptDatReader::ReadAt &readAt, std::size_t pieceBytes, int &error);
    void join(std::vector<std::unique_ptr<State>> &stretches);
};

int AptDatReader::State::readSerially(const AptDatReader::ReadAt &readAt, std::size_t pieceBytes) {
    std::vector<char> buffer(pieceBytes);
    for (std::uint64_t at = 0; reading();) {
        std::ptrdiff_t got = readAt(at, buffer.data(), buffer.size());
        if (got < 0) {
            endFile();
            return static_cast<int>(-got);
        }
        if (got == 0) break;
        feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        at += static_cast<std::uint64_t>(got);
    }
    endFile();
    return 0;
}

// A stretch after the first begins with the first line that starts inside it: the line break
// before that is looked for from the stretch's last byte before it.
void AptDatReader::State::readStretch(std::uint64_t begin, const AptDatReader::ReadAt &readAt, std::size_t pieceBytes,
                                      int &error) {
    std::vector<char> buffer(pieceBytes);
    bool lineFound = begin == 0;
    std::uint64_t at = begin == 0 ? 0 : begin - 1;
    fed = lineStart = at;
    while (reading()) {
        std::ptrdiff_t got = readAt(at, buffer.data(), buffer.size());
        if (got < 0) {
            error = static_cast<int>(-got);
            return;
        }
        if (got == 0) break;
        std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
        at += static_cast<std::uint64_t>(got);
        if (!lineFound) {
            std::size_t end = piece.find(lineEnd);
            if (end == std::string_view::npos) continue;
            lineFound = true;
            piece.remove_prefix(end + 1);
            fed = lineStart = at - piece.size();
        }
        feed(piece);
    }
    if (lineFound) endFile();
    if (!stretchLinesCounted) stretchLines = lineNumber;
}

// The stretches' findings in file order, as one serial pass would have made them.
void AptDatReader::State::join(std::vector<std::unique_ptr<State>> &stretches) {
    AirportFileReport &f = file();
    const AirportFileReport &head = stretches.front()->file();
    f.version = head.version;
    f.read = head.read;
    f.problem = head.problem;
    std::size_t linesBefore = 0;
    for (std::unique_ptr<State> &stretch : stretches) {
        const AirportFileReport &part = stretch->file();
        f.airports += part.airports;
        if (part.damagedLines != 0 && f.damagedLines == 0) f.firstDamagedLine = linesBefore + part.firstDamagedLine;
        f.damagedLines += part.damagedLines;
        std::size_t kept = 0;
        for (std::size_t h = 0; h < stretch->headers.size(); ++h) {
            bool first = codes.insert(std::move(stretch->headers[h])).second;
            if (kept == stretch->keptHeaders.size() || stretch->keptHeaders[kept] != h) continue;
            if (first) {
                data.airports.push_back(std::move(stretch->data.airports[kept]));
                ++f.kept;
            }
            ++kept;
        }
        if (stretch->stopped) break;   // row 99, or no apt.dat: what follows is not read
        linesBefore += stretch->stretchLines;
    }
}

int AptDatReader::State::readWhole(std::uint64_t size, const AptDatReader::ReadAt &readAt, unsigned threads,
                                   std::size_t pieceBytes) {
    std::uint64_t count = std::min<std::uint64_t>(threads, size);
    if (count < 2) return readSerially(readAt, pieceBytes);
    // The first two lines, whose breaks tell how lines end and which the first stretch reads.
    std::string head(kLongestLine + 2, '\0');
    std::ptrdiff_t got = readAt(0, head.data(), head.size());
    if (got < 0) return static_cast<int>(-got);
    head.resize(static_cast<std::size_t>(got));
    std::size_t first = head.find_first_of("\r\n");
    if (first == std::string::npos) return readSerially(readAt, pieceBytes);
    char ends = LineEndFrom(head[first], first + 1 < head.size(), first + 1 < head.size() ? head[first + 1] : 0);
    std::size_t second = ends ? head.find(ends, head.find(ends) + 1) : std::string::npos;
    if (second == std::string::npos) return readSerially(readAt, pieceBytes);
    std::uint64_t headEnd = second + 1;

    std::vector<std::uint64_t> begins{0};   // each stretch ends where the next begins
    for (std::uint64_t i = 1; i < count; ++i)
        if (size / count * i > std::max(headEnd, begins.back())) begins.push_back(size / count * i);
    std::vector<AirportData> parts(begins.size());
    std::vector<std::unique_ptr<State>> stretches;
    for (std::size_t i = 0; i < begins.size(); ++i) {
        stretches.push_back(std::make_unique<State>(parts[i], std::vector<Place>{}, keepAll));
        State &stretch = *stretches.back();
        stretch.places = places;
        stretch.widestRadiusDegrees = widestRadiusDegrees;
        stretch.beginFile(file().file);
        stretch.deferCodes = true;
        stretch.lineEnd = ends;
        stretch.lineEndKnown = i != 0;   // the first stretch finds it as a serial read does
        stretch.headLines = i == 0 ? 2 : 0;
        stretch.beforeFirstAirport = i != 0;
        if (i + 1 < begins.size()) stretch.stretchEnd = begins[i + 1];
    }
    std::vector<int> errors(begins.size(), 0);
    std::vector<std::thread> running;
    for (std::size_t i = 0; i < begins.size(); ++i)
        running.emplace_back([&, i] { stretches[i]->readStretch(begins[i], readAt, pieceBytes, errors[i]); });
    for (std::thread &t : running) t.join();
    join(stretches);
    for (int error : errors)
        if (error) return error;
    return 0;
}

AptDatReader::AptDatReader(AirportData &into, const std::vector<Place> &places, bool keepAll)
    : state_(new State(into, places, keepAll)) {}

AptDatReader::~AptDatReader() { delete state_; }

void AptDatReader::beginFile(const std::filesystem::path &name) { state_->beginFile(name); }

void AptDatReader::feed(std::string_view piece) { state_->feed(piece); }

void AptDatReader::endFile() { state_->endFile(); }

int AptDatReader::readWhole(const std::filesystem::path &name, std::uint64_t size, const ReadAt &readAt, unsigned threads,
                            std::size_t pieceBytes) {
    state_->beginFile(name);
    return state_->readWhole(size, readAt, threads, std::max<std::size_t>(pieceBytes, 1));
}

namespace {

std::FILE *OpenForReading(const std::filesystem::path &file) {
#ifdef _WIN32
    return _wfopen(file.c_str(), L"rb");   // UTF-16: any name, not just the code page's
#else
    return std::fopen(file.c_str(), "rb");
#endif
}

constexpr std::size_t kPieceBytes = 1 << 20;
constexpr std::uintmax_t kSideBySideBytes = 16u << 20;   // smaller files are read faster than threads start

// Reads at any offset, from several threads at once: none moves a shared file position.
std::ptrdiff_t ReadAt(std::FILE *in, std::uint64_t offset, char *into, std::size_t size) {
#ifdef _WIN32
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(in)));
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(handle, into, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &got, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -EIO;
    return static_cast<std::ptrdiff_t>(got);
#else
    for (;;) {
        ssize_t got = pread(fileno(in), into, size, static_cast<off_t>(offset));
        if (got >= 0) return got;
        if (errno != EINTR) return -(errno ? errno : EIO);
    }
#endif
}

void ReadFile(AptDatReader &reader, AirportData &data, const std::filesystem::path &file) {
    auto fail = [&](std::string why) {
        reader.beginFile(file);
        reader.endFile();
        data.files.back().problem = std::move(why);
        data.files.back().read = false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail(std::filesystem::exists(file, ec) ? "not a regular file" : "no such file");
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read: " + ec.message());
    std::FILE *in = OpenForReading(file);
    if (!in) return fail(std::string("cannot open: ") + std::strerror(errno));
    unsigned threads = size >= kSideBySideBytes ? std::max(1u, std::thread::hardware_concurrency()) : 1;
    int error = reader.readWhole(file, size, [in](std::uint64_t offset, char *into, std::size_t n) { return ReadAt(in, offset, into, n); },
                                 threads, kPieceBytes);
    std::fclose(in);
    if (error) {
        data.files.back().problem = std::string("cannot read: ") + std::strerror(error);
        data.files.back().read = false;
    }
}

AirportData Read(const std::vector<std::filesystem::path> &files, const std::vector<Place> &places, bool keepAll) {
    AirportData data;
    AptDatReader reader(data, places, keepAll);
    for (const std::filesystem::path &file : files) ReadFile(reader, data, file);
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
