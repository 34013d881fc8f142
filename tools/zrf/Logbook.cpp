#include "Logbook.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "Check.h"
#include "CommandFiles.h"
#include "Dates.h"
#include "Escape.h"
#include "FlightAirports.h"
#include "Geo.h"
#include "Info.h"
#include "Motion.h"
#include "Output.h"
#include "Page.h"
#include "SystemText.h"
#include "Utf8.h"
#include "flights/FlightFinder.h"

namespace fs = std::filesystem;

namespace zrf {

namespace {

// What a file's name says of it: `base` with its part number, a recovered copy, or neither.
struct NameParts {
    std::string base;
    int part = 1;
    bool recovered = false;
    bool nameless = false;   // Recovered_001: no name to go by
};

bool AllDigits(const std::string &text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

NameParts PartsOf(std::string stem) {
    NameParts n;
    const std::string recovered = "_recovered";
    if (stem.compare(0, 10, "Recovered_") == 0 && AllDigits(stem.substr(10))) {
        n.recovered = n.nameless = true;
        return n;
    }
    std::size_t r = stem.rfind(recovered);
    if (r != std::string::npos && r > 0) {
        std::string rest = stem.substr(r + recovered.size());
        if (rest.empty() || (rest[0] == '_' && AllDigits(rest.substr(1)))) {
            n.recovered = true;
            stem.erase(r);
        }
    }
    // "_2" .. "_9999", as the recorder numbers parts; an automatic name's "_134905" is its time.
    std::size_t u = stem.rfind('_');
    if (u != std::string::npos && u > 0) {
        std::string digits = stem.substr(u + 1);
        if (AllDigits(digits) && digits.size() <= 4 && digits[0] != '0' && std::stoi(digits) >= 2) {
            n.part = std::stoi(digits);
            stem.erase(u);
        }
    }
    n.base = stem;
    return n;
}

// One file as read on its own.
struct FileLog {
    std::string file;     // as named, or as the folder listed it
    std::string reason;   // why it is skipped; empty when it holds flights
    NameParts name;
    std::string aircraftPath;
    std::size_t samples = 0;
    ZPR_DataPoint firstRecord{}, lastRecord{};
    double first = 0, last = 0;   // times of the first and last samples
    bool dateGuessed = true;
    bool beginsMoving = false, endsMoving = false;   // faster than a taxi
    std::vector<FoundFlight> flights;
};

// Ground speed over the first (or last) second of the samples, in knots.
double EdgeKnots(const Flight &flight, bool atEnd) {
    const Points &p = flight.points;
    if (p.size() < 2) return 0;
    double metres = 0, seconds = 0;
    for (std::size_t k = 1; k < p.size() && seconds < 1.0; ++k) {
        std::size_t i = atEnd ? p.size() - k : k;
        const Point &later = p[i], &earlier = p[i - 1];
        if (later.startsSegment) break;
        metres += later.stepMetres;
        seconds += later.time - earlier.time;
    }
    return seconds > 0 ? metres / seconds * kKnotsPerMetrePerSecond : 0.0;
}

Flight ReadFlight(const std::string &file, ReadResult &read, std::string &reason) {
    read = ReadRecordingFile(PathOf(file));
    if (read.status != ReadStatus::Ok) {
        reason = ReadFailure(read, file);
        return {};
    }
    std::string refusal = HeaderRefusal(read.recording.header);
    if (!refusal.empty()) {
        reason = refusal + ": not a recording";
        return {};
    }
    Flight flight = FlightOf(read, file, std::nullopt);
    if (flight.points.empty()) reason = "no usable sample in it";
    return flight;
}

FileLog ReadLog(const std::string &file) {
    FileLog log;
    log.file = file;
    log.name = PartsOf(TextOf(PathOf(file).stem()));
    ReadResult read;
    Flight flight = ReadFlight(file, read, log.reason);
    if (!log.reason.empty()) return log;
    log.aircraftPath = flight.aircraftPath;
    log.samples = flight.points.size();
    log.firstRecord = *flight.points.front().record;
    log.lastRecord = *flight.points.back().record;
    log.first = flight.points.front().time;
    log.last = flight.points.back().time;
    log.dateGuessed = flight.dateGuessed;
    log.beginsMoving = EdgeKnots(flight, false) > kTaxiKnots;
    log.endsMoving = EdgeKnots(flight, true) > kTaxiKnots;
    log.flights = FindFlights(flight);
    return log;
}

// Work on every core: work(i) for i below count, each once, on a pool of threads.
template <class Work> void OnEveryCore(std::size_t count, unsigned threads, const Work &work) {
    unsigned n = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    n = static_cast<unsigned>(std::min<std::size_t>(n, count));
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next++) < count;) work(i);
    };
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < n; ++k) pool.emplace_back(run);
    run();
    for (std::thread &t : pool) t.join();
}

