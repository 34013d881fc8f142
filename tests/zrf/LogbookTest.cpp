// zrf logbook over folders of scripted flights cut and copied as the recorder leaves them:
// which files become one row, which are skipped and why, and the formats read back by real
// readers. And the airports: found by themselves in a simulated X-Plane, or named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Logbook.h"
#include "ScriptedFlight.h"
#include "ZrfTool.h"

namespace {

using namespace zrftest;
using namespace scripted;

// The flights the table cuts files from, sampled at 10 a second. `zulu` is the first sample's.
std::vector<ZPR_DataPoint> Circuit(const Approach &a, double zulu) { return Sampled(Fly(a), 10, false, zulu); }
const Approach &Landing() { return kApproaches[1]; }      // a steady descent, a full stop
const Approach &TouchAndGo() { return kApproaches[6]; }
const Approach &LowPass() { return kApproaches[8]; }

// The circuit, then after the stop a hold and a taxi to the gate.
std::vector<ZPR_DataPoint> CircuitWithTaxiIn(double zulu, std::size_t &holdEnds) {
    Pilot p = Fly(Landing());
    p.roll(40, 0);   // the hold: the recorder saves the flight after 30 s
    holdEnds = static_cast<std::size_t>(p.fine.size() / 60);   // the samples up to here, at 10 a second
    p.roll(4, 1.25);
    p.roll(20, 0);
    p.roll(4, -1.25);
    p.roll(35, 0);
    return Sampled(p, 10, false, zulu);
}

std::vector<ZPR_DataPoint> Slice(const std::vector<ZPR_DataPoint> &all, double from, double to) {
    auto at = [&](double f) { return all.begin() + static_cast<std::ptrdiff_t>(f * static_cast<double>(all.size())); };
    return {at(from), at(to)};
}

constexpr double kTen = 36000.0, kEleven = 39600.0;

struct FileCut {
    const char *name;
    std::vector<ZPR_DataPoint> (*records)();
};

struct Grouping {
    const char *story;
    std::vector<FileCut> files;
    std::vector<std::vector<std::string>> rows;   // each row's files, in take-off order
    std::vector<int> landings;                    // each row's
    std::vector<std::string> skipped;             // "file: part of the reason"
};
ZR_PRINTS_STORY(Grouping)

std::vector<ZPR_DataPoint> WholeAtTen() { return Circuit(Landing(), kTen); }
std::vector<ZPR_DataPoint> WholeAtEleven() { return Circuit(Landing(), kEleven); }
std::vector<ZPR_DataPoint> FirstPart() { return Slice(WholeAtTen(), 0, 0.4); }
std::vector<ZPR_DataPoint> SecondPart() { return Slice(WholeAtTen(), 0.4, 0.7); }
std::vector<ZPR_DataPoint> ThirdPart() { return Slice(WholeAtTen(), 0.7, 1.0); }
std::vector<ZPR_DataPoint> FirstHalf() { return Slice(WholeAtTen(), 0, 0.5); }
std::vector<ZPR_DataPoint> SecondHalf() { return Slice(WholeAtTen(), 0.5, 1.0); }
std::vector<ZPR_DataPoint> UpToTheHold() {
    std::size_t hold;
    std::vector<ZPR_DataPoint> all = CircuitWithTaxiIn(kTen, hold);
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(hold)};
}
std::vector<ZPR_DataPoint> TaxiIn() {
    std::size_t hold;
    std::vector<ZPR_DataPoint> all = CircuitWithTaxiIn(kTen, hold);
    std::size_t moves = hold;
    while (moves + 1 < all.size() && all[moves + 1].Latitude == all[hold].Latitude) ++moves;
    return {all.begin() + static_cast<std::ptrdiff_t>(moves), all.end()};
}
std::vector<ZPR_DataPoint> TouchAndGoCircuit() { return Circuit(TouchAndGo(), kTen); }
std::vector<ZPR_DataPoint> LowPassCircuit() { return Circuit(LowPass(), kTen); }
std::vector<ZPR_DataPoint> Parked() { return Slice(WholeAtEleven(), 0, 0.02); }   // not a copy of the flight beside it

