#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Dates.h"
#include "Escape.h"
#include "Geo.h"
#include "Motion.h"
#include "Page.h"
#include "Plot.h"
#include "SystemText.h"

namespace zrf {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegree = kEarthRadiusMetres * kPi / 180.0;
// A pause longer than this between two samples breaks the lines, as a teleport does.
constexpr double kBreakSeconds = 10.0;
// The map and the charts, in their viewBox units (the page scales them to its width).
constexpr int kMapWidth = 960, kMapHeight = 560, kMapMargin = 24;
constexpr int kChartWidth = 960, kChartHeight = 150, kChartLeft = 64, kChartRight = 950, kChartTop = 8, kChartBottom = 126;
constexpr double kThinPixels = 0.5;   // how far a thinned track may stray from every sample
constexpr int kCursorSteps = 1000;    // positions the cursor can show, along the time axis
// Low to high altitude, readable on the map's light ground.
const char *const kBandColours[] = {"#2c7bb6", "#0095b8", "#00a88a", "#5fb43c", "#c9a800", "#f08a24", "#e2571c", "#c4161c"};
constexpr int kBands = 8;

void Num(TextBuffer &out, double v, int decimals = 1) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;   // no "-0.0"
    out.fixed(v, decimals);
}

void Html(TextBuffer &out, std::string_view text) { AppendXmlText(out, text); }

void Clock(TextBuffer &out, double unixSeconds) {
    AppendTimeOfDay(out, std::fmod(unixSeconds, kSecondsPerDay), 0);
}

// --- what every sample gives ----------------------------------------------------------------

struct Samples {
    std::vector<double> seconds, feet, knots, fpm;   // seconds since the first sample
    std::vector<bool> breaks;                        // a line must not join this sample to the one before
    double t0 = 0, span = 1;
};

Samples Measure(const Flight &flight) {
    Samples s;
    MotionMeter motion(flight);
    s.t0 = flight.points.front().time;
    for (std::size_t i = 0; i < flight.points.size(); ++i) {
        const Point &p = flight.points[i];
        Motion m = motion.ratesAt(i);
        s.seconds.push_back(p.time - s.t0);
        s.feet.push_back(p.record->Altitude);
        s.knots.push_back(m.metresPerSecond * kKnotsPerMetrePerSecond);
        s.fpm.push_back(m.feetPerMinute);
        s.breaks.push_back(p.startsSegment || (i && p.time - flight.points[i - 1].time > kBreakSeconds));
    }
    s.span = std::max(s.seconds.back(), 1.0);
    return s;
}

// The sample at or just before a time.
std::size_t SampleAt(const Samples &s, double unixSeconds) {
    auto at = std::upper_bound(s.seconds.begin(), s.seconds.end(), unixSeconds - s.t0);
    return at == s.seconds.begin() ? 0 : static_cast<std::size_t>(at - s.seconds.begin()) - 1;
}

// --- the map's projection: metres east and north of its middle, then pixels ------------------

struct MapFrame {
    double lat0 = 0, lon0 = 0, cosLat = 1;
    double scale = 1;          // pixels per metre
    double midEast = 0, midNorth = 0;
    double east(double lon) const { return LongitudeStep(lon0, lon) * cosLat * kMetresPerDegree; }
    double north(double lat) const { return (lat - lat0) * kMetresPerDegree; }
    double x(double lon) const { return kMapWidth / 2 + (east(lon) - midEast) * scale; }
    double y(double lat) const { return kMapHeight / 2 - (north(lat) - midNorth) * scale; }
};

MapFrame FitMap(const Flight &flight, const std::vector<const Airport *> &airports) {
    MapFrame f;
    double south = 90, northmost = -90;
    for (const Point &p : flight.points) south = std::min(south, p.record->Latitude), northmost = std::max(northmost, p.record->Latitude);
    f.lat0 = (south + northmost) / 2;
    f.lon0 = flight.points.front().record->Longitude;
    f.cosLat = std::max(0.01, std::cos(f.lat0 * kPi / 180));
    double minE = 1e300, maxE = -1e300, minN = 1e300, maxN = -1e300;
    auto take = [&](double lat, double lon) {
        double e = f.east(lon), n = f.north(lat);
        minE = std::min(minE, e), maxE = std::max(maxE, e), minN = std::min(minN, n), maxN = std::max(maxN, n);
    };
    for (const Point &p : flight.points) take(p.record->Latitude, p.record->Longitude);
    for (const Airport *a : airports)
        for (const Runway &r : a->runways)
            for (const RunwayEnd &e : r.ends) take(e.latitude, e.longitude);
    // A recording that stays on one apron still shows the field around it.
    double spanE = std::max(maxE - minE, 500.0), spanN = std::max(maxN - minN, 500.0);
    f.scale = std::min((kMapWidth - 2 * kMapMargin) / spanE, (kMapHeight - 2 * kMapMargin) / spanN);
    f.midEast = (minE + maxE) / 2, f.midNorth = (minN + maxN) / 2;
    return f;
}

// Douglas-Peucker on pixels: the indices of [first, last] kept so that no sample lies farther
// than kThinPixels from the line drawn.
void Thin(const std::vector<double> &x, const std::vector<double> &y, std::size_t first, std::size_t last,
          std::vector<std::size_t> &kept) {
    std::vector<std::pair<std::size_t, std::size_t>> todo{{first, last}};
    std::vector<std::size_t> found{first, last};
    while (!todo.empty()) {
        auto [a, b] = todo.back();
        todo.pop_back();
        if (b <= a + 1) continue;
        double dx = x[b] - x[a], dy = y[b] - y[a], length = std::hypot(dx, dy);
        double farthest = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            double d = length > 1e-9 ? std::fabs(dy * (x[i] - x[a]) - dx * (y[i] - y[a])) / length
                                     : std::hypot(x[i] - x[a], y[i] - y[a]);
            if (d > farthest) farthest = d, at = i;
        }
        if (farthest <= kThinPixels) continue;
        found.push_back(at);
        todo.push_back({a, at});
        todo.push_back({at, b});
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    kept.insert(kept.end(), found.begin(), found.end());
}