bool SameBytes(const ZPR_DataPoint &a, const ZPR_DataPoint &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A chain: one file, or the parts of a flight in time order, each with the copies it stands for.
struct Chain {
    std::vector<std::size_t> members;                  // indices into the logs
    std::map<std::size_t, std::vector<std::size_t>> copies;   // member -> its copies
    std::vector<FoundFlight> flights;
};

bool Continues(const FileLog &a, const FileLog &b) {
    if (a.aircraftPath != b.aircraftPath) return false;
    double gap = b.first - a.last;
    if (gap < -1.0) return false;   // it began before the other ended
    double metres = GreatCircleMetres(a.lastRecord.Latitude, a.lastRecord.Longitude, b.firstRecord.Latitude,
                                      b.firstRecord.Longitude);
    // After standing still, the next part begins where the last one stood (the recorder starts it
    // at the first move); moving, anywhere the aircraft could have flown in the gap.
    if (a.endsMoving ? IsJump(metres, std::max(gap, 0.0)) : metres > kJumpSlackMetres) return false;
    bool named = b.name.base == a.name.base && !b.name.nameless && b.name.part == a.name.part + (b.name.recovered ? 0 : 1);
    bool recovered = b.name.recovered && (b.name.nameless || b.name.base == a.name.base);
    if ((named || recovered) && gap <= kPartGapSeconds) return true;
    return a.endsMoving && b.beginsMoving && gap <= kSplitGapSeconds;
}

// The parts' samples as one flight: in time order, a sample no later than the one before left
// out (parts that overlap), the step between parts measured like any other.
std::vector<FoundFlight> FlightsOfParts(const std::vector<FileLog> &logs, const std::vector<std::size_t> &members) {
    std::vector<ReadResult> reads(members.size());
    Flight joined;
    StepMeter meter;
    for (std::size_t m = 0; m < members.size(); ++m) {
        std::string reason;
        Flight part = ReadFlight(logs[members[m]].file, reads[m], reason);
        for (const Point &p : part.points) {
            if (!joined.points.empty()) {
                const Point &before = joined.points.back();
                if (p.time <= before.time) continue;
                if (&p == &part.points.front()) {
                    Point q = p;
                    q.stepMetres = meter.metres(*before.record, *p.record);
                    q.startsSegment = IsJump(q.stepMetres, p.time - before.time);
                    joined.points.push_back(q);
                    continue;
                }
            }
            joined.points.push_back(p);
        }
    }
    if (!joined.points.empty()) joined.points.front().startsSegment = true;
    return FindFlights(joined);
}

struct Row {
    FoundFlight flight;
    std::string aircraft;   // the .acf file's name
    std::int64_t day = 0;
    bool dateGuessed = false;
    std::vector<std::string> files;
    double when = 0;        // what the rows are sorted by
};

std::string AcfName(const std::string &path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Skipped {
    std::string file, reason;
};

struct Book {
    std::vector<Row> rows;
    std::vector<Skipped> skipped;
    AirportData airports;
};

std::vector<std::string> ListFiles(const std::vector<std::string> &paths, std::vector<Skipped> &skipped) {
    std::vector<std::string> files;
    std::set<std::string> seen;
    auto add = [&](const fs::path &file) {
        std::error_code ec;
        fs::path key = fs::weakly_canonical(file, ec);
        if (seen.insert(TextOf(ec ? file : key)).second) files.push_back(TextOf(file.lexically_normal()));
    };
    std::vector<std::string> given = paths.empty() ? std::vector<std::string>{"."} : paths;
    for (const std::string &given1 : given) {
        fs::path path = PathOf(given1);
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            add(path);   // reading it says what is wrong with it
            continue;
        }
        std::vector<fs::path> inside;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
            std::string ext = TextOf(it->path().extension());
            std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return static_cast<char>(c | 0x20); });
            std::error_code fileError;
            if (ext == ".zrf" && it->is_regular_file(fileError)) inside.push_back(it->path());
        }
        if (ec) skipped.push_back({given1, "the folder cannot be read: " + ec.message()});
        std::sort(inside.begin(), inside.end());
        for (const fs::path &f : inside) add(f);
    }
    return files;
}