const Grouping kGroupings[] = {
    {"Two flights in two files are two rows", {{"a.zrf", WholeAtTen}, {"b.zrf", WholeAtEleven}}, {{"a.zrf"}, {"b.zrf"}}, {1, 1}, {}},
    {"A long flight's numbered parts are one row",
     {{"long.zrf", FirstPart}, {"long_2.zrf", SecondPart}, {"long_3.zrf", ThirdPart}},
     {{"long.zrf", "long_2.zrf", "long_3.zrf"}}, {1}, {}},
    {"A flight cut in the air by hand is one row, whatever the names",
     {{"out.zrf", FirstHalf}, {"back.zrf", SecondHalf}}, {{"out.zrf", "back.zrf"}}, {1}, {}},
    {"A taxi-in after a hold, saved as the next part, is the same row",
     {{"hold.zrf", UpToTheHold}, {"hold_2.zrf", TaxiIn}}, {{"hold.zrf", "hold_2.zrf"}}, {1}, {}},
    {"A recovered copy beside the saved file is one row",
     {{"saved.zrf", WholeAtTen}, {"saved_recovered.zrf", WholeAtTen}}, {{"saved.zrf", "saved_recovered.zrf"}}, {1}, {}},
    {"A recovered file is a flight of its own", {{"a.zrf", WholeAtTen}, {"Recovered_001.zrf", WholeAtEleven}},
     {{"a.zrf"}, {"Recovered_001.zrf"}}, {1, 1}, {}},
    {"A recovered part goes on the flight it was recorded after",
     {{"cut.zrf", FirstHalf}, {"cut_2_recovered.zrf", SecondHalf}}, {{"cut.zrf", "cut_2_recovered.zrf"}}, {1}, {}},
    {"Names alike an hour apart are two flights", {{"same.zrf", WholeAtTen}, {"same_2.zrf", WholeAtEleven}},
     {{"same.zrf"}, {"same_2.zrf"}}, {1, 1}, {}},
    {"A touch-and-go circuit is one flight with two landings", {{"circuits.zrf", TouchAndGoCircuit}}, {{"circuits.zrf"}}, {2}, {}},
    {"A low pass is no landing", {{"pass.zrf", LowPassCircuit}}, {{"pass.zrf"}}, {1}, {}},
    {"A file that never leaves the ground is skipped, the flight beside it kept",
     {{"parked.zrf", Parked}, {"a.zrf", WholeAtTen}}, {{"a.zrf"}}, {1}, {"parked.zrf: no flight in it"}},
};

// The readers run on Linux; the Windows suite runs the rest.
#ifdef _WIN32
#define ZR_READ_BY_PYTHON() GTEST_SKIP() << "python reads the output back on Linux"
#else
#define ZR_READ_BY_PYTHON() (void)0
#endif

// zrf's output written to a file, read by a python script given its name.
class ReadByPython : public ZrfTest {
protected:
    Ran python(const std::string &script, const std::string &text, const std::string &name) {
        write(name, text);
        return run({"/usr/bin/python3", "-c", script, (scratch / name).string()});
    }
};

class LogbookGrouping : public ReadByPython, public ::testing::WithParamInterface<Grouping> {};

TEST_P(LogbookGrouping, PutsTheFilesTogetherAsThePilotFlewThem) {
    ZR_READ_BY_PYTHON();
    const Grouping &g = GetParam();
    // Dated by their files' time at noon of one day, whatever the hour the test runs at: a file
    // written at 10:05 UTC holding samples until 10:20 would be dated a day earlier than the part
    // before it, and the parts of one flight would fall on two days.
    for (const FileCut &f : g.files) {
        recording(f.name, f.records(), zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f));
        SetModified(scratch / f.name, 20648LL * 86400 + 12 * 3600);
    }
    write("notes.zrf", "not a recording at all");
    Ran ran = zrf({"logbook", "--format", "json", scratch.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    // Read back by python's own json module: each row's landings and files, each file skipped.
    Ran py = python("import json, sys, os\n"
                    "b = json.load(open(sys.argv[1]))\n"
                    "for f in b['flights']: print(len(f['landings']), ' '.join(os.path.basename(x) for x in f['files']))\n"
                    "for s in b['skipped']: print(os.path.basename(s['file']) + ': ' + s['reason'])\n",
                    ran.out, "book.json");
    ASSERT_EQ(py.exit, 0) << py.err << ran.out;
    std::vector<std::string> expected;
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
        std::string line = std::to_string(g.landings[r]);
        for (const std::string &f : g.rows[r]) line += " " + f;
        expected.push_back(line);
    }
    std::vector<std::string> skipped = g.skipped;
    skipped.push_back("notes.zrf: ");
    std::sort(skipped.begin(), skipped.end());
    std::vector<std::string> said = Lines(py.out);
    ASSERT_EQ(said.size(), expected.size() + skipped.size()) << py.out;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(said[i], expected[i]) << py.out;
    for (std::size_t i = 0; i < skipped.size(); ++i)
        EXPECT_EQ(said[expected.size() + i].rfind(skipped[i], 0), 0u) << said[expected.size() + i];

    // The same folder again, and on one thread: the same logbook, byte for byte.
    EXPECT_EQ(zrf({"logbook", "--format", "json", scratch.string()}).out, ran.out);
    zrf::LogbookOptions one;
    one.paths = {scratch.string()};
    one.format = zrf::LogbookFormat::Json;
    one.threads = 1;
    EXPECT_EQ(zrf::WriteLogbook(one), ran.out);
}

