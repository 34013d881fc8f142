// The exports opened by the programs pilots use: gpsbabel reads the tracks back, xmllint
// finds the XML well-formed. Those programs are Linux ones, so the Windows suite skips this.
#ifndef _WIN32

#include <cstdlib>

#include "ZrfTool.h"

using namespace zrftest;

namespace {

struct Fix {
    double lat, lon, alt, time;   // time: seconds of the day
    std::string date;             // as unicsv writes it: 2026/07/14
};

// gpsbabel's unicsv: No,Latitude,Longitude, then what it read (Altitude, Speed, Course, Date, Time).
std::vector<Fix> ReadUnicsv(const std::string &text) {
    std::vector<Fix> fixes;
    std::vector<std::string> lines = Lines(text);
    if (lines.empty()) return fixes;
    std::vector<std::string> names = Split(lines[0]);
    auto column = [&](const char *name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };
    int altitude = column("Altitude"), time = column("Time"), date = column("Date");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f = Split(lines[i]);
        if (f.size() != names.size() || f.size() < 3) continue;
        Fix x{std::stod(f[1]), std::stod(f[2]), 0, -1, ""};
        if (altitude >= 0) x.alt = std::stod(f[altitude]);
        if (date >= 0) x.date = f[date];
        if (time >= 0) {
            std::vector<std::string> hms = Split(f[time], ':');
            if (hms.size() == 3) x.time = std::stod(hms[0]) * 3600 + std::stod(hms[1]) * 60 + std::stod(hms[2]);
        }
        fixes.push_back(x);
    }
    return fixes;
}

struct Consumer {
    const char *story;
    const char *format;      // zrf's --to
    const char *babel;       // gpsbabel's -i
    const char *kind;        // -t tracks, -r routes (gpsbabel reads a GeoJSON line as a route)
    bool timesAndAltitudes;  // gpsbabel reads them back
    bool xml;
    bool perSecond;          // IGC: one fix per second
    double metresPerFoot;    // as the altitude is read back: the recorder's 1/3.28, or gpsbabel's own
};
ZR_PRINTS_STORY(Consumer)

const Consumer kConsumers[] = {
    {"GpsbabelReadsTheGpxTrackBack", "gpx", "gpx", "-t", true, true, false, 1 / 3.28},
    {"GpsbabelReadsTheKmlTrackBack", "kml", "kml", "-t", true, true, false, 1 / 3.28},
    {"GpsbabelReadsTheGeoJsonLineBack", "geojson", "geojson", "-r", false, false, false, 1 / 3.28},
    {"GpsbabelReadsTheIgcFixesBack", "igc", "igc", "-t", true, false, true, 1 / 3.28},
    // The universal CSV reader takes altitude_ft, in international feet of the recorder's metres.
    {"GpsbabelReadsTheCsvAltitudesAndTimes", "csv", "unicsv,utc=0", "-t", true, false, false, 1 / 3.28},
};

class Consumers : public ZrfTest, public ::testing::WithParamInterface<Consumer> {};

TEST_P(Consumers, OpenTheExportWithEveryPointAsPrinted) {
    const Consumer &c = GetParam();
    std::vector<ZPR_DataPoint> r = Circle(400);   // southern and western hemisphere: signs matter
    fs::path file = recording("circle.zrf", r);
    ASSERT_EQ(zrf({"export", "--to", c.format, "--date", "2026-07-14", file.string()}).exit, 0);
    fs::path exported = scratch / (std::string("circle.") + c.format);

    if (c.xml) {
        Ran lint = run({"xmllint", "--noout", exported.string()});
        EXPECT_EQ(lint.exit, 0) << lint.err;
    }
    Ran babel = run({"gpsbabel", c.kind, "-i", c.babel, "-f", exported.string(), "-o", "unicsv,utc=0", "-F", "-"});
    ASSERT_EQ(babel.exit, 0) << babel.err;
    std::vector<Fix> fixes = ReadUnicsv(babel.out);

    std::vector<const ZPR_DataPoint *> expected;
    for (const ZPR_DataPoint &p : r)
        if (!c.perSecond || expected.empty() || std::floor(p.ElapsedTime) != std::floor(expected.back()->ElapsedTime))
            expected.push_back(&p);
    ASSERT_EQ(fixes.size(), expected.size()) << babel.out.substr(0, 400);
    // unicsv prints 6 decimals of a degree and 1 of a metre; IGC holds thousandths of a minute.
    double degrees = c.perSecond ? 0.5 / 60000 + 0.5e-6 : 0.5e-6 + 0.5e-7;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        const ZPR_DataPoint &p = *expected[i];
        EXPECT_NEAR(fixes[i].lat, p.Latitude, degrees) << "point " << i;
        EXPECT_NEAR(fixes[i].lon, p.Longitude, degrees) << "point " << i;
        if (!c.timesAndAltitudes) continue;
        EXPECT_NEAR(fixes[i].alt, p.Altitude * c.metresPerFoot, c.perSecond ? 0.51 : 0.056) << "point " << i;
        double seconds = c.perSecond ? std::floor(p.ElapsedTime) : p.ElapsedTime;
        EXPECT_NEAR(fixes[i].time, seconds, 0.0006) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Zrf, Consumers, ::testing::ValuesIn(kConsumers),
                         [](const ::testing::TestParamInfo<Consumer> &info) { return std::string(info.param.story); });

