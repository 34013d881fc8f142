// The apt.dat reader on texts made to order: what it keeps of an airport, what a damaged row
// costs (that row, counted, and nothing else), the versions it reads, and files that replace
// others' airports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "airports/Airports.h"
#include "support/StoryName.h"

namespace {

using zrf::AirportData;
using zrf::AptDatReader;
using zrf::Place;

// Innsbruck as a 1100 file has it, with the taxiway rows the reader passes over.
const std::string kInnsbruck =
    "1    1907 0 0 LOWI Innsbruck Kranebitten\n"
    "1302 city Innsbruck\n"
    "100 45.00 1 0 0.25 1 2 1 08 47.25888000 11.33081000 0.00 0.00 3 0 0 1 26 47.26169000 11.35697000 0.00 0.00 3 0 0 1\n"
    "110 1 0.25 0.0000 Taxiway A\n"
    "111 47.25950000 11.34000000\n"
    "113 47.25960000 11.34100000\n"
    "1201 47.25950000 11.34000000 both 0 A_start\n"
    "1202 0 1 twoway taxiway A\n"
    "20 47.26000000 11.34000000 90.00 0 2 {@Y}A\n";
const std::string kHeader = "I\n1100 Version - data cycle 2024.01, build 20240101, metadata AptXP1100.\n\n";
const Place kAtInnsbruck{47.2603, 11.3439, 5000};

AirportData ReadText(const std::string &text, const std::vector<Place> &places = {kAtInnsbruck}, std::size_t piece = 0) {
    AirportData data;
    AptDatReader reader(data, places, false);
    reader.beginFile("apt.dat");
    if (piece == 0) piece = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += piece) reader.feed(std::string_view(text).substr(at, piece));
    reader.endFile();
    return data;
}

TEST(AptDatReader, KeepsAnAirportsHeaderAndRunwayAsTheFormatGivesThem) {
    AirportData data = ReadText(kHeader + kInnsbruck + "99\n");
    ASSERT_EQ(data.airports.size(), 1u);
    const zrf::Airport &lowi = data.airports[0];
    EXPECT_EQ(lowi.code, "LOWI");
    EXPECT_EQ(lowi.name, "Innsbruck Kranebitten");
    EXPECT_EQ(lowi.kind, zrf::AirportKind::Land);
    EXPECT_EQ(lowi.elevationFeet, 1907);
    ASSERT_EQ(lowi.runways.size(), 1u);
    const zrf::Runway &r = lowi.runways[0];
    EXPECT_EQ(r.widthMetres, 45);
    EXPECT_EQ(r.ends[0].number, "08");
    EXPECT_EQ(r.ends[1].number, "26");
    EXPECT_DOUBLE_EQ(r.ends[1].latitude, 47.26169);
    EXPECT_DOUBLE_EQ(r.ends[1].longitude, 11.35697);
    EXPECT_NEAR(lowi.latitude, (47.25888 + 47.26169) / 2, 1e-6);   // the runway's middle
    EXPECT_NEAR(lowi.longitude, (11.33081 + 11.35697) / 2, 1e-6);
    ASSERT_EQ(data.files.size(), 1u);
    EXPECT_EQ(data.files[0].version, 1100);
    EXPECT_EQ(data.files[0].damagedLines, 0u);
    EXPECT_TRUE(data.found());
    EXPECT_EQ(zrf::DescribeAirportData(data), "airport data: 1 apt.dat file, 0 damaged lines skipped");
}

TEST(AptDatReader, ReadsTheDisplacedThresholdOfEachEnd) {
    AirportData data = ReadText(kHeader +
                                "1 1907 0 0 LOWI Innsbruck\n"
                                "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 120.5 60 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1\n");
    ASSERT_EQ(data.airports.size(), 1u);
    EXPECT_EQ(data.airports[0].runways[0].ends[0].displacedMetres, 120.5);
    EXPECT_EQ(data.airports[0].runways[0].ends[1].displacedMetres, 0);
}

