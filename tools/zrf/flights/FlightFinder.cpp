#include "flights/FlightFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>

#include "Geo.h"
#include "Motion.h"

namespace zrf {

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
constexpr double kMetresPerDegree = kEarthRadiusMetres * 3.14159265358979323846 / 180.0;
constexpr double kSpeedWindowSeconds = 0.5;      // each side of a point
constexpr double kContactWindowSeconds = 1.0;    // the touchdown rate's second
constexpr double kDescentFitSeconds = 2.0;       // the parabola's samples before the contact
constexpr double kApproachSeconds = 5.0;         // heights given under the climb-out and the approach
constexpr std::size_t kLeastFitPoints = 5;
constexpr std::size_t kMostFitPoints = 600;      // ten seconds at 60 samples a second
constexpr double kLeastSpreadMetres = 5.0;       // below it a fit has no slope, only a level
constexpr double kReferenceSpacingMetres = 10.0;
constexpr std::size_t kReadAhead = 64;           // records

double Wrap180(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0) degrees -= 360.0;
    if (degrees < -180.0) degrees += 360.0;
    return degrees;
}

// Altitude against distance along the track, over a sliding stretch of ground.
class GroundLine {
public:
    GroundLine(double s0, double a0) : s0_(s0), a0_(a0) {}
    void push(double s, double alt) {
        points_.push_back({s - s0_, alt - a0_});
        add(points_.back(), 1);
        while (points_.size() > kMostFitPoints ||
               (points_.size() > kLeastFitPoints && std::fabs(points_.back().u - points_.front().u) > kFitMetres)) {
            add(points_.front(), -1);
            points_.pop_front();
        }
    }
    bool empty() const { return points_.empty(); }
    double at(double s) const {
        double n = static_cast<double>(points_.size());
        double mu = su_ / n, ma = sa_ / n;
        double spread = suu_ / n - mu * mu;
        double slope = 0;
        if (spread > kLeastSpreadMetres * kLeastSpreadMetres) {
            slope = (sua_ / n - mu * ma) / spread;
            double most = kMostSlope * kFeetPerMetre;   // feet per metre
            slope = std::clamp(slope, -most, most);
        }
        return a0_ + ma + slope * (s - s0_ - mu);
    }

private:
    struct Sample {
        double u, a;
    };
    void add(const Sample &p, int sign) {
        su_ += sign * p.u, sa_ += sign * p.a, suu_ += sign * p.u * p.u, sua_ += sign * p.u * p.a;
    }
    double s0_, a0_;
    std::deque<Sample> points_;
    double su_ = 0, sa_ = 0, suu_ = 0, sua_ = 0;
};