INSTANTIATE_TEST_SUITE_P(Table, LogbookGrouping, ::testing::ValuesIn(kGroupings), zrtest::StoryName());

}  // namespace

namespace {

using namespace zrftest;
using namespace scripted;

// A point of the script's runway frame (metres along the landing direction and right of it).
void RunwayPoint(double along, double across, double &lat, double &lon) {
    double h = kRunwayHeading * kRad, cosLat = std::cos(kLat0 * kRad);
    double east = along * std::sin(h) + across * std::cos(h), north = along * std::cos(h) - across * std::sin(h);
    lat = kLat0 + north / kMetresPerDegree;
    lon = kLon0 + east / (kMetresPerDegree * cosLat);
}

// The script's runway: 26 begins 200 m before the origin, 08 2,000 m further on; one damaged row.
std::string ScriptedAptDat() {
    double lat26, lon26, lat08, lon08;
    RunwayPoint(-200, 0, lat26, lon26);
    RunwayPoint(1800, 0, lat08, lon08);
    char runway[256];
    std::snprintf(runway, sizeof runway, "100 45.00 1 0 0.25 1 2 1 26 %.8f %.8f 0.00 0.00 3 0 0 1 08 %.8f %.8f 0.00 0.00 3 0 0 1\n",
                  lat26, lon26, lat08, lon08);
    return std::string("I\n1100 Version - written by the zrf tests\n\n1 1907 0 0 LOWI Innsbruck\n") + runway +
           "100 this row is damaged\n\n99\n";
}

// A name CSV must quote; Windows allows no quote in a file name.
#ifdef _WIN32
const char kQuotedName[] = "with, comma.zrf";
#else
const char kQuotedName[] = "with, comma \"and quote\".zrf";
#endif

class LogbookOutput : public ReadByPython {
protected:
    // A file with the folders it lies in.
    fs::path put(const fs::path &file, const std::string &text) {
        fs::create_directories(file.parent_path());
        zrtest::writeText(file, text);
        return file;
    }
    // Two flights: a circuit at ten, one with a touch-and-go at eleven, in `folder`.
    void TwoFlights(const fs::path &folder) {
        fs::create_directories(folder);
        zrtest::writeText(folder / "Cessna_172SP_2026-12-21_095900.zrf",
                          Bytes(zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f), Circuit(Landing(), kTen)));
        zrtest::writeText(folder / kQuotedName,
                          Bytes(zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f), Circuit(TouchAndGo(), kEleven)));
    }
    Pilot landing = Fly(Landing());
};