TEST(AptDatReader, PlacesSeaplaneBasesAndHeliportsByTheirWaterRunwaysAndHelipads) {
    AirportData data = ReadText(kHeader +
                                "16 0 0 0 LOWX Innsbruck Water\n"
                                "101 49 1 08 47.2600 11.3300 26 47.2620 11.3500\n"
                                "17 1900 0 0 LOWH Innsbruck Hospital\n"
                                "102 H1 47.2630 11.3900 90.0 20 20 2 0 0 0.25 0\n"
                                "1 1907 0 0 LOWD Datum\n"
                                "1302 datum_lat 47.2700\n"
                                "1302 datum_lon 11.3600\n"
                                "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 0 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1\n");
    ASSERT_EQ(data.airports.size(), 3u);
    EXPECT_EQ(data.airports[0].kind, zrf::AirportKind::Seaplane);
    EXPECT_NEAR(data.airports[0].latitude, 47.2610, 1e-4);
    EXPECT_TRUE(data.airports[0].runways.empty());   // water runways are no land runways
    EXPECT_EQ(data.airports[1].kind, zrf::AirportKind::Heliport);
    EXPECT_NEAR(data.airports[1].longitude, 11.3900, 1e-9);
    EXPECT_DOUBLE_EQ(data.airports[2].latitude, 47.27);   // the datum, not the runway's middle
    EXPECT_DOUBLE_EQ(data.airports[2].longitude, 11.36);
}

TEST(AptDatReader, KeepsOnlyTheAirportsNearAPlace) {
    std::string text = kHeader + kInnsbruck +
                       "1 1407 0 0 LOWS Salzburg\n"
                       "100 45 1 0 0.25 1 2 1 15 47.80130 13.00100 0 0 3 0 0 1 33 47.78130 13.00800 0 0 3 0 0 1\n";
    EXPECT_EQ(ReadText(text).airports.size(), 1u);
    // The 26 end lies 1,000 m east of the place at its 5 km edge: a radius of 4.5 km still holds it.
    Place east{47.2603, 11.3439 + 5000.0 / 75500, 4500};
    EXPECT_EQ(ReadText(text, {east}).airports.size(), 1u);
    east.radiusMetres = 3500;
    EXPECT_EQ(ReadText(text, {east}).airports.size(), 0u);
    AirportData none = ReadText(text, {});
    EXPECT_EQ(none.airports.size(), 0u);
    EXPECT_EQ(none.files[0].airports, 2u);   // read and judged all the same
}

TEST(AptDatReader, ALineSplitAcrossPiecesReadsAsOne) {
    std::string text = kHeader + kInnsbruck;
    AirportData whole = ReadText(text);
    for (std::size_t piece : {1, 2, 3, 7, 64}) {
        AirportData split = ReadText(text, {kAtInnsbruck}, piece);
        ASSERT_EQ(split.airports.size(), 1u) << piece;
        EXPECT_EQ(split.airports[0].runways[0].ends[1].number, "26") << piece;
        EXPECT_EQ(split.airports[0].runways[0].ends[1].longitude, whole.airports[0].runways[0].ends[1].longitude);
        EXPECT_EQ(split.files[0].damagedLines, 0u) << piece;
    }
}

TEST(AptDatReader, ReadsWindowsAndOldMacLineEnds) {
    std::string text = kHeader + kInnsbruck;
    for (const char *end : {"\r\n", "\r"}) {
        std::string converted;
        for (char c : text) c == '\n' ? converted += end : converted += c;
        for (std::size_t piece : {1, 0}) {
            AirportData data = ReadText(converted, {kAtInnsbruck}, piece);
            ASSERT_EQ(data.airports.size(), 1u);
            EXPECT_EQ(data.airports[0].name, "Innsbruck Kranebitten");
            EXPECT_EQ(data.airports[0].runways.size(), 1u);
            EXPECT_EQ(data.files[0].damagedLines, 0u);
        }
    }
}