// Ground points known so far, by cells of kNearGroundMetres, for the nearest one to a point.
// A runway rolled on in every flight gathers thousands of points in its cells, so each cell
// keeps them in parts of about kPartMetres with the box around each: a part that cannot hold
// a point nearer than the best so far is passed over. The nearest is the same point a scan of
// every point in the cells would give, a tie going to the later cell and the later point.
class GroundMap {
public:
    void add(double lat, double lon, double groundFeet) {
        refs_.push_back({lat, lon, groundFeet});
        std::int64_t b = band(lat);
        Cell &cell = cells_[key(b, column(b, lon))];
        std::int64_t pb = static_cast<std::int64_t>(std::floor(lat * kMetresPerDegree / kPartMetres));
        std::int64_t pc = static_cast<std::int64_t>(std::floor(lon * WidthOf(b) / kPartMetres));
        auto part = std::find_if(cell.begin(), cell.end(), [&](const Part &p) { return p.band == pb && p.column == pc; });
        if (part == cell.end()) part = cell.insert(cell.end(), Part{b, column(b, lon), pb, pc, lat, lat, lon, lon, {}});
        part->south = std::min(part->south, lat), part->north = std::max(part->north, lat);
        part->west = std::min(part->west, lon), part->east = std::max(part->east, lon);
        part->refs.push_back(refs_.size() - 1);
        hint_ = nullptr;   // the parts may have moved
        around_.rings = 0;
        highest_ = std::max(highest_, groundFeet);
        lowest_ = std::min(lowest_, groundFeet);
    }
    bool empty() const { return refs_.empty(); }
    double highest() const { return highest_; }
    double lowest() const { return lowest_; }
    // The ground's altitude nearest to lat/lon within `radius` metres, and how far it is.
    // Consecutive points mostly ask about the same cells: the last neighbourhood's cells and
    // the bands' widths are kept.
    bool nearest(double lat, double lon, double radius, double &groundFeet, double &metres) const {
        if (refs_.empty()) return false;
        std::int64_t rings = static_cast<std::int64_t>(std::ceil(radius / kNearGroundMetres));
        std::int64_t b0 = band(lat);
        const std::vector<const Cell *> &cells = CellsAround(b0, lon, rings);
        if (cells.empty()) return false;
        double cosLat = std::cos(lat * kRadiansPerDegree);
        Best best{radius * radius};
        // The part that held the last point's nearest first: mostly it holds this one's too,
        // and every part farther than it is passed over.
        if (hint_ && std::abs(hint_->cellBand - b0) <= rings &&
            std::abs(hint_->cellColumn - column(hint_->cellBand, lon)) <= rings)
            Search(*hint_, lat, lon, cosLat, best);
        for (const Cell *cell : cells)
            for (const Part &part : *cell)
                if (&part != hint_ && !(Closest(part, lat, lon, cosLat) > best.d2)) Search(part, lat, lon, cosLat, best);
        if (best.part) hint_ = best.part, groundFeet = refs_[best.ref].ground;
        metres = std::sqrt(best.d2);
        return best.part != nullptr;
    }

private:
    static constexpr double kPartMetres = 50.0;
    struct Ref {
        double lat, lon, ground;
    };
    struct Part {
        std::int64_t cellBand, cellColumn;   // the cell it is in
        std::int64_t band, column;
        double south, north, west, east;   // the box around its points
        std::vector<std::size_t> refs;     // in the order they were added
    };
    using Cell = std::vector<Part>;
    // The nearest so far; of two as near, the later in the order of a scan of the cells by
    // band and column, each cell's points in the order they were added.
    struct Best {
        double d2;
        const Part *part = nullptr;
        std::size_t ref = 0;
    };
    void Search(const Part &part, double lat, double lon, double cosLat, Best &best) const {
        for (std::size_t i : part.refs) {
            const Ref &r = refs_[i];
            double north = (r.lat - lat) * kMetresPerDegree;
            double east = LongitudeStep(lon, r.lon) * kMetresPerDegree * cosLat;
            double d2 = north * north + east * east;
            if (d2 < best.d2 || (d2 == best.d2 && (!best.part || Later(part, i, *best.part, best.ref))))
                best.d2 = d2, best.part = &part, best.ref = i;
        }
    }
    static bool Later(const Part &a, std::size_t ia, const Part &b, std::size_t ib) {
        if (a.cellBand != b.cellBand) return a.cellBand > b.cellBand;
        if (a.cellColumn != b.cellColumn) return a.cellColumn > b.cellColumn;
        return ia > ib;
    }
    // At most the squared distance nearest() measures to any point in the part: the same
    // arithmetic on the box's nearest edges, which are no farther than any point inside. Across
    // the 180th meridian the box says nothing of east and west.
    static double Closest(const Part &part, double lat, double lon, double cosLat) {
        double dLat = lat < part.south ? part.south - lat : lat > part.north ? lat - part.north : 0.0;
        double dLon = lon < part.west ? part.west - lon : lon > part.east ? lon - part.east : 0.0;
        if (std::fabs(part.west - lon) > 180.0 || std::fabs(part.east - lon) > 180.0) dLon = 0.0;
        double north = dLat * kMetresPerDegree, east = dLon * kMetresPerDegree * cosLat;
        return (north * north + east * east) * (1.0 - 1e-12);
    }
    // The cells within `rings` of the band and column lon falls in on each band: those a scan
    // by band and column visits.
    const std::vector<const Cell *> &CellsAround(std::int64_t b0, double lon, std::int64_t rings) const {
        bool same = around_.rings == rings && around_.band == b0;
        std::vector<std::int64_t> &middles = around_.middles;
        if (!same) middles.assign(static_cast<std::size_t>(2 * rings + 1), 0);
        for (std::int64_t b = b0 - rings; b <= b0 + rings; ++b) {
            std::int64_t middle = column(b, lon);
            std::int64_t &kept = middles[static_cast<std::size_t>(b - b0 + rings)];
            same = same && kept == middle;
            kept = middle;
        }
        if (same) return around_.cells;
        around_.rings = rings, around_.band = b0, around_.cells.clear();
        for (std::int64_t b = b0 - rings; b <= b0 + rings; ++b) {
            std::int64_t middle = middles[static_cast<std::size_t>(b - b0 + rings)];
            for (std::int64_t c = middle - rings; c <= middle + rings; ++c) {
                auto cell = cells_.find(key(b, c));
                if (cell != cells_.end()) around_.cells.push_back(&cell->second);
            }
        }
        return around_.cells;
    }
    static std::int64_t band(double lat) { return static_cast<std::int64_t>(std::floor(lat * kMetresPerDegree / kNearGroundMetres)); }
    // Columns are as wide in metres on every band: each band takes the cosine of its own middle.
    std::int64_t column(std::int64_t band, double lon) const {
        return static_cast<std::int64_t>(std::floor(lon * WidthOf(band) / kNearGroundMetres));
    }
    // A search looks at a band and its neighbours: the widths of the last four bands are kept.
    double WidthOf(std::int64_t band) const {
        Width &w = widths_[static_cast<std::uint64_t>(band) % 4];
        if (band != w.band) {
            double middle = (static_cast<double>(band) + 0.5) * kNearGroundMetres / kMetresPerDegree;
            w.metresPerDegree = kMetresPerDegree * std::max(std::cos(middle * kRadiansPerDegree), 1e-6);
            w.band = band;
        }
        return w.metresPerDegree;
    }
    static std::uint64_t key(std::int64_t band, std::int64_t column) {
        return (static_cast<std::uint64_t>(band) << 32) ^ static_cast<std::uint64_t>(column & 0xffffffff);
    }
    std::vector<Ref> refs_;
    std::unordered_map<std::uint64_t, Cell> cells_;
    double highest_ = -std::numeric_limits<double>::infinity();
    double lowest_ = std::numeric_limits<double>::infinity();
    struct Around {
        std::int64_t rings = 0, band = 0;   // no neighbourhood kept while rings is 0
        std::vector<std::int64_t> middles;
        std::vector<const Cell *> cells;
    };
    mutable Around around_;
    struct Width {
        std::int64_t band = INT64_MIN;
        double metresPerDegree = 0;
    };
    mutable Width widths_[4];
    mutable const Part *hint_ = nullptr;
};