struct Bands {
    double low = 0, width = 1;
    int of(double feet) const { return std::clamp(static_cast<int>(std::floor((feet - low) / width)), 0, kBands - 1); }
};

Bands BandsOf(const Summary &summary) {
    Bands b;
    b.low = summary.lowestFeet;
    b.width = std::max((summary.highestFeet - summary.lowestFeet) / kBands, 1.0);
    return b;
}

// The track in runs of one altitude band, each run thinned on its own; a run ends where the
// altitude leaves its band by more than a hundredth of the band (so a level flight along a
// band's edge stays one line), at a teleport and at a pause.
void DrawTrack(TextBuffer &out, const Flight &flight, const Samples &s, const MapFrame &f, const Bands &bands) {
    std::vector<double> x(s.feet.size()), y(s.feet.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const ZPR_DataPoint &r = *flight.points[i].record;
        x[i] = f.x(r.Longitude), y[i] = f.y(r.Latitude);
    }
    out << "<g class=\"track\" fill=\"none\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
    std::size_t first = 0;
    int band = bands.of(s.feet[0]);
    auto emit = [&](std::size_t a, std::size_t b) {
        if (b <= a) {
            out << "<circle cx=\"";
            Num(out, x[a]);
            out << "\" cy=\"";
            Num(out, y[a]);
            out << "\" r=\"1.5\" fill=\"" << kBandColours[band] << "\"/>\n";
            return;
        }
        std::vector<std::size_t> kept;
        Thin(x, y, a, b, kept);
        out << "<polyline stroke=\"" << kBandColours[band] << "\" points=\"";
        for (std::size_t k : kept) {
            Num(out, x[k]);
            out << ',';
            Num(out, y[k]);
            out << ' ';
        }
        out << "\"/>\n";
    };
    const double slack = bands.width / 100;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (s.breaks[i]) {
            emit(first, i - 1);
            first = i, band = bands.of(s.feet[i]);
            continue;
        }
        double low = bands.low + band * bands.width;
        bool left = (band > 0 && s.feet[i] < low - slack) || (band < kBands - 1 && s.feet[i] > low + bands.width + slack);
        if (!left) continue;
        emit(first, i);   // the run reaches the sample that leaves it, so the lines join
        first = i, band = bands.of(s.feet[i]);
    }
    emit(first, x.size() - 1);
    out << "</g>\n";
}

void DrawRunways(TextBuffer &out, const std::vector<const Airport *> &airports, const MapFrame &f) {
    out << "<g class=\"runways\">\n";
    for (const Airport *a : airports) {
        for (const Runway &r : a->runways) {
            const RunwayEnd &e0 = r.ends[0], &e1 = r.ends[1];
            double x0 = f.x(e0.longitude), y0 = f.y(e0.latitude);
            double x1 = f.x(e1.longitude), y1 = f.y(e1.latitude);
            out << "<line class=\"runway\" x1=\"";
            Num(out, x0);
            out << "\" y1=\"";
            Num(out, y0);
            out << "\" x2=\"";
            Num(out, x1);
            out << "\" y2=\"";
            Num(out, y1);
            out << "\" stroke=\"#6b6b6b\" stroke-width=\"";
            Num(out, std::max(3.0, r.widthMetres * f.scale));
            out << "\"/>\n";
            // Each end's number just beyond it, on the runway's line.
            double dx = x1 - x0, dy = y1 - y0, length = std::max(std::hypot(dx, dy), 1e-9);
            const double beyond = 12;
            for (int k = 0; k < 2; ++k) {
                double sx = k ? x1 + dx / length * beyond : x0 - dx / length * beyond;
                double sy = k ? y1 + dy / length * beyond : y0 - dy / length * beyond;
                out << "<text x=\"";
                Num(out, sx);
                out << "\" y=\"";
                Num(out, sy + 4);
                out << "\" class=\"rwy\">";
                Html(out, r.ends[k].number);
                out << "</text>\n";
            }
        }
        if (!a->runways.empty()) {
            const RunwayEnd &e = a->runways.front().ends[0];
            out << "<text x=\"";
            Num(out, f.x(e.longitude) + 8);
            out << "\" y=\"";
            Num(out, f.y(e.latitude) - 10);
            out << "\" class=\"apt\">";
            Html(out, a->code);
            out << "</text>\n";
        }
    }
    out << "</g>\n";
}

void DrawScaleAndNorth(TextBuffer &out, const MapFrame &f) {
    double metres = NiceStep(160 / f.scale, 1);
    while (metres * f.scale > 200) metres /= 2;
    double px = metres * f.scale, left = kMapMargin, y = kMapHeight - kMapMargin;
    out << "<g class=\"scale\"><path d=\"M";
    Num(out, left);
    out << ' ';
    Num(out, y - 6);
    out << "v6h";
    Num(out, px);
    out << "v-6\" fill=\"none\" stroke=\"#222\" stroke-width=\"2\"/><text x=\"";
    Num(out, left + px / 2);
    out << "\" y=\"";
    Num(out, y - 10);
    out << "\" text-anchor=\"middle\">";
    TextBuffer label;
    if (metres >= 1000) label.fixed(metres / 1000, metres >= 10000 ? 0 : 1) << " km";
    else label.fixed(metres, 0) << " m";
    label << " (";
    label.fixed(metres / 1852, 2) << " NM)";
    Html(out, label.view());
    out << "</text></g>\n";
    double nx = kMapWidth - kMapMargin - 10, ny = kMapHeight - kMapMargin - 50;   // clear of the runways, which fill the top
    out << "<g class=\"north\"><path d=\"M";
    Num(out, nx);
    out << ' ';
    Num(out, ny);
    out << "l8 26l-8-7l-8 7z\" fill=\"#222\"/><text x=\"";
    Num(out, nx);
    out << "\" y=\"";
    Num(out, ny + 42);
    out << "\" text-anchor=\"middle\">N</text></g>\n";
}

