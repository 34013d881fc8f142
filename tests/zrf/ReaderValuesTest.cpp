// Values a reader of the exports may reject: courses and headings outside [0, 360), attitude
// angles no aircraft has, numbers too long to read, and speeds and tracks derived from
// samples with no time or no distance between them; and the text of every number written with
// a fixed count of decimals, the very text std::to_chars gives.
#include <charconv>
#include <regex>

#include "TextBuffer.h"
#include "ZrfTool.h"

using namespace zrftest;

namespace {

// Six samples a second apart, due north but for a hair to the west (a course of 359.998°),
// with headings at and around north, the recorder's 360 and a hair below 0 among them.
std::vector<ZPR_DataPoint> NorthByAHair() {
    const double kPi = 3.14159265358979323846;
    const float headings[] = {359.996f, 359.9999f, -0.001f, 360.0f, 0.004f, 359.5f};
    std::vector<ZPR_DataPoint> r;
    for (int i = 0; i < 6; ++i) {
        double lat = -33.0 + 0.001 * i;
        double lon = -70.0 - 0.001 * i * std::tan(0.002 * kPi / 180) / std::cos(33.0 * kPi / 180);
        r.push_back(Sample(lat, lon, 1000.0, 36000.0f + i, headings[i]));
    }
    return r;
}

// export --to FORMAT to stdout, with the tail number CloudAhoy needs.
std::vector<std::string> ExportToStdout(const std::string &format, const fs::path &file) {
    std::vector<std::string> args{"export", "--to", format, "-o", "-", file.string()};
    if (format == "cloudahoy" || format == "fdr") args.insert(args.end(), {"--tail", "N1"});
    return args;
}

struct Bearings {
    const char *format;
    const char *pattern;   // each group a course or a heading as printed
    std::size_t count;
};

// The course and heading fields of each export.
const Bearings kBearings[] = {
    {"gpx", "<gpxtpx:course>([^<]*)<", 6},
    {"cloudahoy", "\n\\d+\\.\\d{3},[^,]*,[^,]*,[^,]*,[^,]*,([^,]*),([^,]*),", 12},
    {"csv", "\n\\d{4}-[^,]*(?:,[^,]*){10},([^,]*),(?:[^,\r]*,){23}([^,\r]*)\r", 12},
    {"kml", "<gx:angles>(\\S+) ", 6},
    {"acmi", "T=[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|([^,\n]*)", 6},
    {"fdr", "\nDATA,[^,]*,[^,]*,[^,]*,[^,]*,([^,]*),", 6},
};

TEST_F(ZrfTest, EveryPrintedCourseAndHeadingIsFromZeroToBelow360) {
    fs::path file = recording("north.zrf", NorthByAHair());
    for (const Bearings &c : kBearings) {
        SCOPED_TRACE(c.format);
        Ran ran = zrf(ExportToStdout(c.format, file));
        ASSERT_EQ(ran.exit, 0) << ran.err;
        std::regex fields(c.pattern);
        std::size_t seen = 0;
        for (auto m = std::sregex_iterator(ran.out.begin(), ran.out.end(), fields); m != std::sregex_iterator(); ++m)
            for (std::size_t g = 1; g < m->size(); ++g, ++seen) {
                std::string text = (*m)[g];
                EXPECT_NE(text.substr(0, 1), "-") << text;
                EXPECT_GE(std::stod(text), 0.0) << text;
                EXPECT_LT(std::stod(text), 360.0) << text;
            }
        EXPECT_EQ(seen, c.count) << ran.out;
    }
}

TEST_F(ZrfTest, AnAttitudeBeyondAFullTurnIsFlaggedAndLeftOutOfExports) {
    std::vector<ZPR_DataPoint> r = Circle(10);
    r[1].Pitch = -90.0f, r[1].Roll = 180.0f, r[1].Heading = 360.0f;   // the ends of X-Plane's ranges
    r[3].Heading = 1e30f;
    r[5].Pitch = -3e38f;
    r[7].Roll = 1e20f;
    fs::path file = recording("spun.zrf", r);
    Ran check = zrf({"check", file.string()});
    EXPECT_EQ(check.exit, 1);
    const std::string f = file.string() + ": ";
    const std::string expected[] = {
        f + "record 3 at offset 712: heading 1e+30 degrees is beyond a full turn (-360 .. 360), no attitude",
        f + "record 5 at offset 1000: pitch -3e+38 degrees is beyond a full turn (-360 .. 360), no attitude",
        f + "record 7 at offset 1288: roll 1e+20 degrees is beyond a full turn (-360 .. 360), no attitude",
    };
    for (const std::string &line : expected) EXPECT_NE(check.out.find(line + "\n"), std::string::npos) << line << "\nin\n" << check.out;
    EXPECT_EQ(Lines(check.out).size(), std::size(expected)) << check.out;

    for (const char *format : {"cloudahoy", "kml", "acmi", "fdr"}) {
        Ran ran = zrf(ExportToStdout(format, file));
        EXPECT_EQ(ran.exit, 0) << format << ": " << ran.err;
        EXPECT_NE(ran.err.find("left out 3 records that hold no usable sample (3, 5, 7)"), std::string::npos) << ran.err;
        std::smatch longest;
        EXPECT_FALSE(std::regex_search(ran.out, longest, std::regex("[0-9]{12,}"))) << format << ": " << longest.str();
    }
}

TEST_F(ZrfTest, CheckSaysAValueOfAnySizeInAFewDigits) {
    std::vector<ZPR_DataPoint> r = Circle(6);
    r[1].Longitude = 1e300;
    r[2].Latitude = -1e20;
    r[3].Altitude = 3.5e9;
    r[4].ElapsedTime = 1e30f;
    fs::path file = recording("vast.zrf", r);
    Ran check = zrf({"check", file.string()});
    EXPECT_EQ(check.exit, 1);
    for (const char *says : {"record 1 at offset 424: longitude 1e+300 is outside -180 .. 180",
                             "record 2 at offset 568: latitude -1e+20 is outside -90 .. 90",
                             "record 3 at offset 712: altitude 3.5e+09 ft is outside -2000 .. 3000000 ft",
                             "record 4 at offset 856: zulu time 1e+30 s is outside a day (0 .. 86400)"})
        EXPECT_NE(check.out.find(says), std::string::npos) << says << "\nin\n" << check.out;
    for (const std::string &line : Lines(check.out)) EXPECT_LT(line.size(), 120u + file.string().size()) << line;
}

// --- motion derived from samples that do not move apart ----------------------------------------

// Eastbound at about 93 m/s, a sample a second from 00:00:01 zulu, the nose east.
std::vector<ZPR_DataPoint> East(int samples) {
    std::vector<ZPR_DataPoint> r;
    for (int i = 0; i < samples; ++i) r.push_back(Sample(-33.0, -70.0 + 0.001 * i, 1000.0, 1.0f + i, 90.0f));
    return r;
}

struct Still {
    const char *story;
    std::vector<ZPR_DataPoint> (*records)();
    std::size_t row;            // the point whose motion is looked at
    double metresPerSecond;     // as the CSV gives it
    double course;
};
ZR_PRINTS_STORY(Still)

const Still kStills[] = {
    {"TwoSamplesAtTheSameTimeKeepTheMotionBefore",
     [] {
         std::vector<ZPR_DataPoint> r = East(6);
         for (std::size_t i = 3; i < r.size(); ++i) r[i].ElapsedTime -= 1.0f;
         return r;
     },
     3, 93.256, 90.0},
    // The float after 3.0 is 0.24 microseconds later: 93 m over that is no speed.
    {"SamplesAFloatsWidthApartKeepTheMotionBefore",
     [] {
         std::vector<ZPR_DataPoint> r = East(6);
         for (std::size_t i = 3; i < r.size(); ++i) r[i].ElapsedTime -= 1.0f;
         r[3].ElapsedTime = std::nextafter(r[2].ElapsedTime, 10.0f);
         return r;
     },
     3, 93.256, 90.0},
    {"StandingStillKeepsTheTrackAtAStandstill",
     [] {
         std::vector<ZPR_DataPoint> r = East(8);
         for (std::size_t i = 4; i < r.size(); ++i) r[i].Longitude = r[3].Longitude, r[i].Heading = 10.0f;
         return r;
     },
     6, 0.0, 90.0},
    {"BeforeItFirstMovesItsTrackIsItsHeading",
     [] {
         std::vector<ZPR_DataPoint> r = East(8);
         for (std::size_t i = 0; i < 3; ++i) r[i].Longitude = r[3].Longitude;
         return r;
     },
     1, 0.0, 90.0},
    {"ALoneSampleBetweenTeleportsKeepsTheTrackAndStands",
     [] {
         std::vector<ZPR_DataPoint> r = East(8);
         r[4].Latitude += 1.0;   // 111 km north for one sample, and back
         return r;
     },
     4, 0.0, 90.0},
};

class StillMotion : public ZrfTest, public ::testing::WithParamInterface<Still> {};

TEST_P(StillMotion, DerivedSpeedsAndTracksStayFiniteAndHold) {
    const Still &c = GetParam();
    fs::path file = recording("still.zrf", c.records());
    // Dated 1970-01-01, a time keeps the zulu float's own precision.
    Ran ran = zrf({"export", "--to", "csv", "--date", "1970-01-01", "-o", "-", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::vector<std::string> lines = Lines(ran.out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> row = Split(lines[i]);
        ASSERT_EQ(row.size(), 36u) << lines[i];
        EXPECT_LT(std::stod(row[34]), 100.0) << "no speed past the aircraft's, row " << i - 1;
        EXPECT_LT(std::fabs(std::stod(row[33])), 1.0) << "level flight, row " << i - 1;
    }
    ASSERT_GT(lines.size(), c.row + 1);
    std::vector<std::string> row = Split(lines[c.row + 1]);
    EXPECT_NEAR(std::stod(row[34]), c.metresPerSecond, 0.01) << lines[c.row + 1];
    EXPECT_NEAR(std::stod(row[35]), c.course, 0.01) << lines[c.row + 1];
}

INSTANTIATE_TEST_SUITE_P(Zrf, StillMotion, ::testing::ValuesIn(kStills),
                         [](const ::testing::TestParamInfo<Still> &info) { return std::string(info.param.story); });

// The quick way (an integer of the scaled value) against to_chars's exact rounding: halves
// exact in binary go to the even digit, values a hair above a half in binary (0.45 is
// 0.4500000000000000111...) go up though their scaled double reads as the half itself, the
// sign of a value that rounds to zero stays, and values past the 32 bits of the quick way.
TEST(FixedDecimals, EveryValueIsWrittenAsToCharsWritesIt) {
    struct Value {
        double v;
        int decimals;
    };
    const Value kValues[] = {
        {0.0, 0}, {0.0, 2}, {-0.0, 2}, {0.5, 0}, {2.5, 0}, {3.5, 0}, {-2.5, 0}, {-3.5, 0},
        {0.125, 2}, {0.375, 2}, {-1.25, 1}, {0.45, 1}, {0.55, 1}, {0.055, 2}, {0.0025, 3}, {6.5e-07, 7},
        {1.005, 2}, {2.675, 2}, {-0.4, 0}, {-0.004, 2}, {-12.345678, 3}, {179.9999999, 7}, {-179.99999995, 7},
        {47.123456789, 9}, {3999999999.4, 0}, {3.9999999994, 9}, {4294967295.0, 0}, {4294967296.0, 0},
        {4294967296.5, 1}, {-5e9, 2}, {1e15, 2}, {123456.7890123, 9}, {1e300, 0}, {1e-300, 9}, {0.1, 10},
    };
    for (const Value &c : kValues) {
        char expected[400];
        const char *end = std::to_chars(expected, expected + sizeof expected, c.v, std::chars_format::fixed, c.decimals).ptr;
        zrf::TextBuffer out;
        out.fixed(c.v, c.decimals);
        EXPECT_EQ(out.view(), std::string_view(expected, static_cast<std::size_t>(end - expected)))
            << c.v << " with " << c.decimals << " decimals";
    }
}

}  // namespace