// One stretch between teleports, with what the finder derives per point. The distance along
// the track, the heights and the ground are kept in blocks of kBlockPoints made when the
// finder first writes to one or asks one's distances (near the ground): a long flight is mostly
// far from any, and memory the process has not used before costs more than the finding.
constexpr std::size_t kBlockPoints = 1024;
struct Block {
    double along[kBlockPoints];    // metres along the track from the stretch's start
    double height[kBlockPoints];   // feet above the ground; kUnknown where no ground is known
    char ground[kBlockPoints];
};

struct Stretch {
    const Point *p;
    std::size_t n;
    // Over the second around the point: the ground speed under kTaxiKnots, under kStopKnots,
    // and the altitude changing slower than kLevelFpm (all the finder asks of that second).
    enum Pace : char { kTaxiing = 1, kStopped = 2, kLevel = 4 };
    std::vector<char> pace;
    std::vector<double, LargePageAllocator<double>> feet;   // the altitudes, read from the records once
    bool ordered = true;              // no sample earlier than the one before it
    std::vector<double> blockAlong;   // metres along the track at each block's first point
    mutable std::vector<std::unique_ptr<Block>> blocks;
    // Once the ground is found: the heights over the map's nearest ground of the points under
    // `ceiling` that FindGround left to be found when asked (they cannot be ground).
    const GroundMap *map = nullptr;
    double ceiling = 0;

    double t(std::size_t i) const { return p[i].time; }
    bool taxiing(std::size_t i) const { return pace[i] & kTaxiing; }
    bool stopped(std::size_t i) const { return pace[i] & kStopped; }
    bool slowAndLevel(std::size_t i) const { return (pace[i] & (kTaxiing | kLevel)) == (kTaxiing | kLevel); }
    double alt(std::size_t i) const { return feet[i]; }
    double lat(std::size_t i) const { return p[i].record->Latitude; }
    double lon(std::size_t i) const { return p[i].record->Longitude; }

    double along(std::size_t i) const { return block(i).along[i % kBlockPoints]; }
    double height(std::size_t i) const {
        const Block *b = blocks[i / kBlockPoints].get();
        double h = b ? b->height[i % kBlockPoints] : kUnknown;
        if (std::isnan(h) && map && !onGround(i) && !(alt(i) > ceiling)) h = HeightOverMap(i);
        return h;
    }
    double HeightOverMap(std::size_t i) const;
    bool onGround(std::size_t i) const {
        const Block *b = blocks[i / kBlockPoints].get();
        return b && b->ground[i % kBlockPoints];
    }
    void setHeight(std::size_t i, double h) { block(i).height[i % kBlockPoints] = h; }
    void setGround(std::size_t i, bool ground) { block(i).ground[i % kBlockPoints] = ground; }