// --- events ---------------------------------------------------------------------------------

struct ReportEvent {
    double time;
    const char *kind;   // takeoff, touchdown, goaround, gear, flaps
    std::string what;
};

std::string Percent(double ratio) {
    TextBuffer t;
    t.fixed(ratio * 100, 0) << " %";
    return std::string(t.view());
}

// Gear and flaps moves: each from one resting value to the next, dated where it began.
void FindControlMoves(const Flight &flight, std::vector<ReportEvent> &events) {
    auto gearOf = [](const ZPR_DataPoint &r) {
        float g = 0;
        for (float v : r.LandingGear) g = std::max(g, v);
        return g;
    };
    const Points &pts = flight.points;
    struct Mover {
        double rest;              // the value it last rested at
        std::optional<double> began;   // when it left it
        double last, lastChange;
    };
    Mover gear{gearOf(*pts[0].record), {}, gearOf(*pts[0].record), pts[0].time};
    Mover flaps{pts[0].record->Flaps, {}, pts[0].record->Flaps, pts[0].time};
    const double kRestSeconds = 1.0;
    for (const Point &p : pts) {
        double values[2] = {gearOf(*p.record), p.record->Flaps};
        Mover *movers[2] = {&gear, &flaps};
        for (int k = 0; k < 2; ++k) {
            Mover &m = *movers[k];
            double v = values[k];
            if (!std::isfinite(v)) continue;
            if (std::fabs(v - m.last) > 0.002) {
                if (!m.began) m.began = p.time;
                m.last = v, m.lastChange = p.time;
                continue;
            }
            if (!m.began || p.time - m.lastChange < kRestSeconds) continue;
            if (std::fabs(m.last - m.rest) > 0.01) {
                if (k == 0) events.push_back({*m.began, "gear", m.last > m.rest ? (m.last > 0.99 ? "gear down" : "gear partly down")
                                                                                : (m.last < 0.01 ? "gear up" : "gear partly up")});
                else events.push_back({*m.began, "flaps", "flaps " + Percent(m.rest) + " \xe2\x86\x92 " + Percent(m.last)});
            }
            m.rest = m.last;
            m.began.reset();
        }
    }
}

std::vector<ReportEvent> EventsOf(const Flight &flight, const Summary &summary) {
    std::vector<ReportEvent> events;
    for (const FoundFlight &f : summary.flights) {
        if (f.takeoff) events.push_back({*f.takeoff, "takeoff", "lift-off"});
        for (const Touchdown &t : f.landings) events.push_back({t.time, "touchdown", t.touchAndGo ? "touch-and-go" : "touchdown"});
        for (double t : f.goAroundTimes) events.push_back({t, "goaround", "go-around"});
    }
    FindControlMoves(flight, events);
    std::stable_sort(events.begin(), events.end(), [](const ReportEvent &a, const ReportEvent &b) { return a.time < b.time; });
    return events;
}

// --- the charts -----------------------------------------------------------------------------

double ChartX(const Samples &s, double seconds) { return kChartLeft + seconds / s.span * (kChartRight - kChartLeft); }

void TimeAxis(TextBuffer &out, const Samples &s, bool labels) {
    double step = TimeStep(s.span);
    for (double t = std::ceil(s.t0 / step) * step - s.t0; t <= s.span; t += step) {
        double x = ChartX(s, t);
        out << "<line class=\"grid\" x1=\"";
        Num(out, x);
        out << "\" y1=\"" << kChartTop << "\" x2=\"";
        Num(out, x);
        out << "\" y2=\"" << kChartBottom << "\"/>";
        if (!labels) continue;
        out << "<text x=\"";
        Num(out, x);
        out << "\" y=\"" << kChartBottom + 16 << "\" text-anchor=\"middle\">";
        TextBuffer label;
        Clock(label, s.t0 + t);
        Html(out, step >= 60 ? label.view().substr(0, 5) : label.view());
        out << "</text>";
    }
    out << '\n';
}

void Cursor(TextBuffer &out) {
    out << "<line class=\"cursor\" x1=\"" << kChartLeft << "\" y1=\"" << kChartTop << "\" x2=\"" << kChartLeft << "\" y2=\""
        << kChartBottom << "\"/>\n";
}

struct Chart {
    const char *id, *title, *unit, *colour;
    const std::vector<double> &values;
    double low, high;
};

// Per pixel column the first, lowest, highest and last value: every climb and dip shows.
void DrawSeries(TextBuffer &out, const Samples &s, const Chart &c) {
    auto y = [&](double v) {
        v = std::clamp(v, c.low, c.high);
        return kChartBottom - (v - c.low) / (c.high - c.low) * (kChartBottom - kChartTop);
    };
    out << "<g class=\"series\" fill=\"none\" stroke=\"" << c.colour << "\" stroke-width=\"1.5\">";
    std::size_t i = 0, n = s.seconds.size();
    while (i < n) {
        out << "<polyline points=\"";
        do {
            long column = std::lround(ChartX(s, s.seconds[i]) * 2);   // half pixels: the page is often wider than 960
            std::size_t lowest = i, highest = i, end = i;
            while (end < n && std::lround(ChartX(s, s.seconds[end]) * 2) == column && (end == i || !s.breaks[end])) {
                if (c.values[end] < c.values[lowest]) lowest = end;
                if (c.values[end] > c.values[highest]) highest = end;
                ++end;
            }
            std::size_t picks[4] = {i, std::min(lowest, highest), std::max(lowest, highest), end - 1};
            for (std::size_t k = 0; k < 4; ++k) {
                if (k && picks[k] == picks[k - 1]) continue;
                Num(out, ChartX(s, s.seconds[picks[k]]));
                out << ',';
                Num(out, y(c.values[picks[k]]));
                out << ' ';
            }
            i = end;
        } while (i < n && !s.breaks[i]);
        out << "\"/>";
    }
    out << "</g>\n";
}

