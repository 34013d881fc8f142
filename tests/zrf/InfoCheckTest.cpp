// zrf info and zrf check on recordings of known shape.
#include "ZrfTool.h"

using namespace zrftest;

namespace {

// 101 samples a second apart flying due north at about 100 m/s, climbing 1000 to 2000 ft.
std::vector<ZPR_DataPoint> NorthboundClimb() {
    std::vector<ZPR_DataPoint> out;
    for (int i = 0; i <= 100; ++i)
        out.push_back(Sample(47.0 + i * 0.0009, 11.0, 1000.0 + 10.0 * i, 43200.0f + i, 0.0f));
    return out;
}

TEST_F(ZrfTest, InfoTellsWhatAFlightHolds) {
    fs::path file = recording("climb.zrf", NorthboundClimb());
    Ran ran = zrf({"info", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    const std::string expected[] = {
        "  file       14824 bytes: 280-byte header, 101 records of 144 bytes",
        "  header     version 3, type 1, frame offset 0, 10.0 samples per second",
        "  aircraft   Aircraft/Gliders/ASK21/ASK21.acf",
        "  records    101",
        "  duration   00:01:40 (100.0 s)",
        "  first      2026-07-14T12:00:00.0Z  47.000000 N  11.000000 E  1000 ft",
        "  last       2026-07-14T12:01:40.0Z  47.090000 N  11.000000 E  2000 ft",
        "  distance   10.01 km (5.40 NM)",
        "  altitude   lowest 1000 ft, highest 2000 ft",
    };
    for (const std::string &line : expected) EXPECT_NE(ran.out.find(line + "\n"), std::string::npos) << line << "\nin\n" << ran.out;
}

TEST_F(ZrfTest, InfoJsonGivesScriptsOneObjectALinePerFile) {
    fs::path a = recording("a.zrf", NorthboundClimb());
    fs::path b = recording("b.zrf", {}, Header("Aircraft/\"Quoted\"\\Odd.acf"));
    Ran ran = zrf({"info", "--json", "--date", "2026-07-14", a.string(), b.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::vector<std::string> lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), 2u) << ran.out;
    EXPECT_EQ(lines[0].front(), '{');
    EXPECT_EQ(lines[0].back(), '}');
    for (const char *field : {"\"records\":101", "\"durationSeconds\":100.000", "\"recordedFps\":10",
                              "\"first\":{\"record\":0,\"time\":\"2026-07-14T12:00:00.000Z\",\"latitude\":47,\"longitude\":11",
                              "\"lowestFeet\":1000.0", "\"highestFeet\":2000.0", "\"aircraft\":\"Aircraft/Gliders/ASK21/ASK21.acf\""})
        EXPECT_NE(lines[0].find(field), std::string::npos) << field << " in " << lines[0];
    for (const char *field : {"\"records\":0", "\"first\":null", "\"aircraft\":\"Aircraft/\\\"Quoted\\\"\\\\Odd.acf\""})
        EXPECT_NE(lines[1].find(field), std::string::npos) << field << " in " << lines[1];
}

TEST_F(ZrfTest, CheckNamesEveryProblemByRecordOrOffset) {
    std::vector<ZPR_DataPoint> r = NorthboundClimb();
    r.resize(12);
    r[2].Latitude = 91.5;
    r[4].ElapsedTime = r[3].ElapsedTime - 5.0f;    // time runs back 5 s
    r[6].Longitude = 12.5;                          // 100 km east in a second: teleported
    r[7].Longitude = 12.5;                          // and back, past the zero record 8
    r[8] = ZPR_DataPoint{};
    r[10].Heading = std::numeric_limits<float>::infinity();
    ZPR_ZephraneConfig h = Header();
    h.FileVersion = 2;
    std::memset(h.UserAircraftPath, 'A', sizeof h.UserAircraftPath);
    fs::path file = write("faults.zrf", Bytes(h, r) + std::string(7, '\0'));

    Ran ran = zrf({"check", file.string()});
    EXPECT_EQ(ran.exit, 1);
    std::string f = file.string() + ": ";
    const std::string expected[] = {
        f + "offset 8: file version 2, not the recorder's 3",
        f + "offset 24: the aircraft path has no terminator in its 256 bytes",
        f + "record 2 at offset 568: latitude 91.500000 is outside -90 .. 90",
        f + "record 4 at offset 856: time runs backwards: 43198.000 s after 43203.000 s of record 3",
        f + "record 6 at offset 1144: jump of 113.740 km in 1.000 s since record 5, faster than any aircraft (a teleport)",
        f + "record 8 at offset 1432: all 144 bytes are zero",
        f + "record 9 at offset 1576: jump of 113.735 km in 2.000 s since record 7, faster than any aircraft (a teleport)",
        f + "record 10 at offset 1720: heading is not a number or infinite",
        f + "offset 2008: 7 bytes after the last whole record, less than a 144-byte record (a cut write)",
    };
    // In file order: the header's problems, then each record's as the records are walked.
    std::size_t after = 0;
    for (const std::string &line : expected) {
        std::size_t at = ran.out.find(line + "\n", after);
        EXPECT_NE(at, std::string::npos) << line << "\nin this order in\n" << ran.out;
        if (at != std::string::npos) after = at + line.size();
    }
    EXPECT_EQ(Lines(ran.out).size(), std::size(expected)) << ran.out;
}

TEST_F(ZrfTest, CheckNamesTheFirstTenOfManyBadRecordsAndCountsTheRest) {
    std::vector<ZPR_DataPoint> r(1000);   // all zero
    Ran ran = zrf({"check", recording("zeros.zrf", r).string()});
    EXPECT_EQ(ran.exit, 1);
    std::vector<std::string> lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), 11u) << ran.out;
    EXPECT_NE(lines[9].find("record 9 at offset 1576: all 144 bytes are zero"), std::string::npos);
    EXPECT_NE(lines[10].find("... and 990 more all-zero records"), std::string::npos) << lines[10];
}

TEST_F(ZrfTest, MidnightIsANewDayNotTimeRunningBackwards) {
    std::vector<ZPR_DataPoint> r;
    const float zulu[] = {86397, 86398, 86399, 0, 1, 2};
    for (int i = 0; i < 6; ++i) r.push_back(Sample(47.0 + i * 0.0009, 11.0, 1000.0, zulu[i]));
    fs::path file = recording("midnight.zrf", r);
    Ran check = zrf({"check", file.string()});
    EXPECT_EQ(check.exit, 0) << check.out;
    Ran info = zrf({"info", "--date", "2026-12-31", file.string()});
    EXPECT_NE(info.out.find("first      2026-12-31T23:59:57.0Z"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("last       2027-01-01T00:00:02.0Z"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("duration   00:00:05"), std::string::npos) << info.out;
}

// Steps between two neighbouring samples of a northbound flight, and what check makes of them.
struct Step {
    const char *story;
    double metresNorth;     // from sample 2 to sample 3
    float seconds;          // from sample 2 to sample 3; negative runs back
    float zuluOfSample3;    // instead of the step's time, when not negative
    const char *says;       // the finding about record 3, or "valid"
};
ZR_PRINTS_STORY(Step)

const Step kSteps[] = {
    {"Time stepping back half a second runs backwards", 100.0, -0.5f, -1,
     "record 3 at offset 712: time runs backwards: 43201.500 s after 43202.000 s of record 2"},
    {"Time standing still is no fault", 0.0, 0.0f, -1, "valid, 6 records"},
    {"Ninety metres with no time between is jitter, not a teleport", 90.0, 0.0f, -1, "valid, 6 records"},
    {"A hundred and twenty metres with no time between is a teleport", 120.0, 0.0f, -1,
     "record 3 at offset 712: jump of 0.120 km in 0.000 s since record 2"},
    {"The Space Shuttle re-entering at 7.8 km a second is flying, not teleporting", 7800.0, 1.0f, -1, "valid, 6 records"},
    {"Three hundred kilometres in a twenty-fifth of a second is a teleport", 300000.0, 0.04f, -1,
     "record 3 at offset 712: jump of 300.000 km in 0.0"},
    {"A zulu time of exactly 86400 seconds is outside the day", 100.0, 1.0f, 86400.0f,
     "record 3 at offset 712: zulu time 86400.000 s is outside a day (0 .. 86400)"},
};

class Steps : public ZrfTest, public ::testing::WithParamInterface<Step> {};

TEST_P(Steps, CheckJudgesTheStepBetweenTwoSamples) {
    const Step &c = GetParam();
    const double kDegreesPerMetre = 1.0 / 111194.93;   // of latitude, on the mean earth radius
    std::vector<ZPR_DataPoint> r;
    double lat = 47.0;
    float zulu = 43200.0f;
    for (int i = 0; i < 6; ++i) {
        r.push_back(Sample(lat, 11.0, 1000.0, zulu));
        double metres = i == 2 ? c.metresNorth : 100.0;
        float seconds = i == 2 ? c.seconds : 1.0f;
        lat += metres * kDegreesPerMetre;
        zulu += seconds;
    }
    if (c.zuluOfSample3 >= 0) r[3].ElapsedTime = c.zuluOfSample3;
    fs::path file = recording("steps.zrf", r);
    Ran ran = zrf({"check", file.string()});
    EXPECT_NE(ran.out.find(file.string() + ": " + c.says), std::string::npos) << ran.out;
    EXPECT_EQ(ran.exit, std::string(c.says).rfind("valid", 0) == 0 ? 0 : 1) << ran.out;
}

INSTANTIATE_TEST_SUITE_P(Zrf, Steps, ::testing::ValuesIn(kSteps), zrtest::StoryName());

}  // namespace