    // Its distances summed from the block's first as MeasureSpeeds summed them, so each is the
    // same number.
    Block &block(std::size_t i) const {
        std::unique_ptr<Block> &b = blocks[i / kBlockPoints];
        if (!b) {
            b = std::make_unique<Block>();
            std::size_t first = i / kBlockPoints * kBlockPoints, count = std::min(kBlockPoints, n - first);
            b->along[0] = blockAlong[i / kBlockPoints];
            for (std::size_t k = 1; k < count; ++k) b->along[k] = b->along[k - 1] + p[first + k].stepMetres;
            std::fill(std::begin(b->height), std::end(b->height), kUnknown);
        }
        return *b;
    }
};

// The stretch that begins at st.p and ends before the next teleport, at most `most` points:
// its altitudes, then each point's second. Both ends of that second only move on, so the
// distances along the track at them are summed on as they move, the same sums as anywhere.
void MeasureSpeeds(Stretch &st, std::size_t most) {
    st.feet.clear(), st.pace.clear(), st.blockAlong.clear(), st.blocks.clear();
    st.map = nullptr;
    st.ordered = true;
    // The points and their count in locals: a store into the vectors below could, for all the
    // compiler knows, change any of st's fields, and each would be read again every point.
    const Point *p = st.p;
    double along = 0;
    for (std::size_t k = 0; k < most && (k == 0 || !p[k].startsSegment); ++k) {
        if (k) along += p[k].stepMetres;
        if (k % kBlockPoints == 0) st.blockAlong.push_back(along);
        // The records lie 144 bytes apart, out of any cache: each asked for well before it is read.
        if (k + kReadAhead < most) __builtin_prefetch(&p[k + kReadAhead].record->Altitude);
        st.feet.push_back(p[k].record->Altitude);
        if (k && p[k].time < p[k - 1].time) st.ordered = false;
    }
    const std::size_t n = st.n = st.feet.size();
    const double *feet = st.feet.data();
    st.blocks.resize((n + kBlockPoints - 1) / kBlockPoints);
    st.pace.resize(n);
    char *pace = st.pace.data();
    std::size_t lo = 0, hi = 0, a = 0, b = 0;
    double alongA = 0, alongB = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (lo < i && p[lo].time < p[i].time - kSpeedWindowSeconds) ++lo;
        if (hi < i) hi = i;
        while (hi + 1 < n && p[hi + 1].time <= p[i].time + kSpeedWindowSeconds) ++hi;
        std::size_t first = std::min(lo, i > 0 ? i - 1 : 0), last = std::max(hi, std::min(i + 1, n - 1));
        for (; a < first; ++a) alongA += p[a + 1].stepMetres;
        for (; b < last; ++b) alongB += p[b + 1].stepMetres;
        double seconds = p[b].time - p[a].time;
        double knots = seconds > 0 ? (alongB - alongA) / seconds * kKnotsPerMetrePerSecond : 0.0;
        bool level = !(seconds > 0) || std::fabs(feet[b] - feet[a]) / seconds * 60.0 < kLevelFpm;
        pace[i] = static_cast<char>((knots < kTaxiKnots ? Stretch::kTaxiing : 0) | (knots < kStopKnots ? Stretch::kStopped : 0) |
                                    (level ? Stretch::kLevel : 0));
    }
}

// Follows the ground from a slow stretch's end in one direction while the altitude stays on
// the line behind it, then gives the line's heights to the next kApproachSeconds.
void FollowGround(Stretch &st, std::size_t from, std::size_t to, int direction) {
    // Only the stretch's last kFitMetres, and at most its last kMostFitPoints, start the line.
    std::size_t near = direction > 0 ? to : from, other = direction > 0 ? from : to, far = near, count = 1;
    while (far != other && count < kMostFitPoints) {
        std::size_t inner = direction > 0 ? far - 1 : far + 1;
        if (std::fabs(st.along(inner) - st.along(near)) > kFitMetres) break;
        far = inner, ++count;
    }
    GroundLine line(st.along(near), st.alt(near));
    for (std::size_t i = far;; i += direction) {
        line.push(st.along(i), st.alt(i));
        if (i == near) break;
    }
    std::size_t i = near;
    for (;;) {
        if (direction < 0 ? i == 0 : i + 1 >= st.n) return;
        i += direction;
        if (st.onGround(i)) return;   // met ground followed from elsewhere
        double r = st.alt(i) - line.at(st.along(i));
        if (!(r <= kGroundFeet)) break;
        st.setGround(i, true);
        st.setHeight(i, r);
        if (std::fabs(r) <= kContactFeet) line.push(st.along(i), st.alt(i));
    }
    double leftAt = st.t(i);
    for (;; i += direction) {
        if (st.onGround(i) || std::fabs(st.t(i) - leftAt) > kApproachSeconds) return;
        if (std::isnan(st.height(i))) {
            double h = st.alt(i) - line.at(st.along(i));
            st.setHeight(i, h);
            st.setGround(i, h <= kGroundFeet);   // a bounce's earlier contact
        }
        if (direction < 0 ? i == 0 : i + 1 >= st.n) return;
    }
}

