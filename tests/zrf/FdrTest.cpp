// X-Plane's flight data recorder file (.fdr, version 4), read back here field by field against
// the recording: the line-ending and version lines, ACFT with TAIL right after it, DATE and the
// zulu TIME of the first second, the markers, and a DATA row per sample whose leading columns
// are time, longitude, latitude, feet MSL, heading, pitch and roll, then one column per DREF in
// the order the DREF lines give. X-Plane itself cannot run here: the README says how to load it.
#include <functional>
#include <map>

#include "ZrfTool.h"

using namespace zrftest;

namespace {

constexpr double kJuly14 = 1783987200.0;   // 2026-07-14T00:00:00Z

double AngleApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// Every field a DATA row carries gets its own value per sample, so a column in the wrong place
// or a field written for another shows.
std::vector<ZPR_DataPoint> Varied(std::vector<ZPR_DataPoint> r) {
    for (std::size_t i = 0; i < r.size(); ++i) {
        auto f = static_cast<float>(i);
        r[i].Pitch = 1.25f + 0.01f * f, r[i].Roll = -20.0f + 0.5f * f;
        r[i].LandingGear[0] = 1.0f - 0.02f * f, r[i].LandingGear[1] = 0.9f, r[i].LandingGear[2] = 0.8f;
        r[i].Flaps = 0.001f * f, r[i].Speedbrake = i < 3 ? -0.5f : 1.5f - 0.01f * f;
        r[i].Elevator = -0.3f + 0.005f * f, r[i].Aileron = 0.7f - 0.01f * f, r[i].Rudder = -0.999f + 0.02f * f;
        r[i].TaxiLights = static_cast<int>(i % 2), r[i].LandingLights = static_cast<int>(i / 2 % 2);
        r[i].BeaconLights = static_cast<int>(i / 3 % 2), r[i].NavLights = static_cast<int>(i / 4 % 2);
        r[i].StrobeLights = static_cast<int>(i / 5 % 2);
    }
    return r;
}

std::vector<ZPR_DataPoint> OverMidnight() { return Varied(Circle(40, 0.5, 47.26, 11.34, 86390.5f)); }

std::vector<ZPR_DataPoint> Teleported() {
    std::vector<ZPR_DataPoint> r = Varied(Circle(20));
    for (std::size_t i = 10; i < r.size(); ++i) r[i].Latitude += 10.0, r[i].Longitude -= 60.0;   // over 3,000 NM in half a second
    return r;
}

std::vector<ZPR_DataPoint> GearOnSixLegs() {
    std::vector<ZPR_DataPoint> r = Varied(Circle(12));
    r[7].LandingGear[5] = 0.5f;   // the sixth slot, once
    return r;
}

// The value each DREF column must hold, by the dataref it names.
const std::map<std::string, std::function<double(const ZPR_DataPoint &)>> kDatarefs = {
    {"sim/aircraft/parts/acf_gear_deploy[0]", [](const ZPR_DataPoint &r) { return r.LandingGear[0]; }},
    {"sim/aircraft/parts/acf_gear_deploy[1]", [](const ZPR_DataPoint &r) { return r.LandingGear[1]; }},
    {"sim/aircraft/parts/acf_gear_deploy[2]", [](const ZPR_DataPoint &r) { return r.LandingGear[2]; }},
    {"sim/aircraft/parts/acf_gear_deploy[3]", [](const ZPR_DataPoint &r) { return r.LandingGear[3]; }},
    {"sim/aircraft/parts/acf_gear_deploy[4]", [](const ZPR_DataPoint &r) { return r.LandingGear[4]; }},
    {"sim/aircraft/parts/acf_gear_deploy[5]", [](const ZPR_DataPoint &r) { return r.LandingGear[5]; }},
    {"sim/flightmodel/controls/flaprat", [](const ZPR_DataPoint &r) { return r.Flaps; }},
    {"sim/flightmodel/controls/sbrkrat", [](const ZPR_DataPoint &r) { return r.Speedbrake; }},
    {"sim/joystick/FC_ptch", [](const ZPR_DataPoint &r) { return r.Elevator; }},
    {"sim/joystick/FC_roll", [](const ZPR_DataPoint &r) { return r.Aileron; }},
    {"sim/joystick/FC_hdng", [](const ZPR_DataPoint &r) { return r.Rudder; }},
    {"sim/cockpit/electrical/taxi_light_on", [](const ZPR_DataPoint &r) { return r.TaxiLights; }},
    {"sim/cockpit/electrical/landing_lights_on", [](const ZPR_DataPoint &r) { return r.LandingLights; }},
    {"sim/cockpit/electrical/beacon_lights_on", [](const ZPR_DataPoint &r) { return r.BeaconLights; }},
    {"sim/cockpit/electrical/nav_lights_on", [](const ZPR_DataPoint &r) { return r.NavLights; }},
    {"sim/cockpit/electrical/strobe_lights_on", [](const ZPR_DataPoint &r) { return r.StrobeLights; }},
};

struct FdrCase {
    const char *story;
    std::vector<ZPR_DataPoint> (*records)();
    const char *aircraft;           // in the header, as the recorder wrote it
    std::vector<std::string> tail;  // the --tail option, if any
    const char *acft, *tailLine, *date, *time;   // what the file must say
    std::size_t gears;              // acf_gear_deploy columns
    std::vector<std::string> marks; // labels, in order
    std::size_t markAt;             // the sample the first mark is at
};
ZR_PRINTS_STORY(FdrCase)

const FdrCase kFdrCases[] = {
    {"A flight with its tail number", [] { return Varied(Circle(40)); }, "Aircraft/Gliders/ASK21/ASK21.acf", {"--tail", "D-KZRF"},
     "Aircraft/Gliders/ASK21/ASK21.acf", "D-KZRF", "07/14/26", "10:00:00", 3, {}, 0},
    {"A flight over midnight keeps counting from its first second", OverMidnight, "Aircraft/Gliders/ASK21/ASK21.acf",
     {"--tail", "N12345"}, "Aircraft/Gliders/ASK21/ASK21.acf", "N12345", "07/14/26", "23:59:50", 3, {}, 0},
    {"A teleport is marked where it lands", Teleported, "Aircraft/Gliders/ASK21/ASK21.acf", {"--tail", "N1"},
     "Aircraft/Gliders/ASK21/ASK21.acf", "N1", "07/14/26", "10:00:00", 3, {"Teleport"}, 10},
    {"A Windows path in other scripts with a comma goes whole with forward slashes", [] { return Varied(Circle(10)); },
     "Aircraft\\\xc3\x9c" "berflieger, Mk 2\\\xd0\xbf\xd0\xbe\xd0\xbb\xd1\x91\xd1\x82.acf", {"--tail", "N1"},
     "Aircraft/\xc3\x9c" "berflieger, Mk 2/\xd0\xbf\xd0\xbe\xd0\xbb\xd1\x91\xd1\x82.acf", "N1", "07/14/26", "10:00:00", 3, {}, 0},
    {"Without a tail number TAIL says it is unknown", [] { return Varied(Circle(10)); }, "Aircraft/Gliders/ASK21/ASK21.acf", {},
     "Aircraft/Gliders/ASK21/ASK21.acf", "UNKNOWN", "07/14/26", "10:00:00", 3, {}, 0},
    {"Gear slots up to the last one used", GearOnSixLegs, "Aircraft/Gliders/ASK21/ASK21.acf", {"--tail", "N1"},
     "Aircraft/Gliders/ASK21/ASK21.acf", "N1", "07/14/26", "10:00:00", 6, {}, 0},
};

class FdrFiles : public ZrfTest, public ::testing::WithParamInterface<FdrCase> {};

TEST_P(FdrFiles, ReadBackFieldByFieldAsRecorded) {
    const FdrCase &c = GetParam();
    std::vector<ZPR_DataPoint> r = c.records();
    fs::path file = recording("flight.zrf", r, Header(c.aircraft));
    std::vector<std::string> args = {"export", "--to", "fdr", "--date", "2026-07-14", file.string()};
    args.insert(args.end(), c.tail.begin(), c.tail.end());
    Ran ran = zrf(args);
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_EQ(ran.err.find("no --tail") != std::string::npos, c.tail.empty()) << "a missing tail is said: " << ran.err;
    std::string text = zrtest::readText(scratch / "flight.fdr");
    EXPECT_EQ(text.find('\r'), std::string::npos) << "the A line promises bare line feeds";
    std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "A");
    EXPECT_EQ(lines[1], "4") << "version 4";