Book MakeBook(const LogbookOptions &options) {
    Book book;
    std::vector<std::string> files = ListFiles(options.paths, book.skipped);
    std::vector<FileLog> logs(files.size());
    OnEveryCore(files.size(), options.threads, [&](std::size_t i) {
        try {
            logs[i] = ReadLog(files[i]);
        } catch (const std::exception &e) {   // out of memory, most likely: this file only
            logs[i] = FileLog{};
            logs[i].file = files[i];
            logs[i].reason = std::string("could not be read: ") + e.what();
        }
    });

    // Read files in time order, then by name, for copies and parts.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        if (logs[i].reason.empty()) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (logs[a].first != logs[b].first) return logs[a].first < logs[b].first;
        return logs[a].file < logs[b].file;
    });

    // Copies: the one with most samples stands for the rest (a saved file before its recovered copy).
    std::vector<std::size_t> standing;
    std::map<std::size_t, std::vector<std::size_t>> copiesOf;
    std::vector<char> isCopy(logs.size(), 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::size_t a = order[k];
        if (isCopy[a]) continue;
        std::vector<std::size_t> same{a};
        for (std::size_t j = k + 1; j < order.size() && logs[order[j]].first == logs[a].first; ++j) {
            const FileLog &b = logs[order[j]];
            if (!isCopy[order[j]] && b.aircraftPath == logs[a].aircraftPath && SameBytes(b.firstRecord, logs[a].firstRecord))
                same.push_back(order[j]);
        }
        std::size_t best = *std::min_element(same.begin(), same.end(), [&](std::size_t x, std::size_t y) {
            if (logs[x].samples != logs[y].samples) return logs[x].samples > logs[y].samples;
            if (logs[x].name.recovered != logs[y].name.recovered) return !logs[x].name.recovered;
            return logs[x].file < logs[y].file;
        });
        for (std::size_t s : same) {
            isCopy[s] = 1;
            if (s != best) copiesOf[best].push_back(s);
        }
        standing.push_back(best);
    }

    // Parts: each file joins the chain whose last part it continues (the latest such), else
    // begins one.
    std::vector<Chain> chains;
    for (std::size_t s : standing) {
        Chain *into = nullptr;
        for (Chain &c : chains) {
            const FileLog &last = logs[c.members.back()];
            if (Continues(last, logs[s]) && (!into || logs[into->members.back()].last <= last.last)) into = &c;
        }
        if (!into) {
            chains.emplace_back();
            into = &chains.back();
        }
        into->members.push_back(s);
        if (copiesOf.count(s)) into->copies[s] = copiesOf[s];
    }
    OnEveryCore(chains.size(), options.threads, [&](std::size_t c) {
        Chain &chain = chains[c];
        if (chain.members.size() == 1) chain.flights = logs[chain.members[0]].flights;
        else chain.flights = FlightsOfParts(logs, chain.members);
    });

    std::vector<Place> places;
    std::vector<std::string> read;
    for (const Chain &c : chains) {
        AddPlaces(c.flights, places);
        for (std::size_t m : c.members) read.push_back(logs[m].file);
    }
    book.airports = AirportsFor(read, options.airports, places);

    for (Chain &c : chains) {
        NameAirports(c.flights, book.airports);
        const FileLog &head = logs[c.members.front()];
        if (c.flights.empty()) {
            std::string why = c.members.size() > 1 ? "no flight in these parts (they never leave the ground and come back)"
                                                   : "no flight in it (it never leaves the ground and comes back)";
            for (std::size_t m : c.members) {
                book.skipped.push_back({logs[m].file, why});
                for (std::size_t copy : c.copies[m]) book.skipped.push_back({logs[copy].file, why});
            }
            continue;
        }
        // Each flight from its off-block to its on-block; a part holds any of them it overlaps,
        // and one that overlaps none (a stand between flights) goes with the flight before it.
        std::vector<double> begins, ends;
        for (const FoundFlight &f : c.flights) {
            begins.push_back(f.offBlock ? *f.offBlock : f.takeoff ? *f.takeoff : head.first);
            ends.push_back(f.onBlock ? *f.onBlock : f.landing ? *f.landing : logs[c.members.back()].last);
        }
        std::vector<std::vector<std::size_t>> partsOf(c.flights.size());
        for (std::size_t m : c.members) {
            const FileLog &part = logs[m];
            bool placed = false;
            for (std::size_t n = 0; n < c.flights.size(); ++n)
                if (part.last >= begins[n] && part.first <= ends[n]) partsOf[n].push_back(m), placed = true;
            if (placed) continue;
            std::size_t before = 0;
            for (std::size_t n = 0; n < c.flights.size(); ++n)
                if (begins[n] <= part.first) before = n;
            partsOf[before].push_back(m);
        }
        for (std::size_t n = 0; n < c.flights.size(); ++n) {
            const FoundFlight &f = c.flights[n];
            Row row;
            row.flight = f;
            row.aircraft = AcfName(head.aircraftPath);
            row.when = f.takeoff ? *f.takeoff : begins[n];
            row.day = static_cast<std::int64_t>(std::floor(row.when / kSecondsPerDay));
            for (std::size_t m : partsOf[n]) {
                row.dateGuessed = row.dateGuessed || logs[m].dateGuessed;
                row.files.push_back(logs[m].file);
                for (std::size_t copy : c.copies[m]) row.files.push_back(logs[copy].file);
            }
            if (row.files.empty()) row.files.push_back(head.file);
            book.rows.push_back(std::move(row));
        }
    }
    for (const FileLog &log : logs)
        if (!log.reason.empty()) book.skipped.push_back({log.file, log.reason});
    std::stable_sort(book.rows.begin(), book.rows.end(), [](const Row &a, const Row &b) {
        if (a.when != b.when) return a.when < b.when;
        return a.files.front() < b.files.front();
    });
    std::stable_sort(book.skipped.begin(), book.skipped.end(),
                     [](const Skipped &a, const Skipped &b) { return a.file < b.file; });
    return book;
}