void FindGround(Stretch &st, GroundMap &map) {
    // Slow stretches, then the ground followed out of each.
    std::vector<std::pair<std::size_t, std::size_t>> slow;
    for (std::size_t i = 0; i < st.n;) {
        if (!st.slowAndLevel(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < st.n && st.slowAndLevel(j + 1)) ++j;
        for (std::size_t k = i; k <= j; ++k) st.setGround(k, true), st.setHeight(k, 0.0);
        slow.push_back({i, j});
        i = j + 1;
    }
    for (const auto &run : slow) {
        FollowGround(st, run.first, run.second, -1);
        FollowGround(st, run.first, run.second, +1);
    }
    // The ground known so far, a point every few metres.
    double lastAt = -1e300;
    for (std::size_t i = 0; i < st.n; ++i) {
        if (!st.onGround(i)) {
            lastAt = -1e300;
            continue;
        }
        if (st.along(i) - lastAt < kReferenceSpacingMetres) continue;
        map.add(st.lat(i), st.lon(i), st.alt(i) - st.height(i));
        lastAt = st.along(i);
    }
    if (map.empty()) return;
    // The rest: heights over the nearest known ground, for touch-and-goes and approaches. Of a
    // point too high over (or low under) all of it to be ground, only a few near a touchdown
    // are ever asked: theirs are found then (Stretch::height), the same number as here.
    double ceiling = map.highest() + kGoAroundFeet + kGoAroundSwingFeet;
    double neverGround = kGroundFeet + kSlopeAllowance * kNearGroundMetres * kFeetPerMetre + 1.0;   // 1 ft to spare
    for (std::size_t i = 0; i < st.n; ++i) {
        if (st.onGround(i) || !std::isnan(st.height(i)) || st.alt(i) > ceiling) continue;
        if (st.alt(i) - map.highest() > neverGround || map.lowest() - st.alt(i) > neverGround) continue;
        double groundFeet, metres;
        if (!map.nearest(st.lat(i), st.lon(i), kNearGroundMetres, groundFeet, metres)) continue;
        double h = st.alt(i) - groundFeet;
        st.setHeight(i, h);
        if (std::fabs(h) <= kGroundFeet + kSlopeAllowance * metres * kFeetPerMetre) st.setGround(i, true);
    }
    st.map = &map, st.ceiling = ceiling;
}

double Stretch::HeightOverMap(std::size_t i) const {
    double groundFeet, metres;
    if (!map->nearest(lat(i), lon(i), kNearGroundMetres, groundFeet, metres)) return kUnknown;
    block(i).height[i % kBlockPoints] = alt(i) - groundFeet;
    return alt(i) - groundFeet;
}

struct Run {
    std::size_t first, last;
};

// Ground contacts: runs of ground joined across gaps shorter than kBounceGapSeconds.
std::vector<Run> GroundRuns(const Stretch &st) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < st.n;) {
        if (!st.onGround(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < st.n && st.onGround(j + 1)) ++j;
        if (!runs.empty() && st.t(i) - st.t(runs.back().last + 1) <= kBounceGapSeconds) runs.back().last = j;
        else runs.push_back({i, j});
        i = j + 1;
    }
    return runs;
}

bool IsBounce(const Stretch &st, const Run &before, const Run &after) {
    if (st.t(after.first) - st.t(before.last + 1) > kBounceSeconds) return false;
    for (std::size_t i = before.last + 1; i < after.first; ++i)
        if (!(st.height(i) <= kBounceFeet)) return false;
    return true;
}

// Position and attitude between samples a and a + 1.
struct Between {
    double lat, lon;
};
Between PositionAt(const Stretch &st, double time) {
    // The sample before the first one later than `time`.
    std::size_t a = 0;
    if (st.ordered) {
        const Point *later = std::upper_bound(st.p, st.p + st.n, time, [](double t, const Point &p) { return t < p.time; });
        a = later == st.p ? 0 : static_cast<std::size_t>(later - st.p) - 1;
    } else {
        while (a + 1 < st.n && st.t(a + 1) <= time) ++a;
    }
    if (a + 1 >= st.n) return {st.lat(a), st.lon(a)};
    double span = st.t(a + 1) - st.t(a), f = span > 0 ? std::clamp((time - st.t(a)) / span, 0.0, 1.0) : 0.0;
    return {st.lat(a) + f * (st.lat(a + 1) - st.lat(a)), st.lon(a) + f * LongitudeStep(st.lon(a), st.lon(a + 1))};
}

