#include "Flight.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Dates.h"
#include "Geo.h"

namespace zrf {

namespace {

// Which field is at fault: only asked once the quick test below has found one.
RecordVerdict NameTheFault(const ZPR_DataPoint &r) {
    static const ZPR_DataPoint kZero{};
    if (std::memcmp(&r, &kZero, sizeof r) == 0) return {RecordFault::AllZero, ""};
    struct Field {
        const char *name;
        double value;
    };
    const Field fields[] = {
        {"latitude", r.Latitude}, {"longitude", r.Longitude}, {"altitude", r.Altitude},
        {"local x", r.LocalX}, {"local y", r.LocalY}, {"local z", r.LocalZ},
        {"pitch", r.Pitch}, {"roll", r.Roll}, {"heading", r.Heading},
        {"flaps", r.Flaps}, {"speedbrake", r.Speedbrake}, {"elevator", r.Elevator},
        {"aileron", r.Aileron}, {"rudder", r.Rudder}, {"zulu time", r.ElapsedTime},
    };
    for (const Field &f : fields)
        if (!std::isfinite(f.value)) return {RecordFault::NotFinite, f.name, f.value};
    for (float gear : r.LandingGear)
        if (!std::isfinite(gear)) return {RecordFault::NotFinite, "landing gear", gear};
    if (r.Latitude < -90.0 || r.Latitude > 90.0) return {RecordFault::LatitudeRange, "latitude", r.Latitude};
    if (r.Longitude < -180.0 || r.Longitude > 180.0) return {RecordFault::LongitudeRange, "longitude", r.Longitude};
    if (r.Altitude < kLowestFeet || r.Altitude > kHighestFeet) return {RecordFault::AltitudeRange, "altitude", r.Altitude};
    const Field angles[] = {{"pitch", r.Pitch}, {"roll", r.Roll}, {"heading", r.Heading}};
    for (const Field &f : angles)
        if (std::fabs(f.value) > kFullTurnDegrees) return {RecordFault::AngleRange, f.name, f.value};
    if (r.ElapsedTime < 0.0f || r.ElapsedTime >= 86400.0f) return {RecordFault::TimeOutsideDay, "zulu time", r.ElapsedTime};
    return {};
}

}  // namespace

RecordVerdict JudgeRecord(const ZPR_DataPoint &r) {
    // Every record of every file passes here: one branch-free sum decides the usual case. A sum
    // of finite values times zero is zero; any NaN or infinity makes it NaN.
    double sum = r.Latitude + r.Longitude + r.Altitude + r.LocalX + r.LocalY + r.LocalZ;
    float small = r.Pitch + r.Roll + r.Heading + r.Flaps + r.Speedbrake + r.Elevator + r.Aileron + r.Rudder + r.ElapsedTime;
    for (float gear : r.LandingGear) small += gear;
    bool finite = sum * 0.0 == 0.0 && small * 0.0f == 0.0f;
    bool inRange = r.Latitude >= -90.0 && r.Latitude <= 90.0 && r.Longitude >= -180.0 && r.Longitude <= 180.0 &&
                   r.Altitude >= kLowestFeet && r.Altitude <= kHighestFeet && std::fabs(r.Pitch) <= kFullTurnDegrees &&
                   std::fabs(r.Roll) <= kFullTurnDegrees && std::fabs(r.Heading) <= kFullTurnDegrees &&
                   r.ElapsedTime >= 0.0f && r.ElapsedTime < 86400.0f;
    bool maybeZero = r.Latitude == 0.0 && r.Longitude == 0.0;
    if (finite && inRange && !maybeZero) return {};
    return NameTheFault(r);
}

Flight BuildFlight(const Recording &recording, const std::string &name, const DateChoice &date) {
    Flight f;
    f.name = name;
    f.aircraftPath = ToUtf8(recording.aircraftPath());
    f.aircraftName = AircraftName(f.aircraftPath);
    if (f.aircraftName.empty()) f.aircraftName = ToUtf8(name);
    // A file the reader takes holds far fewer records than a point's index can count.
    if (recording.records.size() > UINT32_MAX) throw std::length_error("more records than a flight can hold");
    f.points.reserve(recording.records.size());

    int days = WalkRecords(
        recording, [&f](std::size_t i, const RecordVerdict &) { f.skipped.push_back(i); },
        [&f](const ZPR_DataPoint &r, std::size_t i, double time, double step, bool starts) {
            // Each field goes into the point where it lies: a point made aside is copied over in
            // wider moves than its fields were written in, and each copy waits for them to land.
            Point &p = f.points.emplace_back();
            p.record = &r, p.index = static_cast<std::uint32_t>(i), p.time = time, p.stepMetres = step,
            p.startsSegment = starts;
            if (starts) ++f.segments;
        });

    // An automatic name holds the computer's time the recording (its first part, for a later
    // part) began; the samples hold the simulator's time of day, which need not be the same:
    // the day that puts the first sample nearest the name's time.
    f.dateGuessed = !date.firstDay && !(date.nameTime && !f.points.empty());
    if (date.firstDay) {
        f.firstDay = *date.firstDay;
    } else if (date.nameTime && !f.points.empty()) {
        double first = f.points.front().record->ElapsedTime;
        f.firstDay = static_cast<std::int64_t>(std::llround((*date.nameTime - first) / kSecondsPerDay));
    } else if (date.fileTime && !f.points.empty()) {
        // The file was written at Stop, just after its last sample: that sample's day is the
        // file's day, or the day before when its time of day is later than the file's.
        double fileTime = *date.fileTime;
        std::int64_t fileDay = static_cast<std::int64_t>(std::floor(fileTime / kSecondsPerDay));
        double fileTimeOfDay = fileTime - static_cast<double>(fileDay) * kSecondsPerDay;
        std::int64_t lastDay = fileDay;
        if (f.points.back().record->ElapsedTime > fileTimeOfDay) --lastDay;
        f.firstDay = lastDay - days;
    } else if (date.fileTime) {
        f.firstDay = static_cast<std::int64_t>(std::floor(*date.fileTime / kSecondsPerDay));
    }
    double midnight = static_cast<double>(f.firstDay) * kSecondsPerDay;
    for (Point &p : f.points) p.time += midnight;
    return f;
}

std::string AircraftName(const std::string &path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0) file.erase(dot);
    return file;
}

}  // namespace zrf