// --- totals -----------------------------------------------------------------------------

struct Totals {
    std::size_t flights = 0, landings = 0;
    double blockSeconds = 0, airSeconds = 0, distanceNm = 0;
};

std::optional<double> BlockSeconds(const FoundFlight &f) {
    if (f.offBlock && f.onBlock) return *f.onBlock - *f.offBlock;
    return std::nullopt;
}

void Add(Totals &t, const Row &row) {
    ++t.flights;
    t.landings += row.flight.landings.size();
    t.blockSeconds += BlockSeconds(row.flight).value_or(0.0);
    t.airSeconds += row.flight.airTimeSeconds;
    t.distanceNm += row.flight.distanceNm;
}

std::string MonthOf(std::int64_t day) {
    TextBuffer t;
    AppendIsoDate(t, day);
    return std::string(t.view().substr(0, 7));
}

struct AllTotals {
    Totals all;
    std::map<std::string, Totals> byAircraft, byMonth;
};

AllTotals Total(const std::vector<Row> &rows) {
    AllTotals t;
    for (const Row &row : rows) {
        Add(t.all, row);
        Add(t.byAircraft[row.aircraft], row);
        Add(t.byMonth[MonthOf(row.day)], row);
    }
    return t;
}

// --- the formats ------------------------------------------------------------------------

void AppendClock(TextBuffer &out, const std::optional<double> &time) {
    if (!time) {
        out << '-';
        return;
    }
    AppendTimeOfDay(out, std::fmod(*time, kSecondsPerDay), 0);
}

void AppendHours(TextBuffer &out, double seconds) {
    auto whole = static_cast<std::int64_t>(std::llround(seconds));
    out << whole / 3600 << ':';
    out.padded(whole / 60 % 60, 2) << ':';
    out.padded(whole % 60, 2);
}

std::string Rates(const FoundFlight &f, const char *between) {
    TextBuffer t;
    for (std::size_t k = 0; k < f.landings.size(); ++k) {
        if (k) t << between;
        t.fixed(f.landings[k].verticalSpeedFpm, 0);
    }
    return std::string(t.view());
}

