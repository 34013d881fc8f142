// zrf export: what each format holds, where the files go, and which day the samples get.
#include <cstring>

#include "ZrfTool.h"

using namespace zrftest;

namespace {


TEST_F(ZrfTest, CsvHasUnitsInItsColumnNamesAndEveryValueAsRecorded) {
    std::vector<ZPR_DataPoint> r = Circle(40);
    r[3].Speedbrake = -0.5f;
    r[3].LandingLights = 1;
    fs::path file = recording("circle.zrf", r);
    Ran ran = zrf({"export", "--to", "csv", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string csv = zrtest::readText(scratch / "circle.csv");
    EXPECT_EQ(Count(csv, "\r\n"), 41u) << "RFC 4180 ends every line with CR LF";
    std::vector<std::string> lines = Lines(csv);
    ASSERT_EQ(lines.size(), 41u);
    std::vector<std::string> names = Split(lines[0]);
    ASSERT_EQ(names.size(), 36u);
    EXPECT_EQ(names[0], "time_utc");
    EXPECT_EQ(names[2], "latitude_deg");
    EXPECT_EQ(names[4], "altitude_m");
    EXPECT_EQ(names[5], "altitude_ft");
    EXPECT_EQ(names[23], "speedbrake_ratio");
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::vector<std::string> row = Split(lines[i + 1]);
        ASSERT_EQ(row.size(), names.size()) << lines[i + 1];
        EXPECT_EQ(std::stod(row[2]), r[i].Latitude) << "latitude read back exactly, row " << i;
        EXPECT_EQ(std::stod(row[3]), r[i].Longitude);
        EXPECT_NEAR(std::stod(row[5]) * 0.3048, r[i].Altitude / 3.28, 0.0002) << "international feet of the recorder's metres";
        EXPECT_EQ(std::stof(row[11]), r[i].Heading);
        EXPECT_EQ(row[10], "-10");
        EXPECT_EQ(row[28], std::to_string(r[i].LandingLights));
        EXPECT_EQ(lines[i + 1].find('e'), std::string::npos) << "no exponents: " << lines[i + 1];
    }
    EXPECT_EQ(Split(lines[1])[0], "2026-07-14T10:00:00.000Z");
    EXPECT_EQ(Split(lines[2])[0], "2026-07-14T10:00:00.500Z");
    EXPECT_EQ(Split(lines[4])[23], "-0.5");
}

TEST_F(ZrfTest, ExportsGoBesideTheRecordingIntoAFolderOrToStdout) {
    fs::path a = recording("a.zrf", Circle(10)), b = recording("b.zrf", Circle(12));
    ASSERT_EQ(zrf({"export", "--to", "kml", a.string()}).exit, 0);
    EXPECT_TRUE(fs::exists(scratch / "a.kml"));

    ASSERT_EQ(zrf({"export", "--to", "gpx", "-o", (scratch / "out").string() + "/", a.string(), b.string()}).exit, 0);
    EXPECT_TRUE(fs::exists(scratch / "out" / "a.gpx"));
    EXPECT_TRUE(fs::exists(scratch / "out" / "b.gpx"));

    ASSERT_EQ(zrf({"export", "--to", "geojson", "-o", (scratch / "named.json").string(), a.string()}).exit, 0);
    EXPECT_TRUE(fs::exists(scratch / "named.json"));

    Ran toStdout = zrf({"export", "--to", "gpx", "-o", "-", a.string()});
    EXPECT_EQ(toStdout.exit, 0);
    EXPECT_EQ(toStdout.out, zrtest::readText(scratch / "out" / "a.gpx"));
    EXPECT_EQ(toStdout.err, "") << "no progress when stderr is no terminal";

    Ran two = zrf({"export", "--to", "gpx", "-o", "-", a.string(), b.string()});
    EXPECT_EQ(two.exit, 2);
    EXPECT_NE(two.err.find("-o - writes one recording to stdout"), std::string::npos) << two.err;
}

#ifndef _WIN32
// util-linux's script runs zrf with a terminal for stdout and stderr.
TEST_F(ZrfTest, ABatchShowsItsProgressWhenStderrIsATerminal) {
    std::vector<std::string> files;
    for (const char *name : {"a.zrf", "b.zrf", "c.zrf", "d.zrf"}) files.push_back(recording(name, Circle(10)).string());
    std::string command = Quote(ZRF_BINARY) + " export --to gpx";
    for (const std::string &f : files) command += " " + Quote(f);
    Ran ran = run({"script", "-qec", command, "/dev/null"});
    ASSERT_EQ(ran.exit, 0) << ran.out << ran.err;
    EXPECT_NE(ran.out.find("zrf: 2/4 files (50%)"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("zrf: 4/4 files (100%)"), std::string::npos) << ran.out;
}
#endif

TEST_F(ZrfTest, AnExportNeverOverwritesTheRecordingItself) {
    fs::path a = recording("a.zrf", Circle(10));
    std::string before = zrtest::readText(a);
    Ran ran = zrf({"export", "--to", "csv", "-o", a.string(), a.string()});
    EXPECT_EQ(ran.exit, 2);
    EXPECT_NE(ran.err.find("would overwrite the recording itself"), std::string::npos) << ran.err;
    EXPECT_EQ(zrtest::readText(a), before);
}

// Two recordings of one name, from two folders, into one folder: the first one's output is
// written, the second is refused by name instead of replacing it, and the exit says so.
TEST_F(ZrfTest, TwoRecordingsOfOneNameIntoOneFolderWriteTheFirstAndRefuseTheSecond) {
    fs::create_directories(scratch / "north");
    fs::create_directories(scratch / "south");
    const std::string first = recording("north/flight.zrf", Circle(10)).string();
    const std::string second = recording("south/flight.zrf", Circle(30, 0.7)).string();
    const struct {
        std::vector<std::string> command;
        const char *output;
    } kCommands[] = {{{"export", "--to", "gpx"}, "flight.gpx"}, {{"report"}, "flight.html"}};
    for (const auto &c : kCommands) {
        SCOPED_TRACE(c.command.front());
        std::vector<std::string> alone = c.command, both = c.command;
        alone.insert(alone.end(), {"-o", "alone/", first});
        both.insert(both.end(), {"-o", "out/", first, second});
        ASSERT_EQ(zrf(alone).exit, 0);
        Ran ran = zrf(both);
        EXPECT_EQ(ran.exit, 2);
        EXPECT_NE(ran.err.find("was already written from another recording of that name"), std::string::npos) << ran.err;
        EXPECT_EQ(zrtest::readText(scratch / "out" / c.output), zrtest::readText(scratch / "alone" / c.output))
            << "the first recording's, not replaced by the second's";
    }
}

struct Dating {
    const char *story;
    float lastZulu;
    long long modified;   // seconds since 1970 UTC
    const char *firstTime;
};
ZR_PRINTS_STORY(Dating)

// 2026-03-01T00:00:30Z is 1772323230.
const Dating kDatings[] = {
    {"ASampleEarlierInTheDayThanTheFileIsOfTheFilesDay", 30.0f - 1.0f, 1772323230LL, "2026-03-01T00:00:20.000Z"},
    {"ASampleLaterInTheDayThanTheFileIsOfTheDayBefore", 86398.0f, 1772323230LL, "2026-02-28T23:59:49.000Z"},
    {"AFlightOverMidnightStartsTheDayBeforeTheFile", 5.0f, 1772323230LL, "2026-02-28T23:59:56.000Z"},
};

class Dates : public ZrfTest, public ::testing::WithParamInterface<Dating> {};

TEST_P(Dates, TheFilesModificationTimeDatesTheSamples) {
    const Dating &c = GetParam();
    std::vector<ZPR_DataPoint> r;
    for (int i = 9; i >= 0; --i) {
        float zulu = c.lastZulu - static_cast<float>(i);
        if (zulu < 0) zulu += 86400.0f;
        r.push_back(Sample(47.0 + 0.0001 * r.size(), 11.0, 1000.0, zulu));
    }
    fs::path file = recording("dated.zrf", r);
    SetModified(file, c.modified);
    ASSERT_EQ(zrf({"export", "--to", "csv", file.string()}).exit, 0);
    EXPECT_EQ(Split(Lines(zrtest::readText(scratch / "dated.csv"))[1])[0], c.firstTime);
}

INSTANTIATE_TEST_SUITE_P(Zrf, Dates, ::testing::ValuesIn(kDatings),
                         [](const ::testing::TestParamInfo<Dating> &info) { return std::string(info.param.story); });

TEST_F(ZrfTest, DateOverridesTheFilesDay) {
    fs::path file = recording("dated.zrf", Circle(5));
    SetModified(file, 1772323230LL);
    ASSERT_EQ(zrf({"export", "--to", "gpx", "--date", "2025-12-24", file.string()}).exit, 0);
    EXPECT_NE(zrtest::readText(scratch / "dated.gpx").find("<time>2025-12-24T10:00:00.000Z</time>"), std::string::npos);
}

// A jump of 50 km in half a second between sample 4 and 5.
std::vector<ZPR_DataPoint> Teleported() {
    std::vector<ZPR_DataPoint> r = Circle(10);
    for (std::size_t i = 5; i < r.size(); ++i) r[i].Latitude += 0.45;
    return r;
}

TEST_F(ZrfTest, ATeleportStartsANewTrackSegment) {
    fs::path file = recording("jump.zrf", Teleported());
    ASSERT_EQ(zrf({"export", "--to", "gpx", file.string()}).exit, 0);
    ASSERT_EQ(zrf({"export", "--to", "kml", file.string()}).exit, 0);
    ASSERT_EQ(zrf({"export", "--to", "geojson", file.string()}).exit, 0);
    std::string gpx = zrtest::readText(scratch / "jump.gpx");
    EXPECT_EQ(Count(gpx, "<trkseg>"), 2u);
    EXPECT_EQ(Count(gpx, "<trkpt "), 10u);
    EXPECT_EQ(Count(zrtest::readText(scratch / "jump.kml"), "<gx:Track>"), 2u);
    std::string json = zrtest::readText(scratch / "jump.geojson");
    EXPECT_NE(json.find("\"type\":\"MultiLineString\""), std::string::npos) << json;
    Ran info = zrf({"info", file.string()});
    EXPECT_NE(info.out.find(", 1 teleports"), std::string::npos) << info.out;
}

TEST_F(ZrfTest, GeoJsonIsCutAtTheAntimeridian) {
    std::vector<ZPR_DataPoint> r;
    for (int i = 0; i < 4; ++i) r.push_back(Sample(-16.0, 179.998 + 0.001 * i, 3000.0, 100.0f + i));   // 179.998 .. 180.001
    r[3].Longitude = -179.999;
    fs::path file = recording("dateline.zrf", r);
    ASSERT_EQ(zrf({"export", "--to", "geojson", "--date", "2026-07-14", file.string()}).exit, 0);
    std::string json = zrtest::readText(scratch / "dateline.geojson");
    EXPECT_NE(json.find("\"type\":\"MultiLineString\""), std::string::npos);
    EXPECT_NE(json.find("[180.0000000,-16.0000000,914.63]]"), std::string::npos) << "the first line ends on the meridian\n" << json;
    EXPECT_NE(json.find("[[[179.9980000,-16.0000000,914.63]"), std::string::npos) << json;
    EXPECT_NE(json.find("[[-180.0000000,-16.0000000,914.63],[-179.9990000,"), std::string::npos) << json;
    EXPECT_EQ(Count(json, "\"2026-07-14T"), 6u) << "a time for each position, the two cut points included";
}

TEST_F(ZrfTest, GeoJsonCutsWhereTheClimbingTurningLineMeetsTheAntimeridian) {
    // A quarter of the step lies west of the meridian: the cut point is a quarter of the way in
    // latitude, altitude and time.
    std::vector<ZPR_DataPoint> r{Sample(-16.000, 179.999, 3000.0, 100.0f), Sample(-16.004, -179.997, 3400.0, 101.0f)};
    fs::path file = recording("climbing-dateline.zrf", r);
    ASSERT_EQ(zrf({"export", "--to", "geojson", "--date", "2026-07-14", file.string()}).exit, 0);
    std::string json = zrtest::readText(scratch / "climbing-dateline.geojson");
    EXPECT_NE(json.find("[[[179.9990000,-16.0000000,914.63],[180.0000000,-16.0010000,945.12]],"), std::string::npos) << json;
    EXPECT_NE(json.find("[[-180.0000000,-16.0010000,945.12],[-179.9970000,-16.0040000,1036.59]]]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"coordTimes\":[[\"2026-07-14T00:01:40.000Z\",\"2026-07-14T00:01:40.250Z\"],"
                        "[\"2026-07-14T00:01:40.250Z\",\"2026-07-14T00:01:41.000Z\"]]"),
              std::string::npos)
        << json;
}

TEST_F(ZrfTest, ALoneSampleBeforeATeleportIsKeptAsASegmentOfItsOwn) {
    std::vector<ZPR_DataPoint> r = Circle(6);
    r[0].Latitude -= 1.0;   // a first sample far south, then the flight
    fs::path file = recording("alone.zrf", r);
    for (const char *to : {"gpx", "kml", "geojson"})
        ASSERT_EQ(zrf({"export", "--to", to, "--date", "2026-07-14", file.string()}).exit, 0) << to;
    std::string gpx = zrtest::readText(scratch / "alone.gpx");
    std::size_t first = gpx.find("<trkseg>"), second = gpx.find("<trkseg>", first + 1);
    ASSERT_NE(second, std::string::npos) << gpx;
    EXPECT_EQ(Count(gpx.substr(first, second - first), "<trkpt "), 1u) << gpx;
    EXPECT_EQ(Count(gpx.substr(second), "<trkpt "), 5u) << gpx;
    std::string kml = zrtest::readText(scratch / "alone.kml");
    EXPECT_EQ(Count(kml, "<gx:Track>"), 2u);
    EXPECT_EQ(Count(kml, "<gx:coord>"), 6u);
    // A GeoJSON line needs two different positions: the lone sample is left out, with a note.
    Ran geojson = zrf({"export", "--to", "geojson", "--date", "2026-07-14", "-o", "-", file.string()});
    EXPECT_NE(geojson.err.find("left out 1 stretches that stay in one place"), std::string::npos) << geojson.err;
    EXPECT_NE(geojson.out.find("\"type\":\"LineString\""), std::string::npos) << geojson.out;
    EXPECT_EQ(geojson.out.find("-34.4500000"), std::string::npos) << geojson.out;
    EXPECT_EQ(Count(geojson.out, "\"2026-07-14T"), 5u) << geojson.out;
}

TEST_F(ZrfTest, IgcHasItsDateRecordAndOneFixASecond) {
    fs::path file = recording("glide.zrf", Circle(8), Header("Aircraft\\Gliders\\ASK21\\ASK21.acf"));
    ASSERT_EQ(zrf({"export", "--to", "igc", "--date", "2026-07-14", file.string()}).exit, 0);
    std::vector<std::string> lines = Lines(zrtest::readText(scratch / "glide.igc"));
    EXPECT_EQ(lines[0].substr(0, 4), "AXZR");
    EXPECT_EQ(lines[1], "HFDTEDATE:140726,01");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HFGTYGLIDERTYPE:ASK21"), lines.end());
    std::vector<std::string> fixes;
    for (const std::string &l : lines)
        if (!l.empty() && l[0] == 'B') fixes.push_back(l);
    ASSERT_EQ(fixes.size(), 4u) << "8 samples half a second apart";
    // 10:00:00, 33°27.000'S (the circle starts at its east point), 70°38.306'W, no pressure altitude, 305 m.
    EXPECT_EQ(fixes[0], "B1000003327000S07038306WA0000000305");
    EXPECT_EQ(fixes[1].substr(0, 7), "B100001");
}

}  // namespace