TEST(AptDatReader, StopsAtRow99) {
    AirportData data = ReadText(kHeader + kInnsbruck + "99\n1 1407 0 0 LOWS Salzburg\nnot apt.dat at all\n", {}, 0);
    EXPECT_EQ(data.files[0].airports, 1u);
    EXPECT_EQ(data.files[0].damagedLines, 0u);
}

// Each damaged line is skipped and counted; Innsbruck, after it, is read whole.
struct DamagedLine {
    const char *story;
    std::string line;
};
ZR_PRINTS_STORY(DamagedLine)

const DamagedLine kDamagedLines[] = {
    {"a runway row cut short", "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 0 0 3 0 0 1 26 47.26169"},
    {"a latitude that is no number", "100 45 1 0 0.25 1 2 1 08 47.2x888 11.33081 0 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1"},
    {"a latitude past the pole", "100 45 1 0 0.25 1 2 1 08 91.0 11.33081 0 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1"},
    {"a runway of no length", "100 45 1 0 0.25 1 2 1 08 47.26 11.34 0 0 3 0 0 1 26 47.26 11.34 0 0 3 0 0 1"},
    {"a displaced threshold past the far end", "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 2500 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1"},
    {"a runway number of four letters", "100 45 1 0 0.25 1 2 1 08LL 47.25888 11.33081 0 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1"},
    {"an airport code longer than the format's", "1 1907 0 0 LOWIXXXX Innsbruck"},
    {"an airport elevation that is no number", "1 high 0 0 LOWI Innsbruck"},
    {"a datum that is no latitude", "1302 datum_lat north"},
    {"a row code that is no number", "x100 45 1"},
    {"a row code run into its field", "100x 45 1"},
    {"binary bytes", std::string("\x01\xff\x00\x7f", 4)},
    {"a line longer than any row", "20 " + std::string(100000, 'A')},
};

class AptDatDamagedLine : public ::testing::TestWithParam<DamagedLine> {};