// Columns as wide as their widest cell; UTF-8 counted in characters.
std::size_t Width(const std::string &text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

void AppendTable(TextBuffer &out, const std::vector<std::vector<std::string>> &cells) {
    std::vector<std::size_t> widths;
    for (const auto &row : cells)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], Width(row[c]));
        }
    for (const auto &row : cells) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - Width(row[c]) + 2, ' ');
        }
        out << line << '\n';
    }
}

std::string Cell(void (*append)(TextBuffer &, const std::optional<double> &), const std::optional<double> &v) {
    TextBuffer t;
    append(t, v);
    return std::string(t.view());
}

// A total's flights, landings, block and air time and distance, as the text and the page show them.
std::vector<std::string> TotalsFigures(const Totals &t) {
    TextBuffer block, air, nm;
    AppendHours(block, t.blockSeconds);
    AppendHours(air, t.airSeconds);
    nm.fixed(t.distanceNm, 1);
    return {std::to_string(t.flights), std::to_string(t.landings), std::string(block.view()), std::string(air.view()),
            std::string(nm.view())};
}

std::vector<std::string> TotalsCells(const std::string &name, const Totals &t) {
    std::vector<std::string> f = TotalsFigures(t);
    return {name, f[0] + (t.flights == 1 ? " flight" : " flights"), f[1] + (t.landings == 1 ? " landing" : " landings"),
            "block " + f[2], "air " + f[3], f[4] + " NM"};
}

// Each group of totals by its name, as the text lists them: by aircraft, by month, then all.
std::vector<std::pair<std::string, Totals>> TotalsRows(const std::vector<Row> &rows) {
    AllTotals t = Total(rows);
    std::vector<std::pair<std::string, Totals>> named;
    for (const auto &[aircraft, total] : t.byAircraft) named.push_back({aircraft.empty() ? "-" : aircraft, total});
    for (const auto &[month, total] : t.byMonth) named.push_back({month, total});
    named.push_back({"all", t.all});
    return named;
}

const char kDateGuessed[] = "* date guessed from the file's time (no automatic name to date it)";

// A row's cells but its files, unescaped: the date (a guessed one with '*'), aircraft, from, to,
// the four times, block and air time, distance and the landings with their rates.
std::vector<std::string> RowCells(const Row &row) {
    const FoundFlight &f = row.flight;
    TextBuffer date, block, air, nm;
    AppendIsoDate(date, row.day);
    if (row.dateGuessed) date << '*';
    if (std::optional<double> b = BlockSeconds(f)) AppendHours(block, *b);
    else block << '-';
    AppendHours(air, f.airTimeSeconds);
    nm.fixed(f.distanceNm, 1);
    std::string landings = std::to_string(f.landings.size());
    if (!f.landings.empty()) landings += ": " + Rates(f, " ");
    return {std::string(date.view()), row.aircraft.empty() ? "-" : row.aircraft, f.from.value_or("-"), f.to.value_or("-"),
            Cell(AppendClock, f.offBlock), Cell(AppendClock, f.takeoff), Cell(AppendClock, f.landing),
            Cell(AppendClock, f.onBlock), std::string(block.view()), std::string(air.view()), std::string(nm.view()), landings};
}

const char *const kColumns[] = {"date", "aircraft", "from", "to", "off-block", "take-off", "landing",
                                "on-block", "block", "air", "NM", "landings (ft/min)", "files"};

void AppendText(TextBuffer &out, const Book &book) {
    std::vector<std::vector<std::string>> cells{std::vector<std::string>(std::begin(kColumns), std::end(kColumns))};
    bool guessed = false;
    for (const Row &row : book.rows) {
        guessed = guessed || row.dateGuessed;
        std::vector<std::string> line = RowCells(row);
        for (std::string &cell : line) cell = ForTerminal(cell);
        std::string files;
        for (const std::string &file : row.files) files += (files.empty() ? "" : ", ") + ForTerminal(file);
        line.push_back(files);
        cells.push_back(line);
    }
    if (book.rows.empty()) out << "no flights\n";
    else AppendTable(out, cells);
    if (guessed) out << kDateGuessed << '\n';
    if (!book.rows.empty()) {
        std::vector<std::vector<std::string>> totals;
        for (const auto &[name, total] : TotalsRows(book.rows)) totals.push_back(TotalsCells(ForTerminal(name), total));
        out << "\ntotals by aircraft, by month (UTC) and in all\n";
        AppendTable(out, totals);
    }
    if (!book.skipped.empty()) {
        out << "\nskipped\n";
        for (const Skipped &s : book.skipped) out << "  " << ForTerminal(s.file) << ": " << ForTerminal(s.reason) << '\n';
    }
}