    std::map<std::string, std::string> fields;   // the first of each keyword
    std::vector<std::string> drefs, marks;
    std::vector<std::vector<std::string>> rows;
    std::size_t acftLine = 0, tailLine = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        std::size_t comma = line.find(',');
        ASSERT_EQ(comma, 4u) << "every line is a keyword and its values: " << line;
        std::string key = line.substr(0, 4), value = line.substr(5);
        fields.emplace(key, value);
        if (key == "ACFT") acftLine = i;
        if (key == "TAIL") tailLine = i;
        if (key == "DREF") {
            std::vector<std::string> d = Split(value);
            ASSERT_EQ(d.size(), 2u) << line;
            EXPECT_EQ(d[1], "1.0") << "written as recorded, unscaled";
            drefs.push_back(d[0]);
        }
        if (key == "MARK") {
            std::size_t at = value.find(',');
            double t = std::stod(value.substr(0, at));
            EXPECT_NEAR(t, r[c.markAt].ElapsedTime - 36000.0, 0.0006) << line;
            marks.push_back(value.substr(at + 1));
        }
        if (key == "DATA") rows.push_back(Split(value));
    }
    EXPECT_EQ(fields["ACFT"], c.acft);
    EXPECT_EQ(tailLine, acftLine + 1) << "TAIL comes right after ACFT";
    EXPECT_EQ(fields["TAIL"], c.tailLine);
    EXPECT_EQ(fields["DATE"], c.date);
    EXPECT_EQ(fields["TIME"], c.time);
    EXPECT_EQ(marks, c.marks);

    ASSERT_EQ(drefs.size(), c.gears + 10);
    for (std::size_t g = 0; g < c.gears; ++g) EXPECT_EQ(drefs[g], "sim/aircraft/parts/acf_gear_deploy[" + std::to_string(g) + "]");
    for (const std::string &d : drefs) ASSERT_EQ(kDatarefs.count(d), 1u) << "a dataref the recording holds: " << d;
    std::set<std::string> unique(drefs.begin(), drefs.end());
    EXPECT_EQ(unique.size(), kDatarefs.size() - 6 + c.gears) << "each recorded field once";

    // TIME as seconds of the day, and the day the file's first sample is on.
    int h = std::stoi(std::string(c.time).substr(0, 2)), m = std::stoi(std::string(c.time).substr(3, 2)),
        s = std::stoi(std::string(c.time).substr(6, 2));
    double start = kJuly14 + h * 3600 + m * 60 + s;
    ASSERT_EQ(rows.size(), r.size());
    double day = kJuly14;
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        const std::vector<std::string> &row = rows[i];
        ASSERT_EQ(row.size(), 7 + drefs.size());
        if (i > 0 && r[i].ElapsedTime < r[i - 1].ElapsedTime) day += 86400.0;
        EXPECT_NEAR(start + std::stod(row[0]), day + r[i].ElapsedTime, 0.0006) << "seconds from TIME";
        EXPECT_NEAR(std::stod(row[1]), r[i].Longitude, 0.6e-7) << "longitude second";
        EXPECT_NEAR(std::stod(row[2]), r[i].Latitude, 0.6e-7);
        EXPECT_NEAR(std::stod(row[3]), r[i].Altitude, 0.051) << "feet MSL";
        EXPECT_LT(AngleApart(std::stod(row[4]), r[i].Heading), 0.0051) << "heading true";
        EXPECT_NEAR(std::stod(row[5]), r[i].Pitch, 0.0051);
        EXPECT_NEAR(std::stod(row[6]), r[i].Roll, 0.0051);
        for (std::size_t k = 0; k < drefs.size(); ++k)
            EXPECT_NEAR(std::stod(row[7 + k]), kDatarefs.at(drefs[k])(r[i]), 0.00051) << drefs[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Zrf, FdrFiles, ::testing::ValuesIn(kFdrCases), zrtest::StoryName());

