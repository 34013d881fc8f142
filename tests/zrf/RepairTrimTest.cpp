// zrf repair and zrf trim: new files made atomically, the recording itself left alone unless
// --in-place says otherwise, and never a whole record changed.
#include <cstring>

#include "ZrfTool.h"

using namespace zrftest;

namespace {

std::vector<std::string> FilesIn(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Header sizes a broken writer left, a path without terminator, three records and a cut one.
std::string Damaged(const std::vector<ZPR_DataPoint> &records) {
    ZPR_ZephraneConfig h = Header();
    h.HeaderSize = 300;
    h.RecordSize = 160;
    std::memset(h.UserAircraftPath, 'P', sizeof h.UserAircraftPath);
    return Bytes(h, records) + std::string(50, '\x55');
}

TEST_F(ZrfTest, RepairCutsTheCutRecordAndFixesTheHeaderKeepingEveryWholeRecord) {
    std::vector<ZPR_DataPoint> r = Circle(3);
    fs::path file = write("damaged.zrf", Damaged(r));
    std::string before = zrtest::readText(file);
    Ran ran = zrf({"repair", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string f = file.string() + ": ";
    for (const std::string &line : {f + "header size 300 set to 280", f + "record size 160 set to 144",
                                    f + "the aircraft path ended at its 255th character, as the recorder's paths do",
                                    f + "cut the 50-byte partial record at offset 712",
                                    f + "wrote " + (scratch / "damaged-repaired.zrf").string() + ", 3 records"})
        EXPECT_NE(ran.out.find(line + "\n"), std::string::npos) << line << "\nin\n" << ran.out;

    EXPECT_EQ(zrtest::readText(file), before) << "the recording itself is left as it was";
    std::string repaired = zrtest::readText(scratch / "damaged-repaired.zrf");
    ASSERT_EQ(repaired.size(), 280u + 3 * 144u);
    EXPECT_EQ(repaired.substr(280), before.substr(280, 3 * 144)) << "every whole record byte for byte";
    EXPECT_EQ(repaired.substr(24, 255), std::string(255, 'P'));
    EXPECT_EQ(repaired[279], '\0');
    EXPECT_EQ(zrf({"check", (scratch / "damaged-repaired.zrf").string()}).exit, 0);
    EXPECT_EQ(FilesIn(scratch), (std::vector<std::string>{"damaged-repaired.zrf", "damaged.zrf", "stderr.txt", "stdout.txt"}))
        << "no temporary left behind";
}

TEST_F(ZrfTest, RepairWritesOverTheRecordingOnlyWhenToldInPlace) {
    fs::path file = write("damaged.zrf", Damaged(Circle(3)));
    std::string before = zrtest::readText(file);
    Ran refused = zrf({"repair", file.string(), "-o", file.string()});
    EXPECT_EQ(refused.exit, 2);
    EXPECT_NE(refused.err.find("say --in-place to repair it there"), std::string::npos) << refused.err;
    EXPECT_EQ(zrtest::readText(file), before);

    Ran both = zrf({"repair", file.string(), "--in-place", "-o", "x.zrf"});
    EXPECT_EQ(both.exit, 2) << both.err;

    ASSERT_EQ(zrf({"repair", "--in-place", file.string()}).exit, 0);
    EXPECT_EQ(fs::file_size(file), 280u + 3 * 144u);
    EXPECT_EQ(zrf({"check", file.string()}).exit, 0);
    Ran again = zrf({"repair", "--in-place", file.string()});
    EXPECT_EQ(again.exit, 0);
    EXPECT_NE(again.out.find("nothing to repair, left as it was"), std::string::npos) << again.out;
}

TEST_F(ZrfTest, RepairLeavesWhatIsNotTheRecordersAlone) {
    ZPR_ZephraneConfig h = Header();
    h.FileVersion = 7;
    fs::path other = recording("other.zrf", Circle(3), h);
    Ran ran = zrf({"repair", other.string()});
    EXPECT_EQ(ran.exit, 1);
    EXPECT_NE(ran.err.find("file version 7, type 1: not this recorder's recording; repair leaves it alone"), std::string::npos)
        << ran.err;
    Ran cut = zrf({"repair", write("cut.zrf", std::string(100, '\0')).string()});
    EXPECT_EQ(cut.exit, 1);
    EXPECT_NE(cut.err.find("100 bytes, shorter than the 280-byte header; nothing to repair from"), std::string::npos) << cut.err;
    EXPECT_FALSE(fs::exists(scratch / "other-repaired.zrf"));
    EXPECT_FALSE(fs::exists(scratch / "cut-repaired.zrf"));
}

TEST_F(ZrfTest, RepairSaysWhichProblemsItNeverTouches) {
    std::vector<ZPR_DataPoint> r = Circle(4);
    r[2].Latitude = std::nan("");
    fs::path file = write("nan.zrf", Bytes(Header(), r) + "xyz");
    Ran ran = zrf({"repair", file.string()});
    EXPECT_EQ(ran.exit, 0);
    EXPECT_NE(ran.err.find("repair never changes a whole record (zrf check names them)"), std::string::npos) << ran.err;
    std::string repaired = zrtest::readText(scratch / "nan-repaired.zrf");
    EXPECT_EQ(repaired, zrtest::readText(file).substr(0, 280 + 4 * 144)) << "the NaN record is kept as it was";
}

struct TrimCase {
    const char *story;
    std::vector<std::string> window;
    std::size_t first, last;
};
ZR_PRINTS_STORY(TrimCase)

// A sample every half second from 10:00:00 zulu, records 0 .. 99.
const TrimCase kTrims[] = {
    {"SecondsOfTheRecording", {"--from", "10", "--to", "20"}, 20, 40},
    {"FractionsOfASecond", {"--from", "10.25", "--to", "20.5"}, 21, 41},
    {"ZuluTimes", {"--from", "10:00:10Z", "--to", "10:00:20z"}, 20, 40},
    {"OnlyAStart", {"--from", "10:00:45Z"}, 90, 99},
    {"OnlyAnEnd", {"--to", "2"}, 0, 4},
    {"AZuluStartAMinuteBeforeTheFirstSampleIsThatMorning", {"--from", "09:59Z", "--to", "10:00:10Z"}, 0, 20},
    {"AZuluEndJustAfterTheLastSampleIsThatMorning", {"--from", "10:00:40Z", "--to", "10:01:00Z"}, 80, 99},
};

class Trims : public ZrfTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(Trims, KeepTheWindowsRecordsAsTheyWere) {
    const TrimCase &c = GetParam();
    std::vector<ZPR_DataPoint> r = Circle(100);
    fs::path file = recording("flight.zrf", r);
    std::vector<std::string> args{"trim", file.string(), "-o", (scratch / "window.zrf").string()};
    args.insert(args.end(), c.window.begin(), c.window.end());
    Ran ran = zrf(args);
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string kept = zrtest::readText(scratch / "window.zrf");
    EXPECT_EQ(kept, Bytes(Header(), std::vector<ZPR_DataPoint>(r.begin() + c.first, r.begin() + c.last + 1)));
    EXPECT_NE(ran.out.find("kept records " + std::to_string(c.first) + " to " + std::to_string(c.last)), std::string::npos)
        << ran.out;
}

INSTANTIATE_TEST_SUITE_P(Zrf, Trims, ::testing::ValuesIn(kTrims),
                         [](const ::testing::TestParamInfo<TrimCase> &info) { return std::string(info.param.story); });

TEST_F(ZrfTest, TrimFindsAZuluTimeAfterMidnight) {
    fs::path file = recording("late.zrf", Circle(60, 0.5, -33.45, -70.66, 86390.0f));   // 23:59:50 to 00:00:19.5
    ASSERT_EQ(zrf({"trim", file.string(), "--from", "00:00:05Z"}).exit, 0);
    EXPECT_EQ(fs::file_size(scratch / "late-trimmed.zrf"), 280u + 144u * 30);
}

// Thirty hours at one sample a second from 2026-03-01T00:00:00Z, the file written at its end.
struct LongTrim {
    const char *story;
    std::vector<std::string> window;
    const char *first;   // as info dates the trimmed copy
};
ZR_PRINTS_STORY(LongTrim)

const LongTrim kLongTrims[] = {
    {"TheFirstHour", {"--to", "3599"}, "first      2026-03-01T00:00:00.0Z"},
    {"AnHourOverMidnight", {"--from", "84600", "--to", "88200"}, "first      2026-03-01T23:30:00.0Z"},
    {"TheLastHour", {"--from", "104400"}, "first      2026-03-02T05:00:00.0Z"},
};

class LongTrims : public ZrfTest, public ::testing::WithParamInterface<LongTrim> {};

TEST_P(LongTrims, ACopyOfAFlightLongerThanADayKeepsItsDate) {
    const LongTrim &c = GetParam();
    fs::path file = recording("long.zrf", Circle(30 * 3600, 1.0, -33.45, -70.66, 0.0f));
    SetModified(file, 1772323200LL + 30 * 3600);
    std::vector<std::string> args{"trim", file.string(), "-o", (scratch / "window.zrf").string()};
    args.insert(args.end(), c.window.begin(), c.window.end());
    Ran trim = zrf(args);
    ASSERT_EQ(trim.exit, 0) << trim.err;
    Ran info = zrf({"info", (scratch / "window.zrf").string()});
    EXPECT_NE(info.out.find(c.first), std::string::npos) << info.out;
}

INSTANTIATE_TEST_SUITE_P(Zrf, LongTrims, ::testing::ValuesIn(kLongTrims),
                         [](const ::testing::TestParamInfo<LongTrim> &info) { return std::string(info.param.story); });

TEST_F(ZrfTest, TrimRefusesWindowsItCannotRead) {
    fs::path file = recording("flight.zrf", Circle(10));
    struct Case { std::vector<std::string> window; int exit; const char *says; };
    const Case cases[] = {
        {{"--from", "25:00"}, 2, "--from 25:00: give seconds of the recording (90.5) or a zulu time (10:02:30Z)"},
        {{"--to", "ten"}, 2, "--to ten: give seconds"},
        {{}, 2, "trim needs --from, --to or both"},
        {{"--from", "100", "--to", "5"}, 1, "no samples between --from and --to; nothing written"},
        // A time of day without its zone could be local time: zrf asks rather than guesses.
        {{"--from", "23:59:55"}, 2, "--from 23:59:55: a time of day needs its zone, and a recording knows zulu only: write 23:59:55Z"},
        {{"--to", "10:02"}, 2, "--to 10:02: a time of day needs its zone, and a recording knows zulu only: write 10:02Z"},
        {{"--to", "90Z"}, 2, "--to 90Z: give seconds"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{"trim", file.string()};
        args.insert(args.end(), c.window.begin(), c.window.end());
        Ran ran = zrf(args);
        EXPECT_EQ(ran.exit, c.exit) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_FALSE(fs::exists(scratch / "flight-trimmed.zrf"));
    }
}

TEST_F(ZrfTest, APlotOfAFullRecordingIsThinnedToItsPixels) {
    fs::path file = recording("full.zrf", Circle(kRecordCapacity, 0.04));
    Ran ran = zrf({"plot", file.string(), "-o", (scratch / "full.svg").string(), "--date", "2026-07-14"});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string svg = zrtest::readText(scratch / "full.svg");
    EXPECT_LT(svg.size(), 200000u) << "250,000 samples, a few thousand pixels";
    for (const char *part : {"ASK21", "2026-07-14, 10:00:00 to 12:46:40 UTC", "Altitude, ft above mean sea level", "time, UTC",
                             "\xc2\xb0S", "\xc2\xb0W"})
        EXPECT_NE(svg.find(part), std::string::npos) << part;
}

TEST_F(ZrfTest, APlotNeedsSamples) {
    Ran ran = zrf({"plot", recording("empty.zrf", {}).string(), "-o", (scratch / "empty.svg").string()});
    EXPECT_EQ(ran.exit, 1);
    EXPECT_NE(ran.err.find("no usable samples to plot; nothing written"), std::string::npos) << ran.err;
    EXPECT_FALSE(fs::exists(scratch / "empty.svg"));
}

}  // namespace
