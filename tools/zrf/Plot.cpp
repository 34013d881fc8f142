#include "Plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CommandFiles.h"
#include "SystemText.h"
#include "Dates.h"
#include "Escape.h"
#include "Geo.h"
#include "Info.h"
#include "Output.h"

namespace zrf {

namespace {

constexpr double kWidth = 1000, kHeight = 860;
struct Box {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};
constexpr Box kTrackBox{90, 80, 970, 540};
constexpr Box kProfileBox{90, 620, 970, 800};
constexpr double kPi = 3.14159265358979323846;

void Num(TextBuffer &out, double v) { out.fixed(v, 1); }

void Text(TextBuffer &out, double x, double y, const char *anchor, int size, std::string_view text,
          const char *extra = "") {
    out << "<text x=\"";
    Num(out, x);
    out << "\" y=\"";
    Num(out, y);
    out << "\" text-anchor=\"" << anchor << "\" font-size=\"" << size << "\"" << extra << '>';
    AppendXmlText(out, text);
    out << "</text>\n";
}

void Line(TextBuffer &out, double x1, double y1, double x2, double y2, const char *style) {
    out << "<line x1=\"";
    Num(out, x1);
    out << "\" y1=\"";
    Num(out, y1);
    out << "\" x2=\"";
    Num(out, x2);
    out << "\" y2=\"";
    Num(out, y2);
    out << "\" " << style << "/>\n";
}

std::string Degrees(double v, double step, char positive, char negative) {
    TextBuffer t;
    int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    t.fixed(std::fabs(v), decimals) << "\xc2\xb0" << (v < 0 ? negative : positive);
    return std::string(t.view());
}

// Longitudes unwrapped around the first point, so a flight over the antimeridian stays whole.
struct Projected {
    std::vector<double> east, north, feet, seconds;   // degrees, degrees, feet, seconds since first
};

Projected Project(const Flight &flight) {
    Projected p;
    double lon0 = flight.points.front().record->Longitude, t0 = flight.points.front().time;
    for (const Point &pt : flight.points) {
        p.east.push_back(lon0 + LongitudeStep(lon0, pt.record->Longitude));
        p.north.push_back(pt.record->Latitude);
        p.feet.push_back(pt.record->Altitude);
        p.seconds.push_back(pt.time - t0);
    }
    return p;
}

void Frame(TextBuffer &out, const Box &b) {
    out << "<rect x=\"";
    Num(out, b.left);
    out << "\" y=\"";
    Num(out, b.top);
    out << "\" width=\"";
    Num(out, b.width());
    out << "\" height=\"";
    Num(out, b.height());
    out << "\" fill=\"#fbfbf8\" stroke=\"#555\"/>\n";
}

void DrawTrack(TextBuffer &out, const Flight &flight, const Projected &p) {
    auto [minE, maxE] = std::minmax_element(p.east.begin(), p.east.end());
    auto [minN, maxN] = std::minmax_element(p.north.begin(), p.north.end());
    double midLat = (*minN + *maxN) / 2, cosLat = std::max(0.01, std::cos(midLat * kPi / 180));
    // Degrees of latitude per pixel, the same scale both ways (east degrees shrink by cos).
    double spanE = std::max((*maxE - *minE) * cosLat, 1e-4), spanN = std::max(*maxN - *minN, 1e-4);
    double scale = std::max(spanE / kTrackBox.width(), spanN / kTrackBox.height()) * 1.08;
    double centreE = (*minE + *maxE) / 2, centreN = (*minN + *maxN) / 2;
    auto x = [&](double e) { return kTrackBox.left + kTrackBox.width() / 2 + (e - centreE) * cosLat / scale; };
    auto y = [&](double n) { return kTrackBox.top + kTrackBox.height() / 2 - (n - centreN) / scale; };

    Frame(out, kTrackBox);
    const char *grid = "stroke=\"#ddd\" stroke-width=\"1\"";
    double stepN = NiceStep(kTrackBox.height() * scale, 5);
    for (double n = std::ceil((centreN - kTrackBox.height() / 2 * scale) / stepN) * stepN; y(n) >= kTrackBox.top; n += stepN) {
        if (y(n) > kTrackBox.bottom) continue;
        Line(out, kTrackBox.left, y(n), kTrackBox.right, y(n), grid);
        Text(out, kTrackBox.left - 6, y(n) + 4, "end", 12, Degrees(n, stepN, 'N', 'S'));
    }
    double stepE = NiceStep(kTrackBox.width() * scale / cosLat, 6);
    double firstE = std::ceil((centreE - kTrackBox.width() / 2 * scale / cosLat) / stepE) * stepE;
    for (double e = firstE; x(e) <= kTrackBox.right; e += stepE) {
        if (x(e) < kTrackBox.left) continue;
        Line(out, x(e), kTrackBox.top, x(e), kTrackBox.bottom, grid);
        double shown = std::remainder(e, 360.0);
        Text(out, x(e), kTrackBox.bottom + 18, "middle", 12, Degrees(shown, stepE, 'E', 'W'));
    }

    // Each pixel is drawn once: a sample on a pixel drawn before adds nothing, so circling
    // over the same ground for hours costs no more than one turn. A run of samples on new
    // pixels starts from the sample before it, so every line drawn joins two neighbours.
    out << "<g fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" stroke-linejoin=\"round\">\n";
    const long columns = static_cast<long>(kWidth) + 1, rows = static_cast<long>(kHeight) + 1;
    std::vector<bool> drawn(static_cast<std::size_t>(columns * rows));
    auto pixel = [&](std::size_t i) {
        long ix = std::clamp(std::lround(x(p.east[i])), 0L, columns - 1);
        long iy = std::clamp(std::lround(y(p.north[i])), 0L, rows - 1);
        return std::pair<long, long>{ix, iy};
    };
    bool open = false;
    for (std::size_t i = 0; i < p.east.size(); ++i) {
        auto [ix, iy] = pixel(i);
        std::vector<bool>::reference seen = drawn[static_cast<std::size_t>(iy * columns + ix)];
        bool fresh = !seen || flight.points[i].startsSegment;
        if (!fresh) {
            if (open) out << "\"/>\n";
            open = false;
            continue;
        }
        if (!open) {
            out << "<polyline points=\"";
            if (i > 0 && !flight.points[i].startsSegment) {
                auto [px, py] = pixel(i - 1);
                out << px << ',' << py << ' ';
            }
            open = true;
        }
        out << ix << ',' << iy << ' ';
        seen = true;
    }
    if (open) out << "\"/>\n";
    out << "</g>\n";
    for (std::size_t i : {std::size_t{0}, p.east.size() - 1}) {
        out << "<circle cx=\"";
        Num(out, x(p.east[i]));
        out << "\" cy=\"";
        Num(out, y(p.north[i]));
        out << "\" r=\"5\" fill=\"" << (i == 0 ? "#2a9d3a" : "#c0392b") << "\"/>\n";
    }
    Text(out, kTrackBox.left, kTrackBox.top - 8, "start", 14, "Ground track (green: first sample, red: last)",
         " font-weight=\"bold\"");
}

void DrawProfile(TextBuffer &out, const Flight &flight, const Projected &p) {
    auto [minF, maxF] = std::minmax_element(p.feet.begin(), p.feet.end());
    double stepF = NiceStep(std::max(*maxF - *minF, 100.0), 4);
    double low = std::floor(*minF / stepF) * stepF, high = std::max(std::ceil(*maxF / stepF) * stepF, low + stepF);
    double span = std::max(p.seconds.back(), 1.0);
    auto x = [&](double s) { return kProfileBox.left + s / span * kProfileBox.width(); };
    auto y = [&](double f) { return kProfileBox.bottom - (f - low) / (high - low) * kProfileBox.height(); };

    Frame(out, kProfileBox);
    const char *grid = "stroke=\"#ddd\" stroke-width=\"1\"";
    for (double f = low; f <= high + stepF / 2; f += stepF) {
        Line(out, kProfileBox.left, y(f), kProfileBox.right, y(f), grid);
        TextBuffer label;
        label.fixed(f, 0);
        Text(out, kProfileBox.left - 6, y(f) + 4, "end", 12, label.view());
    }
    double t0 = flight.points.front().time;
    double step = TimeStep(span);
    for (double s = std::ceil(t0 / step) * step - t0; s <= span; s += step) {
        Line(out, x(s), kProfileBox.top, x(s), kProfileBox.bottom, grid);
        TextBuffer label;
        AppendTimeOfDay(label, std::fmod(t0 + s, kSecondsPerDay), 0);
        std::string_view hm = label.view();
        Text(out, x(s), kProfileBox.bottom + 18, "middle", 12, step >= 60 ? hm.substr(0, 5) : hm);
    }
    Text(out, kProfileBox.left, kProfileBox.top - 8, "start", 14, "Altitude, ft above mean sea level", " font-weight=\"bold\"");
    Text(out, kProfileBox.right, kProfileBox.bottom + 40, "end", 12, "time, UTC");

    // Per pixel column the first, lowest, highest and last altitude: every climb and dip shows.
    out << "<polyline fill=\"none\" stroke=\"#b35900\" stroke-width=\"1.5\" points=\"";
    std::size_t i = 0, n = p.seconds.size();
    while (i < n) {
        long column = std::lround(x(p.seconds[i]));
        std::size_t lowest = i, highest = i, end = i;
        while (end < n && std::lround(x(p.seconds[end])) == column) {
            if (p.feet[end] < p.feet[lowest]) lowest = end;
            if (p.feet[end] > p.feet[highest]) highest = end;
            ++end;
        }
        std::size_t picks[4] = {i, std::min(lowest, highest), std::max(lowest, highest), end - 1};
        for (std::size_t k = 0; k < 4; ++k) {
            if (k && picks[k] == picks[k - 1]) continue;
            out << column << ',' << std::lround(y(p.feet[picks[k]])) << ' ';
        }
        i = end;
    }
    out << "\"/>\n";
}

}  // namespace

double NiceStep(double span, int count) {
    if (!(span > 0)) return 1;
    double raw = span / count, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

double TimeStep(double span) {
    for (double s : {10.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0, 7200.0, 10800.0, 21600.0})
        if (span / s <= 8) return s;
    return 43200;
}

void WritePlot(const Flight &flight, TextBuffer &out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    out << static_cast<int>(kWidth) << "\" height=\"" << static_cast<int>(kHeight) << "\" viewBox=\"0 0 "
        << static_cast<int>(kWidth) << ' ' << static_cast<int>(kHeight)
        << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    TextBuffer title;
    title << flight.aircraftName << "  \xe2\x80\x94  ";
    if (!flight.points.empty()) {
        AppendIsoDate(title, static_cast<std::int64_t>(std::floor(flight.points.front().time / kSecondsPerDay)));
        title << ", ";
        AppendTimeOfDay(title, std::fmod(flight.points.front().time, kSecondsPerDay), 0);
        title << " to ";
        AppendTimeOfDay(title, std::fmod(flight.points.back().time, kSecondsPerDay), 0);
        title << " UTC";
    }
    Text(out, kWidth / 2, 32, "middle", 20, title.view(), " font-weight=\"bold\"");
    if (flight.points.empty()) {
        Text(out, kWidth / 2, kHeight / 2, "middle", 16, "no usable samples");
    } else {
        Projected p = Project(flight);
        double metres = TrackMetres(flight);
        TextBuffer sub;
        sub << flight.name << ": " << static_cast<std::uint64_t>(flight.points.size()) << " samples, ";
        sub.fixed(metres / 1000, 1) << " km, ";
        sub.fixed(p.seconds.back() / 60, 1) << " min";
        Text(out, kWidth / 2, 54, "middle", 13, sub.view(), " fill=\"#444\"");
        DrawTrack(out, flight, p);
        DrawProfile(out, flight, p);
    }
    out << "</svg>\n";
}

int RunPlot(const PlotOptions &options, Console &console) {
    const std::string &file = options.file;
    ReadResult read;
    if (!ReadRecordingFor(file, options.force, console, read)) return kExitBadInput;
    Flight flight = FlightOf(read, file, options.date);
    if (flight.points.empty()) {
        console.error(file, "no usable samples to plot; nothing written");
        return kExitBadInput;
    }
    if (SameFile(PathOf(options.output), PathOf(file))) {
        console.error(file, "-o names the recording itself");
        return kExitUsage;
    }
    std::string misnamed = ExtensionRefusal(PathOf(options.output), ".svg", "plot");
    if (!misnamed.empty()) {
        console.error(file, misnamed + " (plot draws SVG only; rsvg-convert turns it into a PNG)");
        return kExitUsage;
    }
    TextBuffer svg;
    WritePlot(flight, svg);
    std::string why = WriteOutput(PathOf(options.output), svg.view());
    if (!why.empty()) {
        console.error(file, why);
        return kExitCannotWrite;
    }
    return kExitOk;
}

}  // namespace zrf
