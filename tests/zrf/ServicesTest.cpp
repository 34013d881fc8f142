// Exports for services with published formats (CloudAhoy's CSV import, Tacview's ACMI 2.2),
// and the motion zrf derives from consecutive samples, checked against values computed here
// on a sphere, independently of zrf's own arithmetic.
#include <regex>

#include "ZrfTool.h"

using namespace zrftest;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 6371008.8;
constexpr double kJuly14 = 1783987200.0;   // 2026-07-14T00:00:00Z

// Round the circle, climbing 480 ft/min for 10 s, then descending 720 ft/min.
std::vector<ZPR_DataPoint> ClimbThenDescend() {
    std::vector<ZPR_DataPoint> r = Circle(40, 0.5, -33.45, -70.66, 36000.25f);
    for (std::size_t i = 0; i < r.size(); ++i) r[i].Altitude = 1000.0 + (i < 20 ? 4.0 * i : 80.0 - 6.0 * (i - 20));
    return r;
}

struct Expected {
    double knots, track, fpm;
};

// Haversine and the spherical initial course, from the sample before (the first: to the next).
Expected MotionAt(const std::vector<ZPR_DataPoint> &r, std::size_t i) {
    const ZPR_DataPoint &a = r[i == 0 ? 0 : i - 1], &b = r[i == 0 ? 1 : i];
    double p1 = a.Latitude * kPi / 180, p2 = b.Latitude * kPi / 180, dl = (b.Longitude - a.Longitude) * kPi / 180;
    double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    double metres = 2 * kRadius * std::asin(std::sqrt(h));
    double seconds = b.ElapsedTime - a.ElapsedTime;
    double track = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    track = std::fmod(track * 180 / kPi + 360, 360);
    return {metres / seconds * 3600 / 1852, track, (b.Altitude - a.Altitude) / seconds * 60};
}

double AngleApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The rules "CloudAhoy CSV File Format Requirements" states: metadata first, two columns a row
// (keyword, value); METADATA first and CA_CSV.3; GMT, the flight's start as a Unix timestamp;
// TAIL, the aircraft's tail number, both mandatory; a DATA row, then columns named units/name
// as its example names them.
TEST_F(ZrfTest, CloudAhoyFollowsItsPublishedCsvFormat) {
    std::vector<ZPR_DataPoint> r = ClimbThenDescend();
    fs::path file = recording("circuit.zrf", r);
    Ran ran = zrf({"export", "--to", "cloudahoy", "--date", "2026-07-14", "--tail", "N123ZR", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string text = zrtest::readText(scratch / "circuit.cloudahoy.csv");
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 7 + r.size());
    EXPECT_EQ(Count(text, "\r\n"), lines.size()) << "every row ends CR LF";
    EXPECT_EQ(lines[0], "METADATA,CA_CSV.3") << "the first row is METADATA with the format's version";
    EXPECT_EQ(lines[1], "GMT,1784023200") << "GMT is the Unix time the flight started, whole seconds";
    EXPECT_EQ(lines[2], "TAIL,N123ZR") << "TAIL is the tail number given, never the aircraft file";
    EXPECT_EQ(lines[4], "ISSIM,1");
    EXPECT_EQ(lines[5], "DATA,") << "the DATA row ends the metadata";
    for (std::size_t i = 0; i <= 5; ++i) EXPECT_EQ(Split(lines[i]).size(), 2u) << "metadata is keyword, value: " << lines[i];
    const std::vector<std::string> columns = {"seconds/t", "degrees/lat", "degrees/lon", "feet/Alt (gps)", "knots/GS",
                                              "degrees/TRK", "degrees/HDG", "degrees/PITCH", "degrees/ROLL"};
    ASSERT_EQ(Split(lines[6]), columns) << "unit/name columns, as documented";
    double previous = -1;
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::vector<std::string> row = Split(lines[7 + i]);
        ASSERT_EQ(row.size(), columns.size()) << lines[7 + i];
        double t = std::stod(row[0]);
        EXPECT_GT(t, previous) << "seconds/t rises";
        previous = t;
        EXPECT_NEAR(1784023200 + t, kJuly14 + r[i].ElapsedTime, 0.0006) << "seconds/t counts from GMT, row " << i;
        EXPECT_NEAR(std::stod(row[1]), r[i].Latitude, 0.6e-7);
        EXPECT_NEAR(std::stod(row[2]), r[i].Longitude, 0.6e-7);
        EXPECT_NEAR(std::stod(row[3]), r[i].Altitude, 0.051);
        Expected m = MotionAt(r, i);
        EXPECT_NEAR(std::stod(row[4]), m.knots, 0.06) << "row " << i;
        EXPECT_LT(AngleApart(std::stod(row[5]), m.track), 0.06) << "row " << i;
    }
    EXPECT_EQ(Split(lines[7])[0], "0.250");
}