// The heights of samples up to `last` within the second before `end`, as a least-squares
// parabola in seconds from that sample: a flare bends the descent, and a line through its last
// second would put the contact too early. False with fewer than four samples.
struct Parabola {
    double origin = 0, c0 = 0, c1 = 0, c2 = 0;
    double at(double time) const {
        double x = time - origin;
        return c0 + x * (c1 + x * c2);
    }
};
bool FitBefore(const Stretch &st, std::size_t last, double end, Parabola &q) {
    double m[3][4] = {};
    int n = 0;
    q.origin = st.t(last);
    for (std::size_t i = last + 1; i-- > 0;) {
        if (st.t(i) < end - kDescentFitSeconds || std::isnan(st.height(i))) break;
        double x = st.t(i) - q.origin, powers[3] = {1, x, x * x};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) m[r][c] += powers[r] * powers[c];
            m[r][3] += powers[r] * st.height(i);
        }
        ++n;
    }
    if (n < 4) return false;
    for (int col = 0; col < 3; ++col) {   // Gauss-Jordan; the matrix is positive definite
        if (!(std::fabs(m[col][col]) > 1e-12)) return false;
        for (int r = 0; r < 3; ++r) {
            if (r == col) continue;
            double k = m[r][col] / m[col][col];
            for (int c = col; c < 4; ++c) m[r][c] -= k * m[col][c];
        }
    }
    q.c0 = m[0][3] / m[0][0], q.c1 = m[1][3] / m[1][1], q.c2 = m[2][3] / m[2][2];
    return std::isfinite(q.c0) && std::isfinite(q.c1) && std::isfinite(q.c2);
}

// Where the parabola first meets the ground after `from`, and no later than `latest`.
double MeetsGround(const Parabola &q, double from, double latest) {
    constexpr double kStep = 0.002;
    double before = from;
    if (q.at(from) <= 0) return from;
    for (double t = from + kStep; t < latest; before = t, t += kStep)
        if (q.at(t) <= 0) {
            for (int i = 0; i < 20; ++i) {
                double mid = (before + t) / 2;
                (q.at(mid) > 0 ? before : t) = mid;
            }
            return (before + t) / 2;
        }
    return latest;
}

Touchdown MeasureTouchdown(const Stretch &st, const Run &run) {
    // The first sample at the ground; in a bounce at a low rate of samples the aircraft may
    // be off again before one is, so else the lowest of the run.
    std::size_t f = run.first, lowest = run.first;
    while (f < run.last && !(st.height(f) <= kContactFeet)) {
        if (st.height(f) < st.height(lowest)) lowest = f;
        ++f;
    }
    if (!(st.height(f) <= kContactFeet) && st.height(lowest) < st.height(f)) f = lowest;
    double contact = st.t(f), rate = 0;
    bool fitted = false;
    if (f > 0 && !std::isnan(st.height(f - 1))) {
        std::size_t a = f - 1, z = f;
        while (z < run.last && st.height(z) > 0 && st.t(z) < st.t(a) + kContactWindowSeconds) ++z;
        double end = st.t(a), latest = st.t(z);
        Parabola q;
        for (int pass = 0; pass < 2; ++pass) {
            if (!FitBefore(st, a, end, q)) break;
            fitted = true;
            contact = MeetsGround(q, st.t(a), latest);
            rate = (q.at(contact) - q.at(contact - kContactWindowSeconds)) / kContactWindowSeconds;
            end = contact;
        }
    }
    if (!fitted && f > 0 && st.t(f) > st.t(f - 1)) rate = (st.alt(f) - st.alt(f - 1)) / (st.t(f) - st.t(f - 1));

    Touchdown td;
    td.time = contact;
    td.verticalSpeedFpm = rate * 60.0;
    Between at = PositionAt(st, contact), before = PositionAt(st, contact - kContactWindowSeconds);
    td.latitude = at.lat, td.longitude = at.lon;
    ZPR_DataPoint p0{}, p1{};
    p0.Latitude = before.lat, p0.Longitude = before.lon, p1.Latitude = at.lat, p1.Longitude = at.lon;
    StepMeter meter;
    Step step = meter.step(p0, p1);
    double seconds = std::min(kContactWindowSeconds, contact - st.t(0));
    td.groundSpeedKt = seconds > 0 ? step.metres / seconds * kKnotsPerMetrePerSecond : 0.0;
    td.trackDeg = step.trackDegrees;
    std::size_t a = f > 0 ? f - 1 : f;
    const ZPR_DataPoint &ra = *st.p[a].record, &rf = *st.p[f].record;
    double span = st.t(f) - st.t(a), w = span > 0 ? (contact - st.t(a)) / span : 0.0;
    td.pitchDeg = ra.Pitch + w * (rf.Pitch - ra.Pitch);
    td.rollDeg = ra.Roll + w * (rf.Roll - ra.Roll);
    double heading = ra.Heading + w * Wrap180(rf.Heading - ra.Heading);
    td.headingDeg = std::fmod(heading + 360.0, 360.0);
    td.crabDeg = step.metres > 0 ? Wrap180(td.headingDeg - td.trackDeg) : 0.0;
    return td;
}