void DrawChart(TextBuffer &out, const Samples &s, const Chart &c) {
    out << "<figure><figcaption>" << c.title << "</figcaption><svg class=\"chart\" id=\"" << c.id << "\" viewBox=\"0 0 "
        << kChartWidth << ' ' << kChartHeight << "\" role=\"img\">\n<rect class=\"plot\" x=\"" << kChartLeft << "\" y=\""
        << kChartTop << "\" width=\"" << kChartRight - kChartLeft << "\" height=\"" << kChartBottom - kChartTop << "\"/>\n";
    TimeAxis(out, s, true);
    double step = NiceStep(c.high - c.low, 4);
    for (double v = std::ceil(c.low / step) * step; v <= c.high + step * 1e-6; v += step) {
        double y = kChartBottom - (v - c.low) / (c.high - c.low) * (kChartBottom - kChartTop);
        out << "<line class=\"grid\" x1=\"" << kChartLeft << "\" y1=\"";
        Num(out, y);
        out << "\" x2=\"" << kChartRight << "\" y2=\"";
        Num(out, y);
        out << "\"/><text x=\"" << kChartLeft - 6 << "\" y=\"";
        Num(out, y + 4);
        out << "\" text-anchor=\"end\">";
        Num(out, v, 0);
        out << "</text>";
    }
    out << "<text x=\"" << kChartLeft - 6 << "\" y=\"" << kChartBottom + 16 << "\" text-anchor=\"end\">" << c.unit << "</text>\n";
    DrawSeries(out, s, c);
    Cursor(out);
    out << "</svg></figure>\n";
}

// A range for a chart: its values from low to high, a spike in a thousand left outside
// (the chart clips it) so it cannot flatten the rest.
std::pair<double, double> RangeOf(const std::vector<double> &values, bool symmetric) {
    std::vector<double> sorted(values);
    std::size_t cut = sorted.size() / 1000;
    std::nth_element(sorted.begin(), sorted.begin() + cut, sorted.end());
    double low = sorted[cut];
    std::nth_element(sorted.begin(), sorted.end() - 1 - cut, sorted.end());
    double high = sorted[sorted.size() - 1 - cut];
    if (symmetric) {
        double most = std::max({std::fabs(low), std::fabs(high), 100.0});
        return {-most * 1.1, most * 1.1};
    }
    double step = NiceStep(std::max(high - low, 10.0), 4);
    return {std::floor(low / step) * step, std::max(std::ceil(high / step) * step, std::floor(low / step) * step + step)};
}

void DrawTimeline(TextBuffer &out, const Samples &s, const std::vector<ReportEvent> &events) {
    const int rowHeight = 14, top = 18;
    out << "<figure><figcaption>Events</figcaption><svg class=\"chart\" id=\"timeline\" viewBox=\"0 0 " << kChartWidth << ' '
        << top + 4 * rowHeight + 24 << "\" role=\"img\">\n<line class=\"axis\" x1=\"" << kChartLeft << "\" y1=\"" << top
        << "\" x2=\"" << kChartRight << "\" y2=\"" << top << "\"/>\n";
    std::vector<double> rowEnds(4, -1e9);   // where each row's last label ends
    for (const ReportEvent &e : events) {
        double x = ChartX(s, e.time - s.t0), width = 6.2 * static_cast<double>(e.what.size()) + 8;
        std::size_t row = 0;
        while (row + 1 < rowEnds.size() && rowEnds[row] > x) ++row;
        rowEnds[row] = x + width;
        double y = top + static_cast<double>(row + 1) * rowHeight;
        out << "<g class=\"event " << e.kind << "\"><line x1=\"";
        Num(out, x);
        out << "\" y1=\"" << top - 6 << "\" x2=\"";
        Num(out, x);
        out << "\" y2=\"";
        Num(out, y - 3);
        out << "\"/><text x=\"";
        Num(out, x + 2);
        out << "\" y=\"";
        Num(out, y + 1);
        out << "\">";
        Html(out, e.what);
        out << "</text><title>";
        TextBuffer when;
        Clock(when, e.time);
        Html(out, when.view());
        out << " UTC</title></g>\n";
    }
    out << "<line class=\"cursor\" x1=\"" << kChartLeft << "\" y1=\"0\" x2=\"" << kChartLeft << "\" y2=\"" << top + 4 * rowHeight + 24
        << "\"/>\n</svg></figure>\n";
}

// --- the landing cards ----------------------------------------------------------------------

double AltitudeAt(const Flight &flight, const Samples &s, double unixSeconds) {
    std::size_t i = SampleAt(s, unixSeconds);
    if (i + 1 >= flight.points.size()) return s.feet[i];
    double t0 = s.seconds[i], t1 = s.seconds[i + 1], t = unixSeconds - s.t0;
    double f = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 0.0;
    return s.feet[i] + f * (s.feet[i + 1] - s.feet[i]);
}

