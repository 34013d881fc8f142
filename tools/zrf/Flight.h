// A recording read as a flight: which records hold a usable sample, when each was taken
// (records carry zulu seconds of the day only), and where the aircraft teleported. info,
// check, trim, the exports and the plot all read recordings through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LargePages.h"
#include "Utf8.h"
#include "files/RecordingReader.h"

namespace zrf {

// Why a record is no usable sample; None when it is one.
enum class RecordFault { None, AllZero, NotFinite, LatitudeRange, LongitudeRange, AltitudeRange, AngleRange, TimeOutsideDay };

// Altitudes a flight in X-Plane can have: below the Dead Sea's shore (-1,410 ft) is ground, above
// any orbit the Space Shuttle flew (about 2,000,000 ft) is nowhere. Outside, a record is no sample.
constexpr double kLowestFeet = -2000.0;
constexpr double kHighestFeet = 3000000.0;
// X-Plane gives pitch in -90 .. 90, roll in -180 .. 180 and heading in 0 .. 360: an attitude angle
// beyond a full turn either way is no angle in any convention, and a record holding one is no sample.
constexpr float kFullTurnDegrees = 360.0f;

struct RecordVerdict {
    RecordFault fault = RecordFault::None;
    const char *field = "";   // the first field at fault
    double value = 0;         // its value
};
RecordVerdict JudgeRecord(const ZPR_DataPoint &record);

// The flight is walked once, here: the day clock, each step and the jump test. check, info and
// the exports read the result and never walk the records again.
// 32 bytes: a long recording has a quarter of a million, all in memory the process touches
// for the first time.
struct Point {
    const ZPR_DataPoint *record;
    double time;              // seconds since 1970 UTC
    double stepMetres;        // ground distance from the point before (a teleport's too); 0 for the first
    std::uint32_t index;      // in the file
    bool startsSegment;       // the first point, or the first after a teleport
};

// Where the date came from.
struct DateChoice {
    std::optional<std::int64_t> firstDay;   // --date: the day the recording began
    std::optional<double> fileTime;         // else the file's modification time
    std::optional<double> nameTime;         // before it, an automatic name's time (the recording began soon after)
};

// A long recording's points are its largest array: they go in large pages.
using Points = std::vector<Point, LargePageAllocator<Point>>;

struct Flight {
    std::string name;                  // the file's name without folder and extension
    std::string aircraftPath;          // the header's path as UTF-8
    std::string aircraftName;          // its file name without .acf, or the recording's name
    Points points;                     // usable samples in file order
    std::vector<std::size_t> skipped;  // indices of records that are no usable sample
    std::int64_t firstDay = 0;         // days since 1970 of the first sample
    bool dateGuessed = true;           // from the file's time (or nothing), not --date or the name
    std::size_t segments = 0;
};

Flight BuildFlight(const Recording &recording, const std::string &name, const DateChoice &date);

// "Aircraft\A\B.acf" or "Aircraft/A/B.acf" -> "B".
std::string AircraftName(const std::string &path);

}  // namespace zrf