TEST_F(LogbookOutput, JsonHoldsExactlyItsKeysAndEveryKeyOfInfosFlights) {
    ZR_READ_BY_PYTHON();
    TwoFlights(scratch / "flights");
    write("flights/broken.zrf", "no recording");
    Ran book = zrf({"logbook", "--format", "json", (scratch / "flights").string()});
    ASSERT_EQ(book.exit, 0) << book.err;
    EXPECT_EQ(Count(book.err, "no airport data was found"), 1u) << "said once, on stderr: " << book.err;
    Ran info = zrf({"info", "--json", (scratch / "flights" / "Cessna_172SP_2026-12-21_095900.zrf").string()});
    write("info.json", info.out);
    Ran py = python(
                  "import json, os, sys\n"
                  "b = json.load(open(sys.argv[1])); i = json.loads(open(os.path.join(os.path.dirname(sys.argv[1]), 'info.json')).readline())\n"
                  "assert sorted(b) == ['flights', 'skipped', 'totals'], sorted(b)\n"
                  "extra = {'aircraft', 'date', 'date_guessed', 'off_block', 'on_block', 'block_time_s', 'files'}\n"
                  "for f in b['flights']: assert set(f) == set(i['flights'][0]) | extra, set(f) ^ (set(i['flights'][0]) | extra)\n"
                  "assert [sorted(s) for s in b['skipped']] == [['file', 'reason']], b['skipped']\n"
                  "t = b['totals']\n"
                  "assert {'flights', 'landings', 'block_time_s', 'air_time_s', 'distance_nm'} <= set(t), t\n"
                  "assert (t['flights'], t['landings']) == (2, 3), t\n"
                  "f = b['flights']\n"
                  "assert (f[0]['date'], f[0]['date_guessed'], f[1]['date_guessed']) == ('2026-12-21', False, True), f\n"
                  "assert f[0]['aircraft'] == 'Cessna_172SP.acf' and f[0]['takeoff'] == i['flights'][0]['takeoff']\n"
                  "assert f[0]['block_time_s'] > f[0]['air_time_s'] > 0\n"
                  "print('ok')\n",
                  book.out, "book.json");
    EXPECT_EQ(py.out, "ok\n") << py.err << book.out;
}

TEST_F(LogbookOutput, CsvIsReadBackByPythonsCsvModule) {
    ZR_READ_BY_PYTHON();
    TwoFlights(scratch / "flights");
    Ran book = zrf({"logbook", "--format", "csv", (scratch / "flights").string()});
    ASSERT_EQ(book.exit, 0) << book.err;
    EXPECT_EQ(Count(book.out, "airport"), 0u) << "stdout holds the table only";
    EXPECT_EQ(Count(book.err, "no airport data was found"), 1u) << book.err;
    Ran py = python("import csv, sys, os\n"
                    "rows = list(csv.DictReader(open(sys.argv[1], newline='')))\n"
                    "print(len(rows))\n"
                    "for r in rows: print(r['landings'], r['touchdown_fpm'].count(';') + 1, os.path.basename(r['files']), r['takeoff'][:11])\n",
                    book.out, "book.csv");
    EXPECT_EQ(py.out, "2\n1 1 Cessna_172SP_2026-12-21_095900.zrf 2026-12-21T\n2 2 " + std::string(kQuotedName) + " " +
                          py.out.substr(py.out.rfind(' ') + 1, 11) + "\n")
        << py.err << book.out;
}

TEST_F(LogbookOutput, TextSaysOnceThatNoAirportDataWasFoundAndMarksAGuessedDate) {
    TwoFlights(scratch / "flights");
    Ran book = zrf({"logbook", (scratch / "flights").string()});
    ASSERT_EQ(book.exit, 0) << book.err;
    EXPECT_EQ(Count(book.out, "no airport data was found"), 1u) << book.out;
    EXPECT_EQ(Count(book.out, "* date guessed from the file's time"), 1u) << book.out;
    EXPECT_NE(book.out.find("\n2026-12-21 "), std::string::npos) << "the named one is no guess\n" << book.out;
    EXPECT_NE(book.out.find("totals by aircraft"), std::string::npos) << book.out;
    EXPECT_NE(book.out.find("all "), std::string::npos) << book.out;
}

// Each touchdown's runway and where on it, as the script flew it: past the 26 threshold (200 m
// before the script's origin) and off the centreline.
void ExpectTheRunway(const std::string &json, const Pilot &pilot) {
    const Contact &c = pilot.contacts.front();
    EXPECT_NE(json.find("\"from\":\"LOWI\",\"to\":\"LOWI\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"airport\":\"LOWI\",\"runway\":\"26\",\"past_threshold_m\":"), std::string::npos) << json;
    std::size_t at = json.find("\"past_threshold_m\":");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::stod(json.substr(at + 19)), c.along + 200.0, 5.0) << json;
    at = json.find("\"centreline_offset_m\":");
    EXPECT_NEAR(std::stod(json.substr(at + 22)), c.across, 1.0) << json;
}