// The last 50 ft: where the approach last came down through each height above the
// touchdown point, walking back from the contact.
void AppendLastFifty(TextBuffer &out, const Flight &flight, const Samples &s, const Touchdown &t) {
    const double heights[] = {50, 40, 30, 20, 10, 5};
    double ground = AltitudeAt(flight, s, t.time);
    std::size_t contact = SampleAt(s, t.time);
    out << "<table class=\"last50\"><caption>The last 50 ft</caption><tr><th>height</th><th>before touchdown</th>"
           "<th>vertical speed</th><th>ground speed</th><th>pitch</th></tr>\n";
    for (double h : heights) {
        std::optional<std::size_t> above;
        for (std::size_t i = contact + 1; i-- > 0;) {
            if (t.time - (s.t0 + s.seconds[i]) > 120 || (i + 1 < s.breaks.size() && s.breaks[i + 1])) break;
            if (s.feet[i] - ground >= h) {
                above = i;
                break;
            }
        }
        out << "<tr><td>";
        Num(out, h, 0);
        out << " ft</td>";
        if (!above) {
            out << "<td colspan=\"4\">not in the recording</td></tr>\n";
            continue;
        }
        std::size_t i = *above, j = std::min(i + 1, s.feet.size() - 1);
        double span = s.feet[i] - s.feet[j], f = span > 0 ? (s.feet[i] - ground - h) / span : 0;
        double when = s.seconds[i] + f * (s.seconds[j] - s.seconds[i]);
        out << "<td>";
        Num(out, t.time - s.t0 - when, 1);
        out << " s</td><td>";
        Num(out, s.fpm[j], 0);
        out << " ft/min</td><td>";
        Num(out, s.knots[j], 0);
        out << " kt</td><td>";
        Num(out, flight.points[j].record->Pitch, 1);
        out << "\xc2\xb0</td></tr>\n";
    }
    out << "</table>\n";
}

// The runway from its landing end (left) to the far one, the touchdown where it was; lengths to
// scale, the width drawn wider than it is so the centreline offset shows.
void DrawRunwayDiagram(TextBuffer &out, const RunwayMatch &m) {
    const RunwayEnd &from = m.runway->ends[m.end], &to = m.runway->ends[1 - m.end];
    double length = GreatCircleMetres(from.latitude, from.longitude, to.latitude, to.longitude);
    double along = from.displacedMetres + m.pastThresholdMetres;
    double first = std::min(0.0, along) - 60, last = std::max(length, along) + 60;
    const int width = 420, left = 10, right = 410, mid = 50, half = 18;
    double sx = (right - left) / (last - first), sy = half / std::max(m.runway->widthMetres / 2, 1.0);
    auto x = [&](double a) { return left + (a - first) * sx; };
    out << "<svg class=\"runway-diagram\" viewBox=\"0 0 " << width << " 100\" role=\"img\">\n<rect class=\"runway\" x=\"";
    Num(out, x(0));
    out << "\" y=\"" << mid - half << "\" width=\"";
    Num(out, x(length) - x(0));
    out << "\" height=\"" << 2 * half << "\"/>\n<line class=\"centreline\" x1=\"";
    Num(out, x(0));
    out << "\" y1=\"" << mid << "\" x2=\"";
    Num(out, x(length));
    out << "\" y2=\"" << mid << "\"/>\n";
    for (double threshold : {from.displacedMetres, length - to.displacedMetres}) {
        out << "<line class=\"threshold\" x1=\"";
        Num(out, x(threshold));
        out << "\" y1=\"" << mid - half << "\" x2=\"";
        Num(out, x(threshold));
        out << "\" y2=\"" << mid + half << "\"/>\n";
    }
    out << "<text x=\"";
    Num(out, x(0) + 4);
    out << "\" y=\"" << mid + 4 << "\" class=\"rwy\" text-anchor=\"start\">";
    Html(out, from.number);
    out << "</text><text x=\"";
    Num(out, x(length) - 4);
    out << "\" y=\"" << mid + 4 << "\" class=\"rwy\" text-anchor=\"end\">";
    Html(out, to.number);
    out << "</text>\n<circle class=\"contact\" cx=\"";
    Num(out, x(along));
    out << "\" cy=\"";
    Num(out, mid + std::clamp(m.centrelineOffsetMetres * sy, -half - 10.0, half + 10.0));
    out << "\" r=\"5\"/>\n<text x=\"";
    Num(out, x(along));
    out << "\" y=\"92\" text-anchor=\"middle\">";
    Num(out, m.pastThresholdMetres, 0);
    out << " m past the threshold, ";
    Num(out, std::fabs(m.centrelineOffsetMetres), 1);
    out << " m " << (m.centrelineOffsetMetres < 0 ? "left" : "right") << "</text>\n</svg>\n";
}

void Figure(TextBuffer &out, const char *name, double v, int decimals, const char *unit, bool sign = false) {
    out << "<tr><th>" << name << "</th><td>";
    if (sign && v > 0 && std::fabs(v) >= 0.5 * std::pow(10.0, -decimals)) out << '+';
    Num(out, v, decimals);
    out << unit << "</td></tr>";
}

void DrawLandingCard(TextBuffer &out, const ReportInput &in, const Samples &s, const Touchdown &t, std::size_t number) {
    std::optional<RunwayMatch> m = MatchRunway(in.airports, t.latitude, t.longitude, t.trackDeg);
    out << "<article class=\"landing\"><h3>" << static_cast<std::uint64_t>(number) << ". ";
    out << (t.touchAndGo ? "Touch-and-go" : "Touchdown") << " at ";
    Clock(out, t.time);
    out << " UTC";
    if (m) {
        out << ", ";
        Html(out, m->airport->code);
        out << " runway ";
        Html(out, m->runway->ends[m->end].number);
    }
    out << "</h3>\n<div class=\"card\"><table class=\"figures\">";
    Figure(out, "vertical speed", t.verticalSpeedFpm, 0, " ft/min", true);
    Figure(out, "ground speed", t.groundSpeedKt, 0, " kt");
    Figure(out, "pitch", t.pitchDeg, 1, "\xc2\xb0", true);
    Figure(out, "roll", t.rollDeg, 1, "\xc2\xb0", true);
    Figure(out, "crab", t.crabDeg, 1, "\xc2\xb0", true);
    out << "<tr><th>bounces</th><td>" << t.bounces << "</td></tr>";
    if (m) {
        Figure(out, "past the threshold", m->pastThresholdMetres, 0, " m");
        Figure(out, "right of the centreline", m->centrelineOffsetMetres, 1, " m", true);
    }
    out << "</table>\n";
    if (m) DrawRunwayDiagram(out, *m);
    else out << "<p class=\"note\">No runway is known here: zrf reads X-Plane's apt.dat beside the recording, or the one --airports names.</p>\n";
    AppendLastFifty(out, in.flight, s, t);
    out << "</div></article>\n";
}