// The whole file for a short recording, so the Windows build is held to the same bytes.
TEST_F(ZrfTest, FdrOfThreeSamplesIsExactlyThis) {
    std::vector<ZPR_DataPoint> r = Circle(3, 0.5, -33.45, -70.66, 36000.25f);
    r[2].Speedbrake = -0.5f, r[2].StrobeLights = 1;
    fs::path file = recording("three.zrf", r, Header("Aircraft\\Gliders\\ASK21\\ASK21.acf"));
    Ran ran = zrf({"export", "--to", "fdr", "--tail", "CC-ZRF", "--date", "2026-12-31", file.string(), "-o", "-"});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_EQ(ran.out,
              "A\n4\nCOMM,three, written by zrf; heading true\n"
              "ACFT,Aircraft/Gliders/ASK21/ASK21.acf\nTAIL,CC-ZRF\nDATE,12/31/26\nTIME,10:00:00\n"
              "DREF,sim/aircraft/parts/acf_gear_deploy[0],1.0\nDREF,sim/aircraft/parts/acf_gear_deploy[1],1.0\n"
              "DREF,sim/aircraft/parts/acf_gear_deploy[2],1.0\nDREF,sim/flightmodel/controls/flaprat,1.0\n"
              "DREF,sim/flightmodel/controls/sbrkrat,1.0\nDREF,sim/joystick/FC_ptch,1.0\nDREF,sim/joystick/FC_roll,1.0\n"
              "DREF,sim/joystick/FC_hdng,1.0\nDREF,sim/cockpit/electrical/taxi_light_on,1.0\n"
              "DREF,sim/cockpit/electrical/landing_lights_on,1.0\nDREF,sim/cockpit/electrical/beacon_lights_on,1.0\n"
              "DREF,sim/cockpit/electrical/nav_lights_on,1.0\nDREF,sim/cockpit/electrical/strobe_lights_on,1.0\n"
              "DATA,0.250,-70.6384268,-33.4500000,1000.0,0.00,2.50,-10.00,1.000,1.000,1.000,0.250,0.000,0.000,0.000,0.000,0,0,1,1,0\n"
              "DATA,0.750,-70.6384292,-33.4497300,1002.0,359.14,2.50,-10.00,1.000,1.000,1.000,0.250,0.000,0.000,0.000,0.000,0,0,1,1,0\n"
              "DATA,1.250,-70.6384365,-33.4494601,1004.0,358.28,2.50,-10.00,1.000,1.000,1.000,0.250,-0.500,0.000,0.000,0.000,0,0,1,1,1\n");
}

// A line break in the aircraft path would end the ACFT line early and make the rest a field of
// its own: control characters become '?', and the file still reads.
TEST_F(ZrfTest, FdrKeepsAControlCharacterInThePathOffItsLines) {
    fs::path file = recording("odd.zrf", Circle(4), Header("Aircraft/A\nDATA,1,2\r/B\x01.acf"));
    Ran ran = zrf({"export", "--to", "fdr", "--tail", "N1", file.string(), "-o", "-"});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_NE(ran.out.find("\nACFT,Aircraft/A?DATA,1,2?/B?.acf\nTAIL,N1\n"), std::string::npos) << ran.out;
    EXPECT_EQ(Count(ran.out, "\nDATA,"), 4u);
}

}  // namespace