// A repaired file whose time runs back 5 s for ten samples: IGC's fixes hold the time of day
// only, and a reader takes an earlier one for the next day's. Eight fall before a second already
// written; the other two share the last written second, which one fix a second thins out anyway.
TEST_F(ZrfTest, GpsbabelDatesEveryIgcFixAsZrfDoesWhenTimeRunsBack) {
    std::vector<ZPR_DataPoint> r = Circle(40);
    for (std::size_t i = 20; i < 30; ++i) r[i].ElapsedTime -= 5.0f;
    fs::path file = recording("back.zrf", r);
    Ran ran = zrf({"export", "--to", "igc", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_NE(ran.err.find("left out 8 samples timed before a fix already written, from record 20"), std::string::npos) << ran.err;
    Ran babel = run({"gpsbabel", "-t", "-i", "igc", "-f", (scratch / "back.igc").string(), "-o", "unicsv,utc=0", "-F", "-"});
    ASSERT_EQ(babel.exit, 0) << babel.err;
    std::vector<Fix> fixes = ReadUnicsv(babel.out);
    ASSERT_EQ(fixes.size(), 15u) << babel.out;   // 10:00:00 .. 10:00:09, then 10:00:15 .. 10:00:19
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        EXPECT_EQ(fixes[i].date, "2026/07/14") << "fix " << i;
        if (i) {
            EXPECT_GT(fixes[i].time, fixes[i - 1].time) << "fix " << i;
        }
    }
}

// Shapely (GEOS) finds a line invalid unless it has two different positions.
TEST_F(ZrfTest, ShapelyFindsTheGeoJsonGeometryValid) {
    std::vector<ZPR_DataPoint> r = Circle(20, 1.0);
    for (std::size_t i = 5; i < 9; ++i) r[i] = r[4], r[i].Latitude += 1.0, r[i].ElapsedTime = r[4].ElapsedTime + (i - 4);   // standing elsewhere
    r[9].Latitude -= 1.0;                                                                                            // one sample away
    fs::path file = recording("places.zrf", r);
    Ran ran = zrf({"export", "--to", "geojson", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_NE(ran.err.find("left out 2 stretches that stay in one place"), std::string::npos) << ran.err;
    Ran shapely = run({"/usr/bin/python3", "-c",
                       "import json, sys; from shapely.geometry import shape\n"
                       "g = shape(json.load(open(sys.argv[1]))['features'][0]['geometry'])\n"
                       "print(g.geom_type, len(g.geoms), g.is_valid)",
                       (scratch / "places.geojson").string()});
    ASSERT_EQ(shapely.exit, 0) << shapely.err;
    EXPECT_EQ(shapely.out, "MultiLineString 2 True\n");   // before and after the stops
}

TEST_F(ZrfTest, GpsbabelKeepsTheSegmentsATeleportStarts) {
    std::vector<ZPR_DataPoint> r = Circle(20);
    for (std::size_t i = 10; i < r.size(); ++i) r[i].Latitude += 0.45;
    fs::path file = recording("jump.zrf", r);
    ASSERT_EQ(zrf({"export", "--to", "gpx", file.string()}).exit, 0);
    Ran babel = run({"gpsbabel", "-t", "-i", "gpx", "-f", (scratch / "jump.gpx").string(), "-o", "gpx", "-F", "-"});
    ASSERT_EQ(babel.exit, 0) << babel.err;
    std::size_t segments = 0;
    for (std::size_t at = babel.out.find("<trkseg>"); at != std::string::npos; at = babel.out.find("<trkseg>", at + 1)) ++segments;
    EXPECT_EQ(segments, 2u);
}

TEST_F(ZrfTest, AnAircraftPathOfAnyBytesStaysWellFormedXml) {
    std::string path = "Aircraft/<Caf\xe9> & \"Bar\"/\x01odd\xff.acf";   // Latin-1 and a control character
    fs::path file = recording("odd.zrf", Circle(5), Header(path));
    for (const char *format : {"gpx", "kml"}) {
        ASSERT_EQ(zrf({"export", "--to", format, file.string()}).exit, 0);
        Ran lint = run({"xmllint", "--noout", (scratch / (std::string("odd.") + format)).string()});
        EXPECT_EQ(lint.exit, 0) << format << ": " << lint.err;
    }
    EXPECT_NE(zrtest::readText(scratch / "odd.gpx").find("<name>?odd\xc3\xbf</name>"), std::string::npos);
}


TEST_F(ZrfTest, RsvgRendersThePlot) {
    fs::path file = recording("circle.zrf", Circle(400));
    ASSERT_EQ(zrf({"plot", file.string(), "-o", (scratch / "circle.svg").string()}).exit, 0);
    Ran lint = run({"xmllint", "--noout", (scratch / "circle.svg").string()});
    EXPECT_EQ(lint.exit, 0) << lint.err;
    Ran render = run({"rsvg-convert", "-o", (scratch / "circle.png").string(), (scratch / "circle.svg").string()});
    ASSERT_EQ(render.exit, 0) << render.err;
    std::string png = zrtest::readText(scratch / "circle.png");
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace

#endif