TEST_P(AptDatDamagedLine, IsSkippedAndCountedAndLosesNothingElse) {
    const DamagedLine &c = GetParam();
    // Line 5: after "I", the version, a blank line, inside an airport before Innsbruck.
    std::string text = kHeader + "1 1400 0 0 LOXX Other\n" + c.line + "\n" + kInnsbruck + "99\n";
    for (std::size_t piece : {0, 4096}) {
        AirportData data = ReadText(text, {kAtInnsbruck}, piece);
        EXPECT_EQ(data.files[0].damagedLines, 1u);
        EXPECT_EQ(data.files[0].firstDamagedLine, 5u);
        ASSERT_EQ(data.airports.size(), 1u);
        EXPECT_EQ(data.airports[0].code, "LOWI");
        ASSERT_EQ(data.airports[0].runways.size(), 1u);
        EXPECT_EQ(data.airports[0].runways[0].ends[1].number, "26");
        EXPECT_NE(zrf::DescribeAirportData(data).find("1 damaged lines skipped, the first at line 5"), std::string::npos)
            << zrf::DescribeAirportData(data);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, AptDatDamagedLine, ::testing::ValuesIn(kDamagedLines), zrtest::StoryName());

TEST(AptDatReader, RowsOfAnAirportWithADamagedHeaderBelongToNothingAndCountOnce) {
    AirportData data = ReadText(kHeader + "1 1907 0 0 LOWIXXXX Innsbruck\n" + kInnsbruck.substr(kInnsbruck.find("100 ")));
    EXPECT_EQ(data.files[0].damagedLines, 1u);
    EXPECT_TRUE(data.airports.empty());
}

TEST(AptDatReader, ARunwayBeforeAnyAirportIsDamaged) {
    AirportData data = ReadText(kHeader + kInnsbruck.substr(kInnsbruck.find("100 ")) + kInnsbruck);
    EXPECT_EQ(data.files[0].damagedLines, 1u);
    EXPECT_EQ(data.airports.size(), 1u);
}

// The versions: 1000 to 1200 as they are, newer ones by the same rules, older ones not at all.
struct Version {
    const char *story;
    std::string start;
    bool read;
    std::size_t airports;
    const char *problem;
};
ZR_PRINTS_STORY(Version)

const Version kVersions[] = {
    {"X-Plane 11's 1100", "I\n1100 Version\n", true, 1, ""},
    {"X-Plane 12's 1200", "I\n1200 Generated by WorldEditor\n", true, 1, ""},
    {"X-Plane 10's 1050", "A\n1050 Version\n", true, 1, ""},
    {"a newer 1300, read as 1200", "I\n1300 Version\n", true, 1, "apt.dat version 1300 is newer than 1200: read as 1200"},
    {"X-Plane 8's 810 with runways in row 10", "I\n810 Version\n", false, 0, "apt.dat version 810 is older than 850: its runways are not read"},
    {"a file that is no apt.dat", "<html>\n1100\n", false, 0, "not an apt.dat file: its first line is neither I nor A"},
    {"a version line without a version", "I\nVersion 1100\n", false, 0, "not an apt.dat file: its second line holds no version"},
};

class AptDatVersion : public ::testing::TestWithParam<Version> {};

TEST_P(AptDatVersion, IsReadOrSaysWhyNot) {
    const Version &c = GetParam();
    AirportData data = ReadText(c.start + kInnsbruck);
    EXPECT_EQ(data.files[0].read, c.read);
    EXPECT_EQ(data.found(), c.read);
    EXPECT_EQ(data.airports.size(), c.airports);
    EXPECT_EQ(data.files[0].problem, c.problem);
    EXPECT_EQ(data.files[0].damagedLines, 0u);
}
INSTANTIATE_TEST_SUITE_P(Table, AptDatVersion, ::testing::ValuesIn(kVersions), zrtest::StoryName());

TEST(AptDatReader, AnEmptyFileIsNoAirportData) {
    AirportData data = ReadText("");
    EXPECT_FALSE(data.found());
    EXPECT_EQ(data.files[0].problem, "not an apt.dat file: it has no version line");
    EXPECT_EQ(zrf::DescribeAirportData(data), "no airport data was found\n  apt.dat: not an apt.dat file: it has no version line");
}

TEST(AptDatReader, TheFirstFileToGiveAnAirportCodeWins) {
    AirportData data;
    AptDatReader reader(data, {kAtInnsbruck}, false);
    const std::string custom = kHeader + "1 1907 0 0 LOWI Innsbruck (custom)\n"
                                   "100 45 1 0 0.25 1 2 1 08 47.25890 11.33080 0 0 3 0 0 1 26 47.26170 11.35700 0 0 3 0 0 1\n";
    const std::string global = kHeader + kInnsbruck;
    for (const std::string *text : {&custom, &global}) {
        reader.beginFile(text == &custom ? "custom.dat" : "global.dat");
        reader.feed(*text);
        reader.endFile();
    }
    ASSERT_EQ(data.airports.size(), 1u);
    EXPECT_EQ(data.airports[0].name, "Innsbruck (custom)");
    EXPECT_EQ(data.airports[0].runways.size(), 1u);
    EXPECT_EQ(data.files[1].airports, 1u);
    EXPECT_EQ(data.files[1].kept, 0u);
}

TEST(AptDatReader, AFileThatCannotBeOpenedIsReportedAndTheOthersRead) {
    std::vector<std::filesystem::path> files = {"/no/such/folder/apt.dat"};
    AirportData data = zrf::ReadAirports(files, {kAtInnsbruck});
    ASSERT_EQ(data.files.size(), 1u);
    EXPECT_FALSE(data.found());
    EXPECT_EQ(data.files[0].problem, "no such file");
}

// A large file is read in stretches side by side; whatever falls on a stretch's edge (an airport
// split across it, a damaged line, a line break of two bytes, row 99) reads as one pass reads it.
// Every field of every airport and of the file's report, as text to compare.
std::string Everything(const AirportData &data) {
    std::string out;
    char line[200];
    for (const zrf::Airport &a : data.airports) {
        std::snprintf(line, sizeof line, "%s|%s|%d|%.1f|%.9f|%.9f\n", a.code.c_str(), a.name.c_str(), static_cast<int>(a.kind),
                      a.elevationFeet, a.latitude, a.longitude);
        out += line;
        for (const zrf::Runway &r : a.runways)
            for (const zrf::RunwayEnd &e : r.ends) {
                std::snprintf(line, sizeof line, "  %s %.9f %.9f %.2f %.2f\n", e.number.c_str(), e.latitude, e.longitude,
                              e.displacedMetres, r.widthMetres);
                out += line;
            }
    }
    for (const zrf::AirportFileReport &f : data.files) {
        std::snprintf(line, sizeof line, "%s v%d read %d airports %zu kept %zu damaged %zu first %zu ", f.file.string().c_str(),
                      f.version, f.read, f.airports, f.kept, f.damagedLines, f.firstDamagedLine);
        out += line + f.problem + "\n";
    }
    return out;
}

// Klagenfurt from an earlier file, as custom scenery would give it: that file wins its code.
const std::string kEarlierFile = kHeader + "1 1470 0 0 LOWK Klagenfurt (custom)\n"
                                           "100 45 1 0 0.25 1 2 1 10 46.64300 14.31000 0 0 3 0 0 1 28 46.64700 14.35000 0 0 3 0 0 1\n";
const std::vector<Place> kPlaces = {kAtInnsbruck, {47.79, 13.00, 5000}, {46.64, 14.33, 5000}};

AirportData ReadSerially(const std::string &text) {
    AirportData data;
    AptDatReader reader(data, kPlaces, false);
    for (const std::string *file : {&kEarlierFile, &text}) {
        reader.beginFile(file == &text ? "apt.dat" : "earlier.dat");
        reader.feed(*file);
        reader.endFile();
    }
    return data;
}

AirportData ReadSideBySide(const std::string &text, unsigned threads, std::size_t piece) {
    AirportData data;
    AptDatReader reader(data, kPlaces, false);
    for (const std::string *file : {&kEarlierFile, &text}) {
        auto readAt = [file](std::uint64_t at, char *into, std::size_t size) -> std::ptrdiff_t {
            if (at >= file->size()) return 0;
            size = std::min<std::size_t>(size, file->size() - at);
            std::memcpy(into, file->data() + at, size);
            return static_cast<std::ptrdiff_t>(size);
        };
        EXPECT_EQ(reader.readWhole(file == &text ? "apt.dat" : "earlier.dat", file->size(), readAt, threads, piece), 0);
    }
    return data;
}

std::string WithLineEnds(const std::string &text, const char *end) {
    std::string converted;
    for (char c : text) c == '\n' ? converted += end : converted += c;
    return converted;
}

const std::string kSalzburg =
    "1 1407 0 0 LOWS Salzburg\n"
    "1302 datum_lat 47.79330\n"
    "1302 datum_lon 13.00430\n"
    "100 45 1 0 0.25 1 2 1 15 47.80130 13.00100 0 0 3 0 0 1 33 47.78130 13.00800 0 0 3 0 0 1\n"
    "111 47.79950000 13.00000000\n";
const std::string kKlagenfurt = "1 1470 0 0 LOWK Klagenfurt\n"
                                "100 45 1 0 0.25 1 2 1 10 46.64300 14.31000 0 0 3 0 0 1 28 46.64700 14.35000 0 0 3 0 0 1\n";
// Salzburg's code first far from any place (not kept, yet its code is taken), then at Salzburg.
const std::string kSalzburgInAfrica = "1 100 0 0 LOWS Nowhere\n"
                                      "100 45 1 0 0.25 1 2 1 15 1.80130 13.00100 0 0 3 0 0 1 33 1.78130 13.00800 0 0 3 0 0 1\n";
const std::string kMixed = kHeader + kInnsbruck + "x damaged\n" + kSalzburgInAfrica + kKlagenfurt + kInnsbruck +
                           "  16 0 0 0 LOWX Innsbruck Water\n"
                           "101 49 1 08 47.2600 11.3300 26 47.2620 11.3500\n"
                           "1 high 0 0 LOWY Damaged header\n"
                           "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 0 0 3 0 0 1 26 47.26169\n" +
                           kSalzburg + "1302 datum_lat north\n" + "20 " + std::string(70000, 'A') + "\n" +
                           "17 1900 0 0 LOWH Innsbruck Hospital\n"
                           "102 H1 47.2630 11.3900 90.0 20 20 2 0 0 0.25 0\n";

struct SideBySide {
    const char *story;
    std::string text;
};
ZR_PRINTS_STORY(SideBySide)

const SideBySide kSideBySide[] = {
    {"airports, duplicates, damaged lines and a long line", kMixed + "99\n"},
    {"windows line ends", WithLineEnds(kMixed + "99\n", "\r\n")},
    {"old mac line ends", WithLineEnds(kMixed + "99\n", "\r")},
    {"no row 99 and no last line break", kMixed + "1 1400 0 0 LOXX Last\n100 45 1 0 0.25 1 2 1 08 47.25888 11.33081"},
    {"row 99 in the middle, damaged lines after it", kHeader + kInnsbruck + "99\n" + kSalzburg + "x damaged\n"},
    {"the only damaged line near the end", kHeader + kInnsbruck + kSalzburg + kKlagenfurt + kInnsbruck + "x damaged\n" + kSalzburg},
    {"a damaged header before a kept airport", kHeader + kKlagenfurt + "1 high 0 0 LOWY Damaged header\n" + kInnsbruck},
    {"a runway before any airport", kHeader + "\n\n" + kInnsbruck.substr(kInnsbruck.find("100 ")) + kSalzburg},
    {"a file that is no apt.dat", "<html>\n1100\n" + kInnsbruck + "x damaged\n"},
    {"an older version", "I\n810 Version\n" + kInnsbruck},
};

class AptDatSideBySide : public ::testing::TestWithParam<SideBySide> {};

TEST_P(AptDatSideBySide, ReadsAsOnePassReadsIt) {
    const std::string &text = GetParam().text;
    const std::string serial = Everything(ReadSerially(text));
    for (unsigned threads = 2; threads <= 48; ++threads)
        for (std::size_t piece : {7, 4096, 1 << 20})
            ASSERT_EQ(Everything(ReadSideBySide(text, threads, piece)), serial) << threads << " threads, pieces of " << piece;
}
INSTANTIATE_TEST_SUITE_P(Table, AptDatSideBySide, ::testing::ValuesIn(kSideBySide), zrtest::StoryName());

// Large enough for the file reader to read it side by side, on every system's file calls.
TEST(AptDatReader, ALargeFileReadsAsOnePassReadsIt) {
    std::string text = kHeader;
    for (int i = 0; text.size() < (17u << 20); ++i) {
        text += i % 1000 == 999 ? kKlagenfurt + kSalzburg + "x damaged\n" : "1 1400 0 0 X" + std::to_string(i) + " Other\n";
        text += "1302 datum_lat 10.0\n1302 datum_lon 10.0\n" + std::string(40, '\n');
        for (int row = 0; row < 40; ++row) text += "111 47.79950000 13.00000000 51 102\n";
    }
    text += kInnsbruck + "99\n";
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("zrf-large-apt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".dat");
    std::ofstream(file, std::ios::binary) << text;
    AirportData large = zrf::ReadAirports({file}, kPlaces);
    std::filesystem::remove(file);
    AirportData serial;
    AptDatReader reader(serial, kPlaces, false);
    reader.beginFile(file);
    reader.feed(text);
    reader.endFile();
    EXPECT_EQ(Everything(large), Everything(serial));
    EXPECT_EQ(large.airports.size(), 3u);   // Klagenfurt, Salzburg and Innsbruck, each the first time only
    EXPECT_GT(large.files[0].damagedLines, 10u);
}

}  // namespace
