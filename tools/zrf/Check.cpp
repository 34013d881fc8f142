#include "Check.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "Escape.h"
#include "SystemText.h"
#include "Flight.h"

namespace zrf {

namespace {

std::uint64_t RecordOffset(std::size_t index) {
    return static_cast<std::uint64_t>(kHeaderSize) + static_cast<std::uint64_t>(kRecordSize) * index;
}

// A value from the file can be any size: 1e300 is said so, in six digits at most, not in 301.
std::string Number(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinite" : "minus infinite";
    if (std::fabs(v) >= 1e9) {
        char text[32];
        char *end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr;
        return std::string(text, end);
    }
    TextBuffer t;
    t.fixed(v, decimals);
    return std::string(t.view());
}

std::string Count(std::int64_t v) {
    TextBuffer t;
    t << v;
    return std::string(t.view());
}

void CheckHeader(const ZPR_ZephraneConfig &h, CheckReport &report) {
    if (h.HeaderSize != kHeaderSize)
        report.add({Problem::HeaderSize, -1, 0, "header size is " + Count(h.HeaderSize) + ", the recorder writes 280"});
    if (h.RecordSize != kRecordSize)
        report.add({Problem::RecordSize, -1, 4, "record size is " + Count(h.RecordSize) + ", the recorder writes 144"});
    if (h.FileVersion != kFileVersion)
        report.add({Problem::Version, -1, 8, "file version " + Count(h.FileVersion) + ", not the recorder's 3"});
    if (h.FileType != kFileType)
        report.add({Problem::Type, -1, 12, "file type " + Count(h.FileType) + ", not the recorder's 1"});
    if (!std::isfinite(h.RecordedFPS))
        report.add({Problem::RateNotFinite, -1, 20, "recorded samples per second is " + Number(h.RecordedFPS, 0)});
}

Finding RecordFinding(const RecordVerdict &v, std::size_t i) {
    Finding f{Problem::AllZero, static_cast<std::int64_t>(i), RecordOffset(i), ""};
    switch (v.fault) {
    case RecordFault::AllZero:
        f.why = "all 144 bytes are zero";
        break;
    case RecordFault::NotFinite:
        f.kind = Problem::NotFinite;
        f.why = std::string(v.field) + " is not a number or infinite";
        break;
    case RecordFault::LatitudeRange:
        f.kind = Problem::LatitudeRange;
        f.why = "latitude " + Number(v.value, 6) + " is outside -90 .. 90";
        break;
    case RecordFault::LongitudeRange:
        f.kind = Problem::LongitudeRange;
        f.why = "longitude " + Number(v.value, 6) + " is outside -180 .. 180";
        break;
    case RecordFault::AltitudeRange:
        f.kind = Problem::AltitudeRange;
        f.why = "altitude " + Number(v.value, 0) + " ft is outside " + Number(kLowestFeet, 0) + " .. " +
                Number(kHighestFeet, 0) + " ft, where no flight goes";
        break;
    case RecordFault::AngleRange:
        f.kind = Problem::AngleRange;
        f.why = std::string(v.field) + " " + Number(v.value, 2) + " degrees is beyond a full turn (-360 .. 360), no attitude";
        break;
    case RecordFault::TimeOutsideDay:
        f.kind = Problem::TimeOutsideDay;
        f.why = "zulu time " + Number(v.value, 3) + " s is outside a day (0 .. 86400)";
        break;
    case RecordFault::None:
        break;
    }
    return f;
}

}  // namespace

std::string HeaderRefusal(const ZPR_ZephraneConfig &header) {
    CheckReport report;
    CheckHeader(header, report);
    for (const Finding &f : report.shown)
        if (f.kind != Problem::RateNotFinite) return f.why;
    return "";
}

bool CheckReport::valid() const {
    for (std::size_t n : count)
        if (n) return false;
    return true;
}

std::size_t CheckReport::recordProblems() const {
    std::size_t n = 0;
    for (std::size_t k = static_cast<std::size_t>(Problem::AllZero); k < kProblemKinds; ++k) n += count[k];
    return n;
}

void CheckReport::add(Finding finding) {
    std::size_t &n = count[static_cast<std::size_t>(finding.kind)];
    if (n++ < kShownPerKind) shown.push_back(std::move(finding));
}

CheckReport CheckRecording(const Recording &recording) {
    CheckReport report;
    report.records = recording.records.size();
    if (recording.fileSize == 0) {
        report.add({Problem::Empty, -1, 0, "empty file: no header (a recording that was never stopped?)"});
        return report;
    }
    if (!recording.hasHeader) {
        report.add({Problem::ShortHeader, -1, 0,
                    Count(static_cast<std::int64_t>(recording.fileSize)) + " bytes, shorter than the 280-byte header"});
        return report;
    }
    CheckHeader(recording.header, report);
    if (!recording.aircraftPathTerminated())
        report.add({Problem::PathUnterminated, -1, 24, "the aircraft path has no terminator in its 256 bytes"});

    // Continuity is judged between usable samples only: one bad record is reported once, not
    // again as a jump to it and back. The records are walked as a flight is built, in file
    // order, and judged as they come: nothing of them is kept.
    struct Sample {
        std::size_t index;
        double time;
        float zulu;
    };
    std::optional<Sample> previous;
    WalkRecords(
        recording, [&report](std::size_t i, const RecordVerdict &v) { report.add(RecordFinding(v, i)); },
        [&](const ZPR_DataPoint &r, std::size_t index, double time, double stepMetres, bool startsSegment) {
            Sample now{index, time, r.ElapsedTime};
            if (!previous) {
                previous = now;
                return;
            }
            std::int64_t i = static_cast<std::int64_t>(index);
            // The texts are made only for a finding: this runs once per record.
            auto before = [&] { return "record " + Count(static_cast<std::int64_t>(previous->index)); };
            if (time < previous->time)
                report.add({Problem::TimeBackwards, i, RecordOffset(index),
                            "time runs backwards: " + Number(now.zulu, 3) + " s after " + Number(previous->zulu, 3) +
                                " s of " + before()});
            if (startsSegment)
                report.add({Problem::Jump, i, RecordOffset(index),
                            "jump of " + Number(stepMetres / 1000.0, 3) + " km in " + Number(std::fabs(time - previous->time), 3) +
                                " s since " + before() + ", faster than any aircraft (a teleport)"});
            previous = now;
        });
    if (recording.trailingBytes > 0)
        report.add({Problem::PartialRecord, -1, RecordOffset(recording.records.size()),
                    Count(static_cast<std::int64_t>(recording.trailingBytes)) +
                        " bytes after the last whole record, less than a 144-byte record (a cut write)"});
    return report;
}

CheckReport CheckRead(const ReadResult &read, const std::string &why) {
    if (read.status == ReadStatus::Ok || read.status == ReadStatus::ShorterThanHeader)
        return CheckRecording(read.recording);
    CheckReport report;
    report.add({Problem::CannotRead, -1, 0, why});
    return report;
}

void AppendCheckReport(TextBuffer &out, const std::string &name, const CheckReport &report) {
    const std::string file = ForTerminal(name);
    if (report.valid()) {
        out << file << ": valid, " << static_cast<std::uint64_t>(report.records) << " records\n";
        return;
    }
    for (const Finding &f : report.shown) {
        out << file << ": ";
        if (f.record >= 0) out << "record " << f.record << " at ";
        if (f.kind != Problem::CannotRead && f.kind != Problem::Empty && f.kind != Problem::ShortHeader)
            out << "offset " << f.offset << ": ";
        out << f.why << '\n';
    }
    // Only record-level kinds can repeat.
    static const char *const kMore[kProblemKinds] = {
        "", "", "", "", "", "", "", "", "", "",
        "all-zero records", "records with a value not a number or infinite", "latitudes out of range",
        "longitudes out of range", "altitudes out of range", "attitude angles out of range", "zulu times outside a day", "records where time runs backwards", "jumps"};
    for (std::size_t k = 0; k < kProblemKinds; ++k) {
        if (report.count[k] <= CheckReport::kShownPerKind) continue;
        out << file << ": ... and " << static_cast<std::uint64_t>(report.count[k] - CheckReport::kShownPerKind)
            << " more " << kMore[k] << '\n';
    }
}

}  // namespace zrf
