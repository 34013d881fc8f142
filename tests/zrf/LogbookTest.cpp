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

class LogbookGrouping : public ZrfTest, public ::testing::WithParamInterface<Grouping> {};

TEST_P(LogbookGrouping, PutsTheFilesTogetherAsThePilotFlewThem) {
    const Grouping &g = GetParam();
    for (const FileCut &f : g.files) recording(f.name, f.records(), zrtest::recorderHeader(zrtest::kCessnaPath, 10.0f));
    write("notes.zrf", "not a recording at all");
    Ran ran = zrf({"logbook", "--format", "json", scratch.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    // Read back by python's own json module: each row's landings and files, each file skipped.
    write("book.json", ran.out);
    Ran py = run({"/usr/bin/python3", "-c",
                  "import json, sys, os\n"
                  "b = json.load(open(sys.argv[1]))\n"
                  "for f in b['flights']: print(len(f['landings']), ' '.join(os.path.basename(x) for x in f['files']))\n"
                  "for s in b['skipped']: print(os.path.basename(s['file']) + ': ' + s['reason'])\n",
                  (scratch / "book.json").string()});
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
