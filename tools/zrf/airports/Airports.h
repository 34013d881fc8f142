// X-Plane's airports for zrf: where the simulator keeps its apt.dat files, one streaming pass over
// them that keeps only the airports near the places a flight touched the ground, and the runway
// geometry of a touchdown (which runway end, how far past its threshold, how far off its centre).
//
// apt.dat is read as X-Plane's published format description gives it (versions 1000 to 1200;
// the rows read here have kept their fields since 850): airport headers 1 (land airport), 16
// (seaplane base) and 17 (heliport), land runways 100, and for an airport's position only, water
// runways 101, helipads 102 and the datum metadata 1302. Every other row is skipped unread. A
// newer version than 1200 is read by the same rules (each version so far extended the one
// before) and said so in the file's report; a version before 850 (runways in row 10) is not read.
// A damaged row is skipped and counted, never trusted.
//
// Runway geometry works in the plane tangent to the WGS-84 ellipsoid at the runway end, at the
// airport's elevation: positions go to earth-centred coordinates and are projected onto that
// plane. Within 5 km of the end this is exact to a few millimetres (the plane departs from the
// ellipsoid by d²/2R), at any latitude and across the antimeridian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrf {

// The airport fields a flight shows: ICAO code and runway end as apt.dat spells them.
constexpr std::size_t kAirportCodeMax = 7;   // the format's longest identifier ("XLS0001")
constexpr std::size_t kRunwayNumberMax = 3;  // "08", "26L"

// A place on the ground and how far from it an airport still matters.
struct Place {
    double latitude = 0, longitude = 0;   // degrees, WGS-84
    double radiusMetres = 5000;
};

enum class AirportKind { Land = 1, Seaplane = 16, Heliport = 17 };   // the header's row code

struct RunwayEnd {
    std::string number;               // "08", "26L"
    double latitude = 0, longitude = 0;   // the end of the runway on its centreline, degrees
    double displacedMetres = 0;       // the landing threshold lies this far in from the end
};

struct Runway {
    double widthMetres = 0;
    RunwayEnd ends[2];
};

struct Airport {
    std::string code;                 // ICAO code, or the local identifier where there is none
    std::string name;
    AirportKind kind = AirportKind::Land;
    double elevationFeet = 0;         // above mean sea level
    double latitude = 0, longitude = 0;   // the datum (row 1302) if given, else the middle of its runways, helipads and water runways
    std::vector<Runway> runways;      // land runways only
};

// What one file gave, for the output: a damaged row count reaches the pilot.
struct AirportFileReport {
    std::filesystem::path file;
    int version = 0;                  // the file's second line; 0 when it had none
    std::size_t airports = 0;         // headers read (kept or not)
    std::size_t kept = 0;             // near a place, and not already given by an earlier file
    std::size_t damagedLines = 0;     // rows that could not be read, skipped
    std::size_t firstDamagedLine = 0; // its line number, counted from 1; 0 when none
    bool read = false;                // opened and recognised as apt.dat
    std::string problem;              // why the file was not read, or a note on its version; empty when fine
};

struct AirportData {
    std::vector<Airport> airports;
    std::vector<AirportFileReport> files;   // in the order read

    std::size_t damagedLines() const;
    bool found() const;   // some file was read: "no airport data was found" otherwise
};

// The line an output prints once about its airport data: "no airport data was found", or which
// files were read and how many damaged lines were skipped.
std::string DescribeAirportData(const AirportData &data);

// The apt.dat files for a recording, highest priority first: the files named (--airports), then
// every Custom Scenery/*/Earth nav data/apt.dat of the X-Plane the recording lies in (a recording
// in <X-Plane>/Resources/plugins/Zephrane/; the root is the nearest folder above it holding
// Resources and Custom Scenery or Global Scenery), in name order, then the default airports:
// X-Plane 12's Global Scenery/Global Airports, else X-Plane 11's Custom Scenery/Global Airports.
// Only files that exist; named ones always (reading them reports what is wrong).
std::vector<std::filesystem::path> FindAirportData(const std::filesystem::path &recording,
                                                   const std::vector<std::filesystem::path> &named);

// Reads the files in order, each airport code taken from the first file that has it (custom
// scenery replaces the default airports), keeping the airports with a runway end, helipad or
// position within a place's radius. Files that cannot be opened are reported, never fatal.
AirportData ReadAirports(const std::vector<std::filesystem::path> &files, const std::vector<Place> &places);
// Every airport of the files, nearness aside.
AirportData ReadAllAirports(const std::vector<std::filesystem::path> &files);

// apt.dat text held in memory, in pieces of any size (a line may span pieces): the fuzzer's and
// the tests' way in, and the file reader's.
class AptDatReader {
public:
    // places empty and keepAll false: nothing is kept, but every row is still judged.
    AptDatReader(AirportData &into, const std::vector<Place> &places, bool keepAll);
    ~AptDatReader();
    AptDatReader(const AptDatReader &) = delete;
    AptDatReader &operator=(const AptDatReader &) = delete;

    void beginFile(const std::filesystem::path &name);
    void feed(std::string_view piece);
    void endFile();

    // A whole file of size bytes, in stretches read side by side by up to `threads` threads (one
    // reads it piece after piece, as feed does): the same airports, counts and line numbers as
    // beginFile, feed and endFile over the same bytes. readAt(offset, into, size) is called
    // from those threads at once and returns the bytes it read (fewer only at the end), or
    // -errno. Returns 0, or the error.
    using ReadAt = std::function<std::ptrdiff_t(std::uint64_t offset, char *into, std::size_t size)>;
    int readWhole(const std::filesystem::path &name, std::uint64_t size, const ReadAt &readAt, unsigned threads,
                  std::size_t pieceBytes);

private:
    struct State;
    State *state_;
};

// Where a touchdown (or a lift-off) lies on a runway.
struct RunwayMatch {
    const Airport *airport = nullptr;
    const Runway *runway = nullptr;
    int end = 0;                      // runway->ends[end] is the end moved away from: "26L"
    double pastThresholdMetres = 0;   // along the centreline past the landing threshold (the displaced one where the runway has it); negative when short of it
    double centrelineOffsetMetres = 0;   // positive right of the centreline, looking the way the aircraft moves
};

// How far off a runway a touchdown may be and still count as on it: beyond its ends and sides
// (a landing short, on the shoulder), and how far from the runway's direction the track may be
// (wind and a crab keep the track close to it; a crossing runway is 30 degrees or more away).
constexpr double kRunwayEndSlackMetres = 300.0;
constexpr double kRunwaySideSlackMetres = 30.0;
constexpr double kRunwayTrackToleranceDegrees = 25.0;

// The runway the point lies on moving along trackDegrees (true, over the ground), the nearest
// centreline first; none when no runway is under it within the slack above.
std::optional<RunwayMatch> MatchRunway(const AirportData &data, double latitude, double longitude, double trackDegrees);

struct NearbyAirport {
    const Airport *airport = nullptr;
    double metres = 0;   // to its nearest runway centreline, else to its position
};
constexpr double kNearestAirportMetres = 5000.0;
std::optional<NearbyAirport> NearestAirport(const AirportData &data, double latitude, double longitude,
                                            double withinMetres = kNearestAirportMetres);

}  // namespace zrf