// TAIL is mandatory and a recording holds none: without a usable --tail nothing is written, and
// an export made before stays as it was.
TEST_F(ZrfTest, CloudAhoyWithoutAUsableTailNumberIsRefusedAndKeepsTheEarlierExport) {
    fs::path file = recording("circuit.zrf", ClimbThenDescend());
    ASSERT_EQ(zrf({"export", "--to", "cloudahoy", "--tail", "D-EABC", file.string()}).exit, 0);
    const std::string before = zrtest::readText(scratch / "circuit.cloudahoy.csv");
    ASSERT_NE(before.find("\r\nTAIL,D-EABC\r\n"), std::string::npos);
    struct Refused {
        std::vector<std::string> tail;
        const char *says;
    };
    const Refused refused[] = {
        {{}, "--tail"},
        {{"--tail", ""}, "tail number"},
        {{"--tail", "N1,23"}, "tail number"},
        {{"--tail", "-EABC"}, "tail number"},
        {{"--tail", "N12345678901"}, "tail number"},
        {{"--tail", "N1\x1b[31m"}, "tail number"},
        {{"--tail", "Z\xc3\xbcrich"}, "tail number"},
    };
    for (const Refused &c : refused) {
        std::vector<std::string> args = {"export", "--to", "cloudahoy"};
        args.insert(args.end(), c.tail.begin(), c.tail.end());
        args.push_back(file.string());
        SCOPED_TRACE(c.tail.empty() ? std::string("no --tail") : "--tail " + c.tail[1]);
        Ran ran = zrf(args);
        EXPECT_EQ(ran.exit, 2);
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_EQ(zrtest::readText(scratch / "circuit.cloudahoy.csv"), before);
    }
    Ran csv = zrf({"export", "--to", "csv", "--tail", "N123ZR", file.string()});
    EXPECT_EQ(csv.exit, 2) << "a tail number only CloudAhoy takes is not silently dropped";
    EXPECT_NE(csv.err.find("--tail is for --to cloudahoy"), std::string::npos) << csv.err;
    EXPECT_FALSE(fs::exists(scratch / "circuit.csv"));
}

TEST_F(ZrfTest, CsvAndGpxCarryGroundSpeedTrackAndVerticalSpeed) {
    std::vector<ZPR_DataPoint> r = ClimbThenDescend();
    fs::path file = recording("circuit.zrf", r);
    ASSERT_EQ(zrf({"export", "--to", "csv", "--date", "2026-07-14", file.string()}).exit, 0);
    ASSERT_EQ(zrf({"export", "--to", "gpx", "--date", "2026-07-14", file.string()}).exit, 0);
    std::vector<std::string> csv = Lines(zrtest::readText(scratch / "circuit.csv"));
    std::vector<std::string> names = Split(csv[0]);
    ASSERT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"ground_speed_kt", "vertical_speed_fpm", "ground_speed_m_s", "course_deg"}));
    std::string gpx = zrtest::readText(scratch / "circuit.gpx");
    std::regex extension("<gpxtpx:speed>([0-9.]+)</gpxtpx:speed><gpxtpx:course>([0-9.]+)</gpxtpx:course>");
    auto found = std::sregex_iterator(gpx.begin(), gpx.end(), extension);
    for (std::size_t i = 0; i < r.size(); ++i, ++found) {
        SCOPED_TRACE("point " + std::to_string(i));
        Expected m = MotionAt(r, i);
        std::vector<std::string> row = Split(csv[i + 1]);
        // zrf steps on a plane with a cosine it refreshes every 0.05 degrees: 1e-4 of the sphere's
        EXPECT_NEAR(std::stod(row[32]), m.knots, 0.012);
        EXPECT_NEAR(std::stod(row[33]), m.fpm, 0.051);
        EXPECT_NEAR(std::stod(row[34]), m.knots * 1852 / 3600, 0.006);
        EXPECT_LT(AngleApart(std::stod(row[35]), m.track), 0.02);
        ASSERT_NE(found, std::sregex_iterator()) << "every trkpt has its extension";
        EXPECT_NEAR(std::stod((*found)[1]), m.knots * 1852 / 3600, 0.011);
        EXPECT_LT(AngleApart(std::stod((*found)[2]), m.track), 0.06);
    }
#ifndef _WIN32
    Ran lint = run({"xmllint", "--noout", (scratch / "circuit.gpx").string()});
    EXPECT_EQ(lint.exit, 0) << lint.err;
#endif
}