// --- the summary ----------------------------------------------------------------------------

void Duration(TextBuffer &out, double seconds) {
    auto whole = static_cast<std::int64_t>(std::llround(seconds));
    out << whole / 3600 << ':';
    out.padded(whole / 60 % 60, 2) << ':';
    out.padded(whole % 60, 2);
}

void TimeAndPlace(TextBuffer &out, const std::optional<double> &time, const std::optional<std::string> &airport,
                  const char *missing) {
    if (!time) {
        out << missing;
        return;
    }
    Clock(out, *time);
    out << " UTC";
    if (airport) {
        out << ", ";
        Html(out, *airport);
    }
}

void DrawSummary(TextBuffer &out, const ReportInput &in) {
    const Summary &s = in.summary;
    const std::vector<FoundFlight> &flights = s.flights;
    double air = 0, block = 0;
    bool blockKnown = !flights.empty();
    for (const FoundFlight &f : flights) {
        air += f.airTimeSeconds;
        if (f.offBlock && f.onBlock) block += *f.onBlock - *f.offBlock;
        else blockKnown = false;
    }
    out << "<section id=\"summary\"><table class=\"figures\">\n<tr><th>aircraft</th><td title=\"";
    Html(out, in.flight.aircraftPath);
    out << "\">";
    Html(out, in.flight.aircraftName);
    out << "</td></tr>\n<tr><th>date</th><td>";
    AppendIsoDate(out, static_cast<std::int64_t>(std::floor(s.first->time / kSecondsPerDay)));
    out << " (UTC)</td></tr>\n<tr><th>take-off</th><td>";
    if (flights.empty()) out << "none in the recording";
    else TimeAndPlace(out, flights.front().takeoff, flights.front().from, "before the recording began");
    out << "</td></tr>\n<tr><th>landing</th><td>";
    if (flights.empty()) out << "none in the recording";
    else TimeAndPlace(out, flights.back().landing, flights.back().to, "after the recording ended");
    out << "</td></tr>\n<tr><th>air time</th><td>";
    Duration(out, air);
    out << "</td></tr>\n<tr><th>block time</th><td>";
    if (blockKnown) Duration(out, block);
    else out << "not all in the recording";
    out << "</td></tr>\n<tr><th>distance</th><td>";
    Num(out, s.distanceMetres / 1852, 1);
    out << " NM (";
    Num(out, s.distanceMetres / 1000, 1);
    out << " km)</td></tr>\n<tr><th>highest altitude</th><td>";
    Num(out, s.highestFeet, 0);
    out << " ft</td></tr>\n<tr><th>fastest ground speed</th><td>";
    Num(out, s.fastestKnots, 0);
    out << " kt</td></tr>\n<tr><th>recording</th><td>";
    Html(out, TextOf(PathOf(in.file).filename()));
    out << ", " << static_cast<std::uint64_t>(s.usable) << " samples";
    if (s.records != s.usable) out << " of " << static_cast<std::uint64_t>(s.records) << " records";
    out << ", ";
    Duration(out, s.durationSeconds);
    out << "</td></tr>\n</table>\n";
    if (flights.size() > 1) {
        out << "<table class=\"flights\"><tr><th>flight</th><th>take-off</th><th>landing</th><th>air time</th>"
               "<th>distance</th><th>landings</th><th>go-arounds</th></tr>\n";
        for (std::size_t n = 0; n < flights.size(); ++n) {
            const FoundFlight &f = flights[n];
            out << "<tr><td>" << static_cast<std::uint64_t>(n + 1) << "</td><td>";
            TimeAndPlace(out, f.takeoff, f.from, "before the recording");
            out << "</td><td>";
            TimeAndPlace(out, f.landing, f.to, "after the recording");
            out << "</td><td>";
            Duration(out, f.airTimeSeconds);
            out << "</td><td>";
            Num(out, f.distanceNm, 1);
            out << " NM</td><td>" << static_cast<std::uint64_t>(f.landings.size()) << "</td><td>" << f.goArounds
                << "</td></tr>\n";
        }
        out << "</table>\n";
    }
    out << "</section>\n";
}

// The airports whose runways the flights used: where each lift-off and touchdown was.
std::vector<const Airport *> AirportsUsed(const ReportInput &in) {
    std::vector<const Airport *> used;
    auto take = [&](double lat, double lon, std::optional<double> track) {
        const Airport *a = nullptr;
        std::optional<RunwayMatch> m;
        if (track) m = MatchRunway(in.airports, lat, lon, *track);
        if (m) a = m->airport;
        else if (std::optional<NearbyAirport> n = NearestAirport(in.airports, lat, lon)) a = n->airport;
        if (a && std::find(used.begin(), used.end(), a) == used.end()) used.push_back(a);
    };
    for (const FoundFlight &f : in.summary.flights) {
        if (f.takeoff) take(f.takeoffLatitude, f.takeoffLongitude, std::nullopt);
        for (const Touchdown &t : f.landings) take(t.latitude, t.longitude, t.trackDeg);
    }
    return used;
}

