// zrf report: each page opened from its file path in Debian's headless Chromium
// (open-in-chromium.py) must make no request and log no error, hold info --json's object as its
// data, and show the track, the three profiles, the events and a card per touchdown. The flights
// are scripted circuits from Innsbruck's runway 26, with the airport's apt.dat or without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/StoryName.h"
#include "ZrfTool.h"

namespace {

using namespace zrftest;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kMetresPerDegree = 6371008.8 * kRad;
// Runway 26's end, and the runway's direction from it (the 08 end lies that way).
constexpr double kLat26 = 47.26168412, kLon26 = 11.35693907, kRunwayTrue = 261.0, kFieldFeet = 1907.0;

const char kInnsbruck[] =
    "I\n1100 Version - test\n\n1 1907 0 0 LOWI Innsbruck Kranebitten\n"
    "100 45.00 1 0 0.25 1 2 1 08 47.25886995 11.33083940 0.00 0.00 3 0 0 1 26 47.26168412 11.35693907 0.00 0.00 3 0 0 1\n"
    "\n99\n";

// A pilot flown by a script at 10 samples a second in the runway's frame: metres along it from
// the 26 end and right of it, feet above the field; the gear and flaps move as a pilot moves them.
class Circuit {
public:
    Circuit() {
        fly(10, 0, 0, 0);                              // standing
        while (v_ < 33) fly(0.1, 2.0, 0, 0);           // the take-off roll
        gearTo_ = 0;                                   // gear up after lift-off
        fly(1000.0 / 700 * 60, 0, 0, 700);             // climb-out
        flapsTo_ = 0;
    }
    // Left-hand, back onto the centreline, down at 500 ft/min to `lowest` above the field: a
    // landing (0) rolls out to a stop, anything higher is a go-around back to 1000 ft.
    void lap(double lowest) {
        fly(60, 0, -3, 0);
        gearTo_ = 1;
        double descent = (z_ - lowest) / 500 * 60 * v_;
        fly((x_ + descent - 400) / v_, 0, 0, 0);       // downwind, so the descent ends 400 m past the threshold
        fly(60, 0, -3, 0);
        flapsTo_ = 0.5;
        if (lowest > 0) {
            fly((z_ - lowest) / 500 * 60, 0, 0, -500);
            fly((1000 - z_) / 700 * 60, 0, 0, 700);
            return;
        }
        while (z_ > 0) fly(0.1, 0, 0, -500);
        while (v_ > 0) fly(0.1, -2.0, 0, 0);
        fly(10, 0, 0, 0);
    }
    std::vector<ZPR_DataPoint> records;

private:
    void fly(double seconds, double accel, double turn, double fpm) {
        for (int i = 0; i < std::lround(seconds * 10); ++i) {
            v_ = std::max(0.0, v_ + accel * 0.1);
            psi_ += turn * 0.1;
            x_ += v_ * std::cos(psi_ * kRad) * 0.1, y_ += v_ * std::sin(psi_ * kRad) * 0.1;
            z_ = std::max(0.0, z_ + fpm / 60 * 0.1);
            gear_ += std::clamp(gearTo_ - gear_, -0.02, 0.02);
            flaps_ += std::clamp(flapsTo_ - flaps_, -0.01, 0.01);
            t_ += 0.1;
            double h = kRunwayTrue * kRad;
            double east = x_ * std::sin(h) + y_ * std::cos(h), north = x_ * std::cos(h) - y_ * std::sin(h);
            ZPR_DataPoint r = Sample(kLat26 + north / kMetresPerDegree,
                                     kLon26 + east / (kMetresPerDegree * std::cos(kLat26 * kRad)), kFieldFeet + 4 + z_,
                                     static_cast<float>(36000 + t_), static_cast<float>(std::fmod(kRunwayTrue + psi_ + 720, 360)));
            r.Pitch = z_ > 0 ? 3.0f : 0.0f, r.Roll = static_cast<float>(turn * 6);
            r.LandingGear[0] = r.LandingGear[1] = r.LandingGear[2] = static_cast<float>(gear_);
            r.Flaps = static_cast<float>(flaps_);
            records.push_back(r);
        }
    }
    double x_ = 0, y_ = 0, psi_ = 0, v_ = 0, z_ = 0, t_ = 0;
    double gear_ = 1, gearTo_ = 1, flaps_ = 0.25, flapsTo_ = 0.25;
};

std::vector<ZPR_DataPoint> ALanding() {
    Circuit c;
    c.lap(0);
    return c.records;
}

std::vector<ZPR_DataPoint> AGoAroundThenALanding() {
    Circuit c;
    c.lap(200);
    c.lap(0);
    return c.records;
}

std::vector<ZPR_DataPoint> ACircleWithATeleport() {
    std::vector<ZPR_DataPoint> r = Circle(400);
    for (std::size_t i = 200; i < r.size(); ++i) r[i].Latitude += 0.45;
    return r;
}

std::vector<ZPR_DataPoint> NothingUsable() { return std::vector<ZPR_DataPoint>(20, ZPR_DataPoint{}); }

// What the page showed, fact by fact (open-in-chromium.py's lines).
struct Opened {
    std::vector<std::string> requests, errors;
    std::map<std::string, int> counts;
    std::string data, cursor;
};

struct Page {
    const char *story;
    std::vector<ZPR_DataPoint> (*records)();
    std::string file, aircraft;
    bool withAirports;
    // What must be in it.
    int landingCards, runwayDiagrams, runways, events, profiles;
    bool cursor;   // the page has samples, so the pointer moves its cursor
};
ZR_PRINTS_STORY(Page)

const Page kPages[] = {
    {"a circuit with Innsbruck's apt.dat", ALanding, "circuit.zrf", "Aircraft/Laminar/C172/Cessna_172SP.acf", true,
     1, 1, 1, 6, 3, true},
    {"a go-around then a landing without airport data", AGoAroundThenALanding, "again.zrf",
     "Aircraft/Laminar/C172/Cessna_172SP.acf", false, 1, 0, 0, 7, 3, true},
    {"a teleport and names that would close the page's elements", ACircleWithATeleport,
     "odd,\"flights\":[] <!--.zrf", "Aircraft/</script><script>alert(1)</script>/<!--x.acf", false, 0, 0, 0, 0, 3, true},
    {"a recording with no usable sample", NothingUsable, "empty.zrf", "Aircraft/A/A.acf", false, 0, 0, 0, 0, 0, false},
};

class Reports : public ZrfTest, public ::testing::WithParamInterface<Page> {
protected:
    Opened open(const fs::path &page, const fs::path &info) {
        Ran ran = run({"/usr/bin/python3", std::string(ZR_SOURCE_DIR) + "/tests/zrf/open-in-chromium.py", page.string(),
                       "--info", info.string()});
        EXPECT_EQ(ran.exit, 0) << ran.err;
        Opened o;
        for (const std::string &line : Lines(ran.out)) {
            std::size_t space = line.find(' ');
            std::string key = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
            if (key == "request") o.requests.push_back(rest);
            else if (key == "error") o.errors.push_back(rest);
            else if (key == "count") o.counts[rest.substr(0, rest.find(' '))] = std::stoi(rest.substr(rest.find(' ') + 1));
            else if (key == "data") o.data = line;
            else if (key == "cursor") o.cursor = line;
        }
        return o;
    }
};

TEST_P(Reports, OpenInChromiumWithoutARequestOrAnErrorAndShowWhatTheFlightHeld) {
#ifdef _WIN32
    GTEST_SKIP() << "Chromium opens the pages in the Linux suite; zrf.exe writes the same bytes";
#else
    const Page &p = GetParam();
    fs::path file = recording(p.file, p.records(), Header(p.aircraft));
    std::vector<std::string> args{"--date", "2026-07-14", file.string()};
    if (p.withAirports) {
        fs::path apt = write("apt.dat", kInnsbruck);
        args.insert(args.end(), {"--airports", apt.string()});
    }
    std::vector<std::string> report{"report"}, info{"info", "--json"};
    report.insert(report.end(), args.begin(), args.end());
    info.insert(info.end(), args.begin(), args.end());   // the same airport data: the same from, to and runways
    Ran made = zrf(report);
    ASSERT_EQ(made.exit, 0) << made.err;
    Ran json = zrf(info);
    ASSERT_EQ(json.exit, 0) << json.err;
    fs::path infoFile = write("info.json", json.out);

    fs::path page = file;
    page.replace_extension(".html");
    Opened o = open(page, infoFile);
    EXPECT_EQ(o.requests, std::vector<std::string>{});
    EXPECT_EQ(o.errors, std::vector<std::string>{});
    EXPECT_EQ(o.data, "data equals info --json");
    EXPECT_EQ(o.counts["landing_cards"], p.landingCards);
    EXPECT_EQ(o.counts["runway_diagrams"], p.runwayDiagrams);
    EXPECT_EQ(o.counts["last50_rows"], 7 * p.landingCards) << "a heading row and 50, 40, 30, 20, 10 and 5 ft";
    EXPECT_EQ(o.counts["runways"], p.runways);
    EXPECT_EQ(o.counts["events"], p.events);
    EXPECT_EQ(o.counts["profiles"], p.profiles);
    EXPECT_EQ(o.counts["profile_lines"], p.profiles * (p.records == ACircleWithATeleport ? 2 : 1)) << "a teleport breaks each";
    if (p.cursor) {
        EXPECT_GE(o.counts["track"], p.records == ACircleWithATeleport ? 2 : 1);
        EXPECT_EQ(o.cursor, "cursor moved");
    }
    EXPECT_EQ(o.counts["scripts"], p.cursor ? 3 : 1) << "the data, the cursor's positions and the cursor's script; nothing from a name";
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, Reports, ::testing::ValuesIn(kPages), zrtest::StoryName{});

// The figures come from every sample while the drawing is thinned: the map's track of a long
// straight climb is a few points, its profile holds no more points than pixels would show.
TEST_F(ZrfTest, ALongRecordingIsThinnedForDrawingAndItsFiguresComeFromEverySample) {
    std::vector<ZPR_DataPoint> r = Circle(20000, 0.1);
    r[12345].Altitude = 60000;   // one sample's spike, far above the rest: the highest altitude
    fs::path file = recording("long.zrf", r);
    ASSERT_EQ(zrf({"report", "--date", "2026-07-14", file.string()}).exit, 0);
    std::string page = zrtest::readText(scratch / "long.html");
    EXPECT_NE(page.find("<th>highest altitude</th><td>" + std::to_string(static_cast<int>(std::lround(r[12345].Altitude))) + " ft"),
              std::string::npos);
    EXPECT_LT(page.size(), 400000u) << "20,000 samples drawn in far fewer points";
    Ran json = zrf({"info", "--json", "--date", "2026-07-14", file.string()});
    EXPECT_NE(json.out.find("\"highestFeet\":" + std::to_string(static_cast<int>(std::lround(r[12345].Altitude))) + ".0"),
              std::string::npos);
}

// Bad input gets a clear error and loses nothing: the other recordings' pages are written, and
// a report never takes the recording's own name.
TEST_F(ZrfTest, ABadRecordingAmongGoodOnesIsNamedAndTheOthersAreWritten) {
    fs::path good = recording("good.zrf", Circle(50));
    fs::path bad = write("bad.zrf", "no recording at all");
    Ran ran = zrf({"report", bad.string(), good.string()});
    EXPECT_EQ(ran.exit, 1);
    EXPECT_NE(ran.err.find("bad.zrf"), std::string::npos) << ran.err;
    EXPECT_TRUE(fs::exists(scratch / "good.html"));
    EXPECT_FALSE(fs::exists(scratch / "bad.html"));
    EXPECT_EQ(zrtest::readText(bad), "no recording at all");
}

TEST_F(ZrfTest, AReportIsRefusedWhereItWouldOverwriteTheRecordingOrBeOneFileForTwo) {
    fs::path a = recording("a.zrf", Circle(50)), b = recording("b.zrf", Circle(50));
    const std::string before = zrtest::readText(a);
    Ran onto = zrf({"report", a.string(), "-o", a.string()});
    EXPECT_EQ(onto.exit, 2);
    EXPECT_NE(onto.err.find("the report would overwrite the recording itself"), std::string::npos) << onto.err;
    EXPECT_EQ(zrtest::readText(a), before);
    Ran two = zrf({"report", a.string(), b.string(), "-o", (scratch / "both.html").string()});
    EXPECT_EQ(two.exit, 2);
    EXPECT_NE(two.err.find("-o names one file and 2 recordings were given"), std::string::npos) << two.err;
    Ran folder = zrf({"report", a.string(), b.string(), "-o", (scratch / "pages/").string()});
    EXPECT_EQ(folder.exit, 0) << folder.err;
    EXPECT_TRUE(fs::exists(scratch / "pages" / "a.html") && fs::exists(scratch / "pages" / "b.html"));
}

}  // namespace