void AppendCsv(TextBuffer &out, const Book &book) {
    out << "date,date_guessed,aircraft,from,to,off_block,takeoff,landing,on_block,block_time_s,air_time_s,distance_nm,"
           "landings,touchdown_fpm,files\r\n";
    for (const Row &row : book.rows) {
        const FoundFlight &f = row.flight;
        AppendIsoDate(out, row.day);
        out << ',' << (row.dateGuessed ? "true" : "false") << ',';
        AppendCsvField(out, row.aircraft);
        out << ',';
        AppendCsvField(out, f.from.value_or(""));
        out << ',';
        AppendCsvField(out, f.to.value_or(""));
        for (const std::optional<double> &time : {f.offBlock, f.takeoff, f.landing, f.onBlock}) {
            out << ',';
            if (time) AppendIsoTime(out, *time, 0);
        }
        out << ',';
        if (std::optional<double> b = BlockSeconds(f)) out.fixed(*b, 1);
        out << ',';
        out.fixed(f.airTimeSeconds, 1) << ',';
        out.fixed(f.distanceNm, 2) << ',' << static_cast<std::uint64_t>(f.landings.size()) << ',';
        AppendCsvField(out, Rates(f, ";"));
        std::string files;
        for (const std::string &file : row.files) files += (files.empty() ? "" : ";") + ToUtf8(file);
        out << ',';
        AppendCsvField(out, files);
        out << "\r\n";
    }
}

void AppendTotalsJson(TextBuffer &out, const Totals &t) {
    out << "\"flights\":" << static_cast<std::uint64_t>(t.flights) << ",\"landings\":" << static_cast<std::uint64_t>(t.landings)
        << ",\"block_time_s\":";
    out.fixed(t.blockSeconds, 1) << ",\"air_time_s\":";
    out.fixed(t.airSeconds, 1) << ",\"distance_nm\":";
    out.fixed(t.distanceNm, 2);
}

void AppendJson(TextBuffer &out, const Book &book) {
    out << "{\"flights\":[";
    for (std::size_t n = 0; n < book.rows.size(); ++n) {
        const Row &row = book.rows[n];
        out << (n ? ",\n{" : "\n{");
        AppendFlightJsonFields(out, row.flight);
        out << ",\"aircraft\":";
        AppendJsonString(out, row.aircraft);
        out << ",\"date\":\"";
        AppendIsoDate(out, row.day);
        out << "\",\"date_guessed\":" << (row.dateGuessed ? "true" : "false") << ",\"off_block\":";
        AppendJsonTime(out, row.flight.offBlock);
        out << ",\"on_block\":";
        AppendJsonTime(out, row.flight.onBlock);
        out << ",\"block_time_s\":";
        AppendJsonNumber(out, BlockSeconds(row.flight), 1);
        out << ",\"files\":[";
        for (std::size_t k = 0; k < row.files.size(); ++k) {
            if (k) out << ',';
            AppendJsonString(out, ToUtf8(row.files[k]));
        }
        out << "]}";
    }
    out << "],\n\"skipped\":[";
    for (std::size_t n = 0; n < book.skipped.size(); ++n) {
        out << (n ? ",\n{\"file\":" : "\n{\"file\":");
        AppendJsonString(out, ToUtf8(book.skipped[n].file));
        out << ",\"reason\":";
        AppendJsonString(out, ToUtf8(book.skipped[n].reason));
        out << '}';
    }
    AllTotals t = Total(book.rows);
    out << "],\n\"totals\":{";
    AppendTotalsJson(out, t.all);
    out << ",\"by_aircraft\":[";
    bool first = true;
    for (const auto &[aircraft, total] : t.byAircraft) {
        out << (first ? "" : ",") << "{\"aircraft\":";
        AppendJsonString(out, aircraft);
        out << ',';
        AppendTotalsJson(out, total);
        out << '}';
        first = false;
    }
    out << "],\"by_month\":[";
    first = true;
    for (const auto &[month, total] : t.byMonth) {
        out << (first ? "" : ",") << "{\"month\":\"" << month << "\",";
        AppendTotalsJson(out, total);
        out << '}';
        first = false;
    }
    out << "]}}\n";
}