// The cursor's positions: evenly over the time axis, each the sample at that time.
void AppendCursorData(TextBuffer &out, const ReportInput &in, const Samples &s, const MapFrame &f) {
    out << "{\"t0\":";
    out.exact(s.t0) << ",\"span\":";
    out.exact(s.span) << ",\"left\":" << kChartLeft << ",\"right\":" << kChartRight << ",\"width\":" << kChartWidth
                      << ",\"p\":[";
    int steps = static_cast<int>(std::min<std::size_t>(kCursorSteps, s.seconds.size()));
    for (int k = 0; k < steps; ++k) {
        double t = steps > 1 ? s.span * k / (steps - 1) : 0;
        std::size_t i = SampleAt(s, s.t0 + t);
        const ZPR_DataPoint &r = *in.flight.points[i].record;
        out << (k ? ",[" : "[");
        Num(out, f.x(r.Longitude));
        out << ',';
        Num(out, f.y(r.Latitude));
        out << ',';
        Num(out, s.feet[i], 0);
        out << ',';
        Num(out, s.knots[i], 0);
        out << ',';
        Num(out, s.fpm[i], 0);
        out << ']';
    }
    out << "]}";
}

const char kStyle[] = R"css(
body{font:15px/1.4 system-ui,"DejaVu Sans",Arial,sans-serif;color:#1d1d1f;background:#fff;margin:0 auto;max-width:1000px;padding:12px 20px 40px}
h1{font-size:22px;margin:8px 0 2px}h2{font-size:17px;margin:22px 0 6px;border-bottom:1px solid #ddd}h3{font-size:15px;margin:0 0 6px}
.sub{color:#555;margin:0 0 10px}table{border-collapse:collapse}th,td{padding:2px 10px 2px 0;text-align:left;vertical-align:top}
th{font-weight:600;color:#444}.flights,.events,.last50{font-size:13px;margin-top:8px}.flights td,.flights th,.events td,.last50 td,.last50 th{border-bottom:1px solid #eee}
svg{display:block;width:100%;height:auto;font:12px system-ui,"DejaVu Sans",Arial,sans-serif}
#map{background:#f4f1ea;border:1px solid #bbb;touch-action:none}figure{margin:6px 0}figcaption{font-size:13px;font-weight:600;color:#444}
.rwy{font-size:11px;fill:#333;text-anchor:middle}.apt{font-size:13px;font-weight:700;fill:#333}
.plot{fill:#fbfbf8;stroke:#999}.grid{stroke:#e2e2e2}.axis{stroke:#999}.chart text{fill:#444}.chart{touch-action:none;cursor:crosshair}
.cursor{stroke:#d00;stroke-width:1.2;visibility:hidden}#marker{fill:#d00;stroke:#fff;stroke-width:2}
.event line{stroke:#777}.event text{font-size:11px}.takeoff text,.touchdown text{fill:#0b5d1e;font-weight:600}.goaround text{fill:#b00}
.legend{font-size:12px;color:#444;margin:4px 0}.legend span{display:inline-block;width:18px;height:8px;margin:0 3px 0 8px}
#readout{font:13px ui-monospace,"DejaVu Sans Mono",monospace;min-height:1.4em;color:#333}
.landing{border:1px solid #ccc;border-radius:6px;padding:10px;margin:10px 0}.card{display:grid;grid-template-columns:minmax(200px,1fr) 2fr;gap:4px 16px}
.runway-diagram{max-width:420px}.last50{grid-column:1/-1}.runway-diagram .runway{fill:#777}.centreline{stroke:#fff;stroke-dasharray:8 6}.threshold{stroke:#fff;stroke-width:3}
.runway-diagram .rwy{fill:#fff;font-weight:700}.contact{fill:#d00;stroke:#fff;stroke-width:1.5}.note{color:#555;font-size:13px}
.mark{stroke:#222;stroke-width:1.5}
)css";

// Moves the cursor over the profiles and the marker on the map: hover or drag.
const char kScript[] = R"js(
(function () {
  var d = JSON.parse(document.getElementById('zrf-cursor').textContent);
  var lines = document.querySelectorAll('.cursor'), marker = document.getElementById('marker');
  var readout = document.getElementById('readout'), n = d.p.length;
  function two(v) { return (v < 10 ? '0' : '') + v; }
  function clock(s) { s = Math.floor(s % 86400); return two(Math.floor(s / 3600)) + ':' + two(Math.floor(s / 60) % 60) + ':' + two(s % 60); }
  function show(f) {
    f = Math.max(0, Math.min(1, f));
    var p = d.p[Math.round(f * (n - 1))], x = d.left + f * (d.right - d.left);
    for (var i = 0; i < lines.length; i++) {
      lines[i].setAttribute('x1', x); lines[i].setAttribute('x2', x); lines[i].style.visibility = 'visible';
    }
    marker.setAttribute('cx', p[0]); marker.setAttribute('cy', p[1]);
    readout.textContent = clock(d.t0 + f * d.span) + ' UTC   ' + p[2] + ' ft   ' + p[3] + ' kt   ' + (p[4] > 0 ? '+' : '') + p[4] + ' ft/min';
  }
  function at(e) {
    var r = e.currentTarget.getBoundingClientRect();
    show(((e.clientX - r.left) / r.width * d.width - d.left) / (d.right - d.left));
  }
  var charts = document.querySelectorAll('.chart');
  for (var i = 0; i < charts.length; i++) {
    charts[i].addEventListener('pointermove', at);
    charts[i].addEventListener('pointerdown', function (e) { e.currentTarget.setPointerCapture(e.pointerId); at(e); });
  }
})();
)js";

}  // namespace

std::string ReportDataOf(std::string_view info) {
    while (!info.empty() && (info.back() == '\n' || info.back() == '\r')) info.remove_suffix(1);
    if (info.size() < 2 || info.front() != '{' || info.back() != '}') return {};
    // The members at the top level, as [begin, end) of "key":value.
    std::vector<std::pair<std::size_t, std::size_t>> members;
    int depth = 0;
    bool inString = false;
    std::size_t begin = 1;
    for (std::size_t i = 1; i + 1 < info.size(); ++i) {
        char c = info[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') --depth;
        else if (c == ',' && depth == 0) members.push_back({begin, i}), begin = i + 1;
    }
    members.push_back({begin, info.size() - 1});
    std::string summary = "{", flights;
    const std::string_view key = "\"flights\":";
    for (auto [b, e] : members) {
        std::string_view member = info.substr(b, e - b);
        if (member.substr(0, key.size()) == key) {
            flights = std::string(member.substr(key.size()));
            continue;
        }
        summary += (summary.size() > 1 ? "," : "");
        summary += member;
    }
    if (flights.empty()) return {};
    return "{\"summary\":" + summary + "},\"flights\":" + flights + "}";
}

void WriteReport(const ReportInput &in, TextBuffer &out) {
    const Flight &flight = in.flight;
    AppendPageHead(out, "zrf report", true);
    Html(out, flight.aircraftName);
    out << " \xe2\x80\x94 ";
    Html(out, ToUtf8(flight.name));
    out << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>";
    Html(out, flight.aircraftName);
    if (!flight.points.empty()) {
        out << " \xe2\x80\x94 ";
        AppendIsoDate(out, static_cast<std::int64_t>(std::floor(flight.points.front().time / kSecondsPerDay)));
        out << ", ";
        Clock(out, flight.points.front().time);
        out << " to ";
        Clock(out, flight.points.back().time);
        out << " UTC";
    }
    out << "</h1>\n<p class=\"sub\">";
    Html(out, TextOf(PathOf(in.file).filename()));
    out << "</p>\n";

    TextBuffer info;
    AppendInfoJson(info, in.file, in.recording, flight, in.summary);   // the very object `zrf info --json` prints
    if (flight.points.empty()) {
        out << "<p>This recording holds no usable sample: there is nothing to draw.</p>\n";
    } else {
        Samples s = Measure(flight);
        std::vector<const Airport *> airports = AirportsUsed(in);
        MapFrame frame = FitMap(flight, airports);
        Bands bands = BandsOf(in.summary);
        std::vector<ReportEvent> events = EventsOf(flight, in.summary);

        DrawSummary(out, in);
        out << "<h2>Track</h2>\n<svg id=\"map\" viewBox=\"0 0 " << kMapWidth << ' ' << kMapHeight << "\" role=\"img\">\n";
        DrawRunways(out, airports, frame);
        DrawTrack(out, flight, s, frame, bands);
        out << "<g class=\"marks\">";
        for (const FoundFlight &f : in.summary.flights) {
            if (f.takeoff) {
                out << "<circle class=\"mark takeoff\" r=\"4\" fill=\"#fff\" cx=\"";
                Num(out, frame.x(f.takeoffLongitude));
                out << "\" cy=\"";
                Num(out, frame.y(f.takeoffLatitude));
                out << "\"><title>lift-off</title></circle>";
            }
            for (const Touchdown &t : f.landings) {
                out << "<circle class=\"mark touchdown-mark\" r=\"4\" fill=\"#222\" cx=\"";
                Num(out, frame.x(t.longitude));
                out << "\" cy=\"";
                Num(out, frame.y(t.latitude));
                out << "\"><title>" << (t.touchAndGo ? "touch-and-go" : "touchdown") << "</title></circle>";
            }
        }
        out << "</g>\n";
        DrawScaleAndNorth(out, frame);
        const ZPR_DataPoint &r0 = *flight.points.front().record;
        out << "<circle id=\"marker\" r=\"6\" cx=\"";
        Num(out, frame.x(r0.Longitude));
        out << "\" cy=\"";
        Num(out, frame.y(r0.Latitude));
        out << "\"/>\n</svg>\n<p class=\"legend\">altitude, ft:";
        for (int b = 0; b < kBands; ++b) {
            out << "<span style=\"background:" << kBandColours[b] << "\"></span>";
            Num(out, bands.low + b * bands.width, 0);
        }
        out << "; \xe2\x97\x8b lift-off, \xe2\x97\x8f touchdown; north is up";
        if (flight.segments > 1) out << "; gaps are teleports";
        out << "</p>\n";

        out << "<h2>Profiles</h2>\n<div id=\"readout\">Point at a profile or drag along it.</div>\n";
        auto [altLow, altHigh] = RangeOf(s.feet, false);
        auto [gsLow, gsHigh] = RangeOf(s.knots, false);
        auto [vsLow, vsHigh] = RangeOf(s.fpm, true);
        DrawChart(out, s, {"altitude", "Altitude", "ft", "#b35900", s.feet, altLow, altHigh});
        DrawChart(out, s, {"ground-speed", "Ground speed", "kt", "#1f5fbf", s.knots, std::min(0.0, gsLow), gsHigh});
        DrawChart(out, s, {"vertical-speed", "Vertical speed", "ft/min", "#2a7d2a", s.fpm, vsLow, vsHigh});
        DrawTimeline(out, s, events);
        out << "<table class=\"events\"><tr><th>UTC</th><th>event</th></tr>\n";
        for (const ReportEvent &e : events) {
            out << "<tr><td>";
            Clock(out, e.time);
            out << "</td><td>";
            Html(out, e.what);
            out << "</td></tr>\n";
        }
        out << "</table>\n<h2>Landings</h2>\n";
        std::size_t number = 0;
        for (const FoundFlight &f : in.summary.flights)
            for (const Touchdown &t : f.landings) DrawLandingCard(out, in, s, t, ++number);
        if (!number) out << "<p class=\"note\">No touchdown in this recording.</p>\n";
        out << "<script type=\"application/json\" id=\"zrf-cursor\">";
        AppendCursorData(out, in, s, frame);
        out << "</script>\n";
    }
    out << "<script type=\"application/json\" id=\"zrf-report\">";
    AppendScriptJson(out, ReportDataOf(info.view()));
    out << "</script>\n";
    if (!flight.points.empty()) out << "<script>" << kScript << "</script>\n";
    out << "</body>\n</html>\n";
}

}  // namespace zrf