// The last stretch of standing still in [first, last]; false when it never stood still.
bool LastRest(const Stretch &st, std::size_t first, std::size_t last, std::size_t &restFirst, std::size_t &restLast) {
    for (std::size_t i = last + 1; i-- > first;) {
        if (!st.stopped(i)) continue;
        restLast = i;
        while (i > first && st.stopped(i - 1)) --i;
        restFirst = i;
        return true;
    }
    return false;
}

// Between two flights on one stretch of ground: the longest standing still in [first, last]
// (a parking, not a hold short), where one flight's block ends and the next one's begins. A
// time without samples after standing still (the recording stopped, the next part began
// later) is standing still, up to the first sample after it.
bool LongestRest(const Stretch &st, std::size_t first, std::size_t last, std::size_t &restFirst, std::size_t &restLast) {
    constexpr double kNoSamplesSeconds = 5.0;
    bool found = false;
    double longest = -1;
    for (std::size_t i = first; i <= last; ++i) {
        if (!st.stopped(i)) continue;
        std::size_t from = i;
        while (i < last) {
            bool gap = st.t(i + 1) - st.t(i) > kNoSamplesSeconds;
            if (!st.stopped(i + 1) && !gap) break;
            ++i;
            if (gap && !st.stopped(i)) break;
        }
        if (st.t(i) - st.t(from) > longest) longest = st.t(i) - st.t(from), restFirst = from, restLast = i, found = true;
    }
    return found;
}

// Descents to a low point near known ground and climbs away from it, in one air stretch; the
// time of each lowest point goes into `times`.
int CountGoArounds(const Stretch &st, std::size_t first, std::size_t last, const GroundMap &map,
                   std::vector<double> &times) {
    if (map.empty() || first > last) return 0;
    int count = 0;
    bool descending = false;
    std::size_t extreme = first;
    for (std::size_t i = first; i <= last; ++i) {
        if (!descending) {
            if (st.alt(i) >= st.alt(extreme)) extreme = i;
            else if (st.alt(i) < st.alt(extreme) - kGoAroundSwingFeet) descending = true, extreme = i;
            continue;
        }
        if (st.alt(i) <= st.alt(extreme)) {
            extreme = i;
        } else if (st.alt(i) > st.alt(extreme) + kGoAroundSwingFeet) {
            double groundFeet, metres;
            if (map.nearest(st.lat(extreme), st.lon(extreme), kGoAroundMetres, groundFeet, metres) &&
                st.alt(extreme) - groundFeet <= kGoAroundFeet) {
                ++count;
                times.push_back(st.t(extreme));
            }
            descending = false, extreme = i;
        }
    }
    return count;
}

void CloseFlight(FoundFlight &f, const Stretch &st, double endTime, double endS, double startS) {
    double start = f.takeoff ? *f.takeoff : st.t(0);
    f.airTimeSeconds = std::max(0.0, endTime - start);
    f.distanceNm = std::max(0.0, endS - startS) / 1852.0;
}

// The track over the second before point i (the runway a lift-off leaves from lies along it).
double TrackBefore(const Stretch &st, std::size_t i) {
    Between before = PositionAt(st, st.t(i) - kContactWindowSeconds);
    ZPR_DataPoint p0{}, p1{};
    p0.Latitude = before.lat, p0.Longitude = before.lon, p1.Latitude = st.lat(i), p1.Longitude = st.lon(i);
    StepMeter meter;
    return meter.step(p0, p1).trackDegrees;
}

