#include "Trim.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "CommandFiles.h"
#include "Dates.h"
#include "Escape.h"
#include "Output.h"
#include "SystemText.h"
#include "files/RecordingEncoder.h"

namespace zrf {

namespace fs = std::filesystem;

std::optional<TimeMark> ParseTimeMark(const std::string &text) {
    std::string t = text;
    bool zoned = !t.empty() && (t.back() == 'Z' || t.back() == 'z');
    if (zoned) t.pop_back();
    auto number = [](const std::string &s, double &value) {
        if (s.empty() || s[0] == '+' || s[0] == '-') return false;
        const char *end = s.data() + s.size();
        auto r = std::from_chars(s.data(), end, value);
        return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
    };
    TimeMark mark;
    if (t.find(':') == std::string::npos) {
        if (zoned || !number(t, mark.seconds)) return std::nullopt;   // "90Z" is nothing
        return mark;
    }
    if (!zoned) return std::nullopt;
    double parts[3] = {0, 0, 0};
    std::size_t count = 0, at = 0;
    while (count < 3) {
        std::size_t colon = t.find(':', at);
        std::string piece = t.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
        if (!number(piece, parts[count++])) return std::nullopt;
        if (colon == std::string::npos) break;
        at = colon + 1;
        if (count == 3) return std::nullopt;
    }
    if (count < 2 || parts[0] >= 24 || parts[1] >= 60 || parts[2] >= 60 || parts[0] != std::floor(parts[0]) ||
        parts[1] != std::floor(parts[1]))
        return std::nullopt;
    mark.zulu = true;
    mark.seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return mark;
}

namespace {

// Seconds after the first sample. A time of day happens once a day: the occurrence taken is the
// one nearest the recording's span (inside it when it can be), so 10:59Z on a flight that began
// at 11:00:05 is a minute before it, not the next day.
double Offset(const Flight &flight, const TimeMark &mark) {
    if (!mark.zulu) return mark.seconds;
    double span = flight.points.back().time - flight.points.front().time;
    double first = flight.points.front().record->ElapsedTime;
    double offset = mark.seconds - first - kSecondsPerDay;
    double best = offset, bestDistance = INFINITY;
    for (; offset <= span + kSecondsPerDay; offset += kSecondsPerDay) {
        double distance = offset < 0 ? -offset : offset > span ? offset - span : 0;
        if (distance < bestDistance) best = offset, bestDistance = distance;
    }
    return best;
}

}  // namespace

Window FindWindow(const Flight &flight, const std::optional<TimeMark> &from, const std::optional<TimeMark> &to) {
    Window w;
    if (flight.points.empty()) return w;
    double start = flight.points.front().time;
    double lo = from ? Offset(flight, *from) : -INFINITY;
    double hi = to ? Offset(flight, *to) : INFINITY;
    for (const Point &p : flight.points) {
        double t = p.time - start;
        if (t < lo || t > hi) continue;
        if (w.empty) w.first = p.index;
        w.last = p.index;
        w.lastOffset = flight.points.back().time - p.time;
        w.empty = false;
    }
    return w;
}

namespace {

// Why --from or --to cannot be read; a time of day that would be read with its Z asks for it.
std::string MarkRefusal(const char *option, const std::string &text) {
    std::string why = std::string(option) + " " + text + ": ";
    if (ParseTimeMark(text + "Z"))
        return why + "a time of day needs its zone, and a recording knows zulu only: write " + text + "Z";
    return why + "give seconds of the recording (90.5) or a zulu time (10:02:30Z)";
}

}  // namespace

int RunTrim(const TrimOptions &options, Console &console) {
    const std::string &file = options.file;
    std::optional<TimeMark> from, to;
    if (!options.from.empty() && !(from = ParseTimeMark(options.from))) {
        console.error("", MarkRefusal("--from", options.from));
        return kExitUsage;
    }
    if (!options.to.empty() && !(to = ParseTimeMark(options.to))) {
        console.error("", MarkRefusal("--to", options.to));
        return kExitUsage;
    }
    if (!from && !to) {
        console.error("", "trim needs --from, --to or both");
        return kExitUsage;
    }
    ReadResult read;
    if (!ReadRecordingFor(file, options.force, console, read)) return kExitBadInput;
    fs::path target = !options.output.empty() ? PathOf(options.output) : BesideAs(file, "-trimmed.zrf");
    if (SameFile(target, PathOf(file))) {
        console.error(file, "-o names the recording itself; trim writes a new file");
        return kExitUsage;
    }
    std::string misnamed = ExtensionRefusal(target, ".zrf", "trim");
    if (!misnamed.empty()) {
        console.error(file, misnamed);
        return kExitUsage;
    }
    Flight flight = FlightOf(read, file, std::int64_t{0});
    Window w = FindWindow(flight, from, to);
    if (w.empty) {
        console.error(file, "no samples between --from and --to; nothing written");
        return kExitBadInput;
    }
    const Records &records = read.recording.records;
    std::size_t count = w.last - w.first + 1;
    // A recording is dated by its file's time, written just after its last sample: the copy's is
    // the source's, moved back as far as its last sample lies before the source's last, so a
    // window a day or more before the end keeps its own day.
    OutputKeeps keeps = KeepsOf(file);
    if (keeps.modified)
        *keeps.modified -= std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::duration<double>(w.lastOffset));
    std::string why = WriteOutput(target, EncodeRecording(read.recording.header, records.data() + w.first, count), keeps);
    if (!why.empty()) {
        console.error(file, why);
        return kExitCannotWrite;
    }
    console.out << ForTerminal(file) << ": kept records " << static_cast<std::uint64_t>(w.first) << " to "
                << static_cast<std::uint64_t>(w.last) << " (" << static_cast<std::uint64_t>(count) << " records, ";
    AppendTimeOfDay(console.out, records[w.first].ElapsedTime, 1);
    console.out << " to ";
    AppendTimeOfDay(console.out, records[w.last].ElapsedTime, 1);
    console.out << " zulu) in " << ForTerminal(TextOf(target)) << '\n';
    console.flush();
    return kExitOk;
}

}  // namespace zrf