TEST_F(ZrfTest, InfoNamesTheFastestGroundSpeedAndTheSteepestClimbAndDescent) {
    std::vector<ZPR_DataPoint> r = ClimbThenDescend();
    fs::path file = recording("circuit.zrf", r);
    double knots = 0, climb = 0, descent = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        Expected m = MotionAt(r, i);
        knots = std::max(knots, m.knots), climb = std::max(climb, m.fpm), descent = std::max(descent, -m.fpm);
    }
    Ran json = zrf({"info", "--json", file.string()});
    ASSERT_EQ(json.exit, 0) << json.err;
    auto number = [&](const std::string &key) {
        std::size_t at = json.out.find("\"" + key + "\":");
        return at == std::string::npos ? -1.0 : std::stod(json.out.substr(at + key.size() + 3));
    };
    EXPECT_NEAR(number("fastestGroundKnots"), knots, 0.051);
    EXPECT_NEAR(number("greatestClimbFeetPerMinute"), 480, 0.51);
    EXPECT_NEAR(number("greatestDescentFeetPerMinute"), 720, 0.51);
    EXPECT_NEAR(climb, 480, 0.01);
    EXPECT_NEAR(descent, 720, 0.01);
    Ran text = zrf({"info", file.string()});
    EXPECT_NE(text.out.find("fastest 117 kt over the ground, climb up to 480 ft/min, descent up to 720 ft/min"),
              std::string::npos)
        << text.out;
}

TEST_F(ZrfTest, AcmiFollowsTacviewsTextFormat) {
    std::vector<ZPR_DataPoint> r = ClimbThenDescend();
    fs::path file = recording("Cross, country.zrf", r, Header("Aircraft/Gliders/ASK21, club/ASK,21.acf"));
    Ran ran = zrf({"export", "--to", "acmi", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string text = zrtest::readText(scratch / "Cross, country.acmi");
    std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "FileType=text/acmi/tacview") << "the two mandatory lines come first";
    EXPECT_EQ(lines[1], "FileVersion=2.2");
    EXPECT_EQ(lines[2], "0,ReferenceTime=2026-07-14T10:00:00Z") << "the global object 0 holds the reference time";
    // After the header, a line is a frame (#seconds), an object's properties (hex id, then
    // name=value pairs split at unescaped commas), a removal (-id), or a comment (//).
    std::regex frame(R"(#([0-9]+(\.[0-9]+)?))"), object(R"(([0-9a-fA-F]+),(.*))");
    double now = -1;
    std::size_t samples = 0, named = 0, typed = 0;
    for (std::size_t n = 3; n < lines.size(); ++n) {
        const std::string &line = lines[n];
        SCOPED_TRACE(line);
        ASSERT_FALSE(line.empty());
        ASSERT_NE(line.back(), '\\') << "no property runs onto the next line";
        std::smatch m;
        if (std::regex_match(line, m, frame)) {
            double t = std::stod(m[1]);
            EXPECT_GT(t, now) << "frames move forward";
            now = t;
            continue;
        }
        ASSERT_TRUE(std::regex_match(line, m, object)) << "a line that is neither frame nor object";
        std::vector<std::string> properties;
        std::string property, rest = m[2];
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size()) property += rest[++i];
            else if (rest[i] == ',') properties.push_back(property), property.clear();
            else property += rest[i];
        }
        properties.push_back(property);
        if (m[1] == "0") {
            for (const std::string &p : properties) EXPECT_NE(p.find('='), std::string::npos);
            if (properties[0].rfind("Title=", 0) == 0) {
                EXPECT_EQ(properties[0], "Title=Cross, country");
            }
            continue;
        }
        ASSERT_LT(samples, r.size());
        const ZPR_DataPoint &p = r[samples++];
        EXPECT_NEAR(now, p.ElapsedTime - 36000.0, 0.0006) << "the frame is the sample's time after the reference";
        ASSERT_EQ(properties[0].rfind("T=", 0), 0u);
        std::vector<std::string> t = Split(properties[0].substr(2), '|');
        ASSERT_EQ(t.size(), 6u) << "Longitude|Latitude|Altitude|Roll|Pitch|Yaw";
        EXPECT_NEAR(std::stod(t[0]), p.Longitude, 0.6e-7);
        EXPECT_NEAR(std::stod(t[1]), p.Latitude, 0.6e-7);
        EXPECT_NEAR(std::stod(t[2]), p.Altitude / 3.28, 0.0051) << "altitude in metres";
        EXPECT_NEAR(std::stod(t[3]), p.Roll, 0.0051);
        EXPECT_NEAR(std::stod(t[4]), p.Pitch, 0.0051);
        EXPECT_NEAR(std::stod(t[5]), p.Heading, 0.0051);
        for (std::size_t k = 1; k < properties.size(); ++k) {
            if (properties[k] == "Name=ASK,21") ++named;
            if (properties[k] == "Type=Air+FixedWing") ++typed;
            EXPECT_NE(properties[k].find('='), std::string::npos) << properties[k];
        }
    }
    EXPECT_EQ(samples, r.size()) << "one frame per sample";
    EXPECT_EQ(named, 1u) << "the aircraft is named, its comma escaped, once: a property that never changes";
    EXPECT_EQ(typed, 1u) << "its type, once";
}

}  // namespace