void FindInStretch(Stretch &st, std::vector<FoundFlight> &flights) {
    GroundMap map;
    FindGround(st, map);
    std::vector<Run> runs = GroundRuns(st);

    // Contacts: runs joined by bounces.
    struct Contact {
        std::vector<Run> runs;
    };
    std::vector<Contact> contacts;
    for (const Run &r : runs) {
        if (!contacts.empty() && IsBounce(st, contacts.back().runs.back(), r)) contacts.back().runs.push_back(r);
        else contacts.push_back({{r}});
    }

    std::optional<FoundFlight> open;
    double openS = 0;
    if (st.n && !st.onGround(0)) open.emplace();
    std::size_t airFrom = 0;   // the first point of the air stretch before the next contact
    std::optional<double> betweenFlights;   // where the flight just closed stood parked: the next one's off-block
    for (std::size_t k = 0; k < contacts.size(); ++k) {
        const Contact &c = contacts[k];
        std::size_t first = c.runs.front().first, last = c.runs.back().last;
        bool airAfter = last + 1 < st.n;
        if (open) {
            if (first > airFrom) open->goArounds += CountGoArounds(st, airFrom, first - 1, map, open->goAroundTimes);
            Touchdown td = MeasureTouchdown(st, c.runs.front());
            td.bounces = static_cast<int>(c.runs.size()) - 1;
            bool slowed = false;
            for (std::size_t i = first; i <= last && !slowed; ++i) slowed = st.taxiing(i);
            td.touchAndGo = airAfter && !slowed;
            open->landing = td.time;
            open->landings.push_back(td);
            if (td.touchAndGo) {
                airFrom = last + 1;
                continue;
            }
            CloseFlight(*open, st, td.time, st.along(first), openS);
            std::size_t r0, r1;
            bool rest = airAfter ? LongestRest(st, first, last, r0, r1) : LastRest(st, first, last, r0, r1);
            open->onBlock = rest ? st.t(r0) : st.t(last);
            flights.push_back(*open);
            open.reset();
            if (airAfter) betweenFlights = rest ? std::optional<double>(st.t(r1)) : std::nullopt;
        }
        if (!airAfter) break;
        FoundFlight next;
        std::size_t r0, r1;
        if (betweenFlights) next.offBlock = betweenFlights;
        else next.offBlock = LastRest(st, first, last, r0, r1) ? st.t(r1) : st.t(first);
        betweenFlights.reset();
        std::size_t roll = last;
        while (roll > first && !st.taxiing(roll)) --roll;
        next.takeoffRoll = st.t(roll);
        next.takeoff = st.t(last);
        next.takeoffLatitude = st.lat(last), next.takeoffLongitude = st.lon(last);
        next.takeoffTrackDeg = TrackBefore(st, last);
        open = next;
        openS = st.along(last);
        airFrom = last + 1;
    }
    // A stretch wholly in the air holds no flight: nothing of one was seen to begin or end.
    if (open && st.n && (open->takeoff || !open->landings.empty())) {
        if (st.n > airFrom) open->goArounds += CountGoArounds(st, airFrom, st.n - 1, map, open->goAroundTimes);
        CloseFlight(*open, st, st.t(st.n - 1), st.along(st.n - 1), openS);
        flights.push_back(*open);
    }
}

}  // namespace

std::vector<FoundFlight> FindFlights(const Flight &flight) {
    std::vector<FoundFlight> flights;
    const Points &points = flight.points;
    // One stretch's room, kept for the next: room for every point is only touched as used.
    Stretch st{};
    st.feet.reserve(points.size()), st.pace.reserve(points.size());
    for (std::size_t begin = 0; begin < points.size(); begin += st.n) {
        st.p = points.data() + begin;
        MeasureSpeeds(st, points.size() - begin);
        FindInStretch(st, flights);
        st.map = nullptr;   // it was the stretch's own
    }
    return flights;
}

std::vector<FlightEvent> FlightEvents(const std::vector<FoundFlight> &flights) {
    std::vector<FlightEvent> events;
    for (const FoundFlight &f : flights) {
        if (f.takeoff) events.push_back({FlightEvent::TakeOff, *f.takeoff, f.takeoffLatitude, f.takeoffLongitude, 0.0, false});
        for (const Touchdown &t : f.landings)
            events.push_back({FlightEvent::Touchdown, t.time, t.latitude, t.longitude, t.verticalSpeedFpm, t.touchAndGo});
    }
    std::stable_sort(events.begin(), events.end(), [](const FlightEvent &a, const FlightEvent &b) { return a.time < b.time; });
    return events;
}

}  // namespace zrf