// --- the page -------------------------------------------------------------------------

// A path as a URL's path: every byte but the unreserved ones and '/' percent-encoded, so a name
// with spaces, quotes, '#', '?' or any letter is one link to that file.
std::string UrlPath(const std::string &utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (unsigned char c : utf8) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                    c == '_' || c == '~' || c == '/';
        if (keep) url += static_cast<char>(c);
        else url += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return url;
}

// The link from the page in `pageFolder` to the report of a recording, when there is one:
// name.html beside it, as zrf report writes it. Empty when there is none, or no relative way
// to it (another drive).
std::string ReportLink(const std::string &file, const fs::path &pageFolder) {
    fs::path report = BesideAs(file, ".html");
    std::error_code ec;
    if (!fs::is_regular_file(report, ec)) return {};
    fs::path to = fs::absolute(report, ec).lexically_normal();
    if (ec) return {};
    fs::path relative = to.lexically_relative(pageFolder);
    return relative.empty() ? std::string() : UrlPath(relative.generic_u8string());
}

const char kPageStyle[] = R"css(
body{font:15px/1.4 system-ui,"DejaVu Sans",Arial,sans-serif;color:#1d1d1f;background:#fff;margin:0 auto;max-width:1200px;padding:12px 20px 40px}
h1{font-size:22px;margin:8px 0 2px}h2{font-size:17px;margin:22px 0 6px;border-bottom:1px solid #ddd}
table{border-collapse:collapse;font-size:13px;margin-top:8px}th,td{padding:3px 10px 3px 0;text-align:left;vertical-align:top;border-bottom:1px solid #eee}
th,td{white-space:nowrap}td.files{white-space:normal}th{font-weight:600;color:#444}td.n{text-align:right;font-variant-numeric:tabular-nums}a{color:#1f5fbf}
.note{color:#555;font-size:13px}ul{padding-left:20px;font-size:13px}
)css";

void Html(TextBuffer &out, std::string_view text) { AppendXmlText(out, text); }

// The cells of a table row; `numbers` from this column on are right-aligned.
void AppendHtmlCells(TextBuffer &out, const std::vector<std::string> &cells, std::size_t numbers, std::size_t upTo) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        out << (c >= numbers && c < upTo ? "<td class=\"n\">" : "<td>");
        Html(out, cells[c]);
        out << "</td>";
    }
}

void AppendHtml(TextBuffer &out, const Book &book, const fs::path &pageFolder) {
    AppendPageHead(out, "zrf logbook", false);
    out << "Logbook</title>\n<style>" << kPageStyle << "</style>\n</head>\n<body>\n<h1>Logbook</h1>\n";
    bool guessed = false;
    if (book.rows.empty()) {
        out << "<p>No flights.</p>\n";
    } else {
        out << "<table class=\"logbook\">\n<thead><tr>";
        for (const char *column : kColumns) out << "<th>" << column << "</th>";
        out << "</tr></thead>\n<tbody>\n";
        for (const Row &row : book.rows) {
            guessed = guessed || row.dateGuessed;
            out << "<tr>";
            AppendHtmlCells(out, RowCells(row), 8, 11);   // block, air and distance
            out << "<td class=\"files\">";
            for (std::size_t k = 0; k < row.files.size(); ++k) {
                if (k) out << ", ";
                std::string link = ReportLink(row.files[k], pageFolder);
                if (!link.empty()) out << "<a href=\"" << link << "\">";
                Html(out, row.files[k]);
                if (!link.empty()) out << "</a>";
            }
            out << "</td></tr>\n";
        }
        out << "</tbody>\n</table>\n";
        if (guessed) out << "<p class=\"note\">" << kDateGuessed << "</p>\n";
        out << "<h2>Totals by aircraft, by month (UTC) and in all</h2>\n<table class=\"totals\">\n<thead><tr><th></th>"
               "<th>flights</th><th>landings</th><th>block</th><th>air</th><th>NM</th></tr></thead>\n<tbody>\n";
        for (const auto &[name, total] : TotalsRows(book.rows)) {
            std::vector<std::string> cells = TotalsFigures(total);
            cells.insert(cells.begin(), name);
            out << "<tr>";
            AppendHtmlCells(out, cells, 1, cells.size());
            out << "</tr>\n";
        }
        out << "</tbody>\n</table>\n";
    }
    if (!book.skipped.empty()) {
        out << "<h2>Skipped</h2>\n<ul id=\"skipped\">\n";
        for (const Skipped &s : book.skipped) {
            out << "<li>";
            Html(out, s.file);
            out << ": ";
            Html(out, s.reason);
            out << "</li>\n";
        }
        out << "</ul>\n";
    }
    out << "<p class=\"note\">";
    Html(out, DescribeAirportData(book.airports));
    out << "</p>\n<script type=\"application/json\" id=\"zrf-logbook\">";
    TextBuffer json;
    AppendJson(json, book);   // exactly what --format json prints
    AppendScriptJson(out, json.view());
    out << "</script>\n</body>\n</html>\n";
}

// Where the page's links start from: the folder of -o's file, else the current folder (the
// page on stdout is taken to be saved there, as `> logbook.html` saves it).
fs::path PageFolder(const LogbookOptions &options) {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    bool toFile = !options.output.empty() && options.output != "-";
    if (!toFile) return here;
    fs::path folder = PathOf(options.output).parent_path();
    return folder.empty() ? here : fs::absolute(folder, ec).lexically_normal();
}

void AppendBook(TextBuffer &out, const Book &book, const LogbookOptions &options) {
    switch (options.format) {
    case LogbookFormat::Text: AppendText(out, book); break;
    case LogbookFormat::Csv: AppendCsv(out, book); break;
    case LogbookFormat::Json: AppendJson(out, book); break;
    case LogbookFormat::Html: AppendHtml(out, book, PageFolder(options)); break;
    }
}

const char *ExtensionOf(LogbookFormat format) {
    switch (format) {
    case LogbookFormat::Csv: return ".csv";
    case LogbookFormat::Json: return ".json";
    case LogbookFormat::Html: return ".html";
    case LogbookFormat::Text: break;
    }
    return ".txt";
}

}  // namespace

std::string WriteLogbook(const LogbookOptions &options, std::string *airportNotice) {
    Book book = MakeBook(options);
    TextBuffer out;
    AppendBook(out, book, options);
    if (airportNotice) *airportNotice = DescribeAirportData(book.airports);
    return std::string(out.view());
}

int RunLogbook(const LogbookOptions &options, Console &console) {
    bool toFile = !options.output.empty() && options.output != "-";
    fs::path target = PathOf(options.output);
    if (toFile) {
        std::error_code ec;
        std::string refused = fs::is_directory(target, ec) ? "-o names a folder; name the logbook's file"
                                                           : ExtensionRefusal(target, ExtensionOf(options.format), "logbook");
        if (!refused.empty()) {
            console.error(options.output, refused);
            return kExitUsage;
        }
    }
    Book book = MakeBook(options);
    if (toFile) {
        bool onARecording = false;
        for (const Row &row : book.rows)
            for (const std::string &file : row.files) onARecording = onARecording || SameFile(target, PathOf(file));
        for (const Skipped &s : book.skipped) onARecording = onARecording || SameFile(target, PathOf(s.file));
        if (onARecording) {
            console.error(options.output, "the logbook would overwrite one of its recordings; choose another -o");
            return kExitUsage;
        }
    }
    // Text on stdout says what airport data it read after itself; elsewhere that goes to stderr.
    bool machineReadable = options.format != LogbookFormat::Text || toFile;
    // CSV has no room for them: the skipped files are named on stderr.
    if (options.format == LogbookFormat::Csv)
        for (const Skipped &s : book.skipped) console.note(s.file, s.reason + " (skipped)");
    if (toFile) {
        TextBuffer page;
        AppendBook(page, book, options);
        std::string why = WriteOutput(target, page.view());
        if (!why.empty()) {
            console.error("", why);
            return kExitCannotWrite;
        }
    } else {
        AppendBook(console.out, book, options);
        if (options.format == LogbookFormat::Text) console.out << '\n';
    }
    TellAirportData(console, book.airports, machineReadable);
    return kExitOk;
}

}  // namespace zrf