TEST_F(LogbookOutput, AirportsAreFoundInTheXPlaneTheRecordingLiesIn) {
    fs::path root = scratch / "X-Plane 12";
    fs::path plugins = root / "Resources" / "plugins" / "Zephrane";
    fs::create_directories(plugins);
    put(root / "Custom Scenery" / "LOWI demo" / "Earth nav data" / "apt.dat", ScriptedAptDat());
    fs::path file = plugins / "circuit.zrf";
    zrtest::writeText(file, Bytes(zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f), Sampled(landing, 10, false)));

    Ran info = zrf({"info", "--json", file.string()});
    ASSERT_EQ(info.exit, 0) << info.err;
    ExpectTheRunway(info.out, landing);
    EXPECT_NE(info.err.find("airport data: 1 apt.dat file, 1 damaged lines skipped"), std::string::npos) << info.err;
    Ran text = zrf({"info", file.string()});
    EXPECT_NE(text.out.find("LOWI runway 26"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("m past the threshold, "), std::string::npos) << text.out;
    Ran book = zrf({"logbook", "--format", "json", plugins.string()});
    ExpectTheRunway(book.out, landing);
}

TEST_F(LogbookOutput, AirportsNamedWithTheOptionAreRead) {
    fs::path apt = put(scratch / "mine" / "apt.dat", ScriptedAptDat());
    fs::path file = recording("circuit.zrf", Sampled(landing, 10, false), zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f));
    Ran without = zrf({"info", "--json", file.string()});
    EXPECT_NE(without.out.find("\"from\":null,\"to\":null"), std::string::npos) << without.out;
    EXPECT_NE(without.err.find("no airport data was found"), std::string::npos) << without.err;
    Ran info = zrf({"info", "--json", "--airports", apt.string(), file.string()});
    ASSERT_EQ(info.exit, 0) << info.err;
    ExpectTheRunway(info.out, landing);
    Ran book = zrf({"logbook", "--airports", apt.string(), "--format", "json", file.string()});
    ExpectTheRunway(book.out, landing);
    Ran text = zrf({"logbook", "--airports", apt.string(), file.string()});
    EXPECT_NE(text.out.find("LOWI  LOWI"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("1 damaged lines skipped, the first at line 6"), std::string::npos) << text.out;
}

TEST_F(LogbookOutput, WhatIsNoRecordingIsSkippedWithWhyAndNeverStopsTheLogbook) {
    TwoFlights(scratch / "flights");
    ZPR_ZephraneConfig future = zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f);
    future.FileVersion = 9;
    zrtest::writeText(scratch / "flights" / "future.zrf", Bytes(future, Circuit(Landing(), kTen)));
    zrtest::writeText(scratch / "flights" / "short.zrf", "zrf");
    Ran book = zrf({"logbook", (scratch / "flights").string(), (scratch / "gone.zrf").string()});
    ASSERT_EQ(book.exit, 0) << book.err;
    EXPECT_EQ(Count(book.out, "Cessna_172SP.acf  "), 3u) << "two rows and their total\n" << book.out;
    std::size_t skipped = book.out.find("\nskipped\n");
    ASSERT_NE(skipped, std::string::npos) << book.out;
    std::string list = book.out.substr(skipped);
    EXPECT_NE(list.find("future.zrf: "), std::string::npos) << list;
    EXPECT_NE(list.find("not a recording"), std::string::npos) << list;
    EXPECT_NE(list.find("short.zrf: "), std::string::npos) << list;
    EXPECT_NE(list.find("gone.zrf: "), std::string::npos) << list;
}

}  // namespace

namespace {

using namespace zrftest;
using namespace scripted;

// Two circuits an hour apart in one file (a run never stopped): the first block ends where it
// parked, not at the short stand before the second take-off.
TEST_F(ZrfTest, TwoFlightsInOneFileEachKeepTheirOwnBlockTime) {
    std::vector<ZPR_DataPoint> both = Circuit(Landing(), kTen), second = Circuit(Landing(), kEleven);
    both.insert(both.end(), second.begin(), second.end());
    recording("day.zrf", both, zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f));
    zrf::LogbookOptions options;
    options.paths = {scratch.string()};
    options.format = zrf::LogbookFormat::Csv;
    std::vector<std::string> rows = Lines(zrf::WriteLogbook(options));
    ASSERT_EQ(rows.size(), 3u) << rows.size();
    for (std::size_t r = 1; r < 3; ++r) {
        std::vector<std::string> cells = Split(rows[r]);
        EXPECT_LT(std::stod(cells[9]), 600.0) << "block time of flight " << r << ": " << rows[r];
        EXPECT_GT(std::stod(cells[9]), std::stod(cells[10])) << "longer than its air time: " << rows[r];
    }
}

}  // namespace
