// IGC, the glider pilots' flight-recorder format: A and H records (the date record HFDTE
// first), then one B record per second. A B record holds the time of day only: a reader dates
// each one after the one before, a time earlier in the day being the next day's. So a sample
// whose time runs back (a damaged or repaired file) is left out with a note, never written
// as a fix a day late. The recording has no pressure altitude, so the B
// records carry 00000 there, as a logger without a barometer writes, and the recorded
// altitude as the GNSS one. There is no security (G) record: no approved logger signed it.
#include <cmath>

#include "Dates.h"
#include "Export.h"
#include "Geo.h"

namespace zrf {

namespace {

// IGC text is printable ASCII.
void AppendAscii(TextBuffer &out, const std::string &utf8) {
    for (char c : utf8) out << (c >= 0x20 && c < 0x7F ? c : '?');
}

// DDMMmmmN / DDDMMmmmE: degrees, minutes with three decimals.
void AppendAngle(TextBuffer &out, double degrees, int degreeDigits, char positive, char negative) {
    std::int64_t thousandths = std::llround(std::fabs(degrees) * 60000.0);
    out.padded(thousandths / 60000, degreeDigits);
    out.padded(thousandths % 60000, 5);
    out << (degrees < 0 ? negative : positive);
}

void AppendAltitude(TextBuffer &out, double metres) {
    long long m = std::llround(metres);
    if (m > 99999) m = 99999;
    if (m < -9999) m = -9999;
    if (m < 0) out << '-', out.padded(-m, 4);
    else out.padded(m, 5);
}

}  // namespace

void WriteIgc(const Flight &flight, TextBuffer &out, ExportNotes &notes) {
    CivilDate day = CivilFromDays(flight.firstDay);
    out << "AXZRzrf\r\nHFDTEDATE:";
    out.padded(day.day, 2);
    out.padded(day.month, 2);
    out.padded(day.year % 100, 2) << ",01\r\n";
    out << "HFPLTPILOTINCHARGE:\r\nHFGTYGLIDERTYPE:";
    AppendAscii(out, flight.aircraftName);
    out << "\r\nHFGIDGLIDERID:\r\nHFDTMGPSDATUM:WGS84\r\nHFFTYFRTYPE:Zephrane Recorder,zrf\r\n";
    std::int64_t lastSecond = INT64_MIN;
    std::size_t back = 0;
    const Point *firstBack = nullptr;
    for (const Point &p : flight.points) {
        std::int64_t second = static_cast<std::int64_t>(std::floor(p.time));
        if (second <= lastSecond) {
            if (second < lastSecond && !back++) firstBack = &p;
            continue;
        }
        lastSecond = second;
        const ZPR_DataPoint &r = *p.record;
        std::int64_t ofDay = ((second % 86400) + 86400) % 86400;
        out << 'B';
        out.padded(ofDay / 3600, 2);
        out.padded(ofDay / 60 % 60, 2);
        out.padded(ofDay % 60, 2);
        AppendAngle(out, r.Latitude, 2, 'N', 'S');
        AppendAngle(out, r.Longitude, 3, 'E', 'W');
        out << "A00000";
        AppendAltitude(out, r.Altitude / kFeetPerMetre);
        out << "\r\n";
    }
    if (back) {
        TextBuffer note;
        note << "left out " << static_cast<std::uint64_t>(back) << " samples timed before a fix already written, from record "
             << static_cast<std::uint64_t>(firstBack->index)
             << ": a reader of IGC would date them a day later (zrf check says where time runs back)";
        notes.emplace_back(note.view());
    }
}

}  // namespace zrf
