// A recording read as a flight: which records hold a usable sample, when each was taken
// (records carry zulu seconds of the day only), and where the aircraft teleported. info,
// check, trim, the exports and the plot all read recordings through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Geo.h"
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

// Follows zulu time across midnight: seconds since the first sample's midnight.
class DayClock {
public:
    double next(float zulu) {
        if (started_ && zulu < last_ - kNewDayDrop) ++days_;
        started_ = true;
        last_ = zulu;
        return days_ * 86400.0 + zulu;
    }
    int days() const { return days_; }

private:
    // A drop of more than this in zulu time between samples is midnight, not time running back.
    static constexpr double kNewDayDrop = 12 * 3600.0;
    bool started_ = false;
    float last_ = 0;
    int days_ = 0;
};

// The one walk over a recording's records, in file order: each record judged, each usable one
// timed on the day clock and measured from the usable one before it, and the jump test.
// skipped(index, verdict) for a record that is no usable sample; usable(record, index, time,
// stepMetres, startsSegment) for one that is, its time in seconds from the first sample's
// midnight. BuildFlight keeps what it is given; check judges it as it comes and keeps nothing.
// The midnights crossed.
template <class Skipped, class Usable> int WalkRecords(const Recording &recording, Skipped skipped, Usable usable) {
    DayClock clock;
    StepMeter meter;
    const ZPR_DataPoint *previous = nullptr;
    double previousTime = 0;
    for (std::size_t i = 0; i < recording.records.size(); ++i) {
        const ZPR_DataPoint &r = recording.records[i];
        RecordVerdict verdict = JudgeRecord(r);
        if (verdict.fault != RecordFault::None) {
            skipped(i, verdict);
            continue;
        }
        double time = clock.next(r.ElapsedTime), step = 0.0;
        bool starts = previous == nullptr;
        if (previous) {
            step = meter.metres(*previous, r);
            starts = IsJump(step, time - previousTime);
        }
        usable(r, i, time, step, starts);
        previous = &r, previousTime = time;
    }
    return clock.days();
}

// The flight is walked once (BuildFlight): check, info and the exports read the result and
// never walk the records again.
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
