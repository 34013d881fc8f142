// Names and text from a recording reach every export as text its readers accept: file names
// in any script (on Windows too), bytes that are not UTF-8, characters XML has no room for,
// and a longitude on the antimeridian; each raw character through every escaper.
#include "Escape.h"
#include "ZrfTool.h"

using namespace zrftest;

namespace {

struct ExportedName {
    const char *story;
    const char *format;      // zrf's --to, or "plot"
    const char *extension;
    bool xml;
};
ZR_PRINTS_STORY(ExportedName)

const ExportedName kNamedExports[] = {
    {"GpxMetadata", "gpx", ".gpx", true},
    {"KmlDocument", "kml", ".kml", true},
    {"GeoJsonProperties", "geojson", ".geojson", false},
    {"PlotSubtitle", "plot", ".svg", true},
};

struct ForeignName {
    const char *file;        // the recording's name as bytes on disk (UTF-8 unless said)
    const char *shown;       // how the exports must write it
};

class NamedExports : public ZrfTest, public ::testing::WithParamInterface<ExportedName> {
protected:
    // Exports (or plots) a recording called `name` and returns what was written.
    std::string exportOf(const std::string &name) {
        const ExportedName &e = GetParam();
        fs::path file = scratch / fs::u8path(name + ".zrf");
        zrtest::writeText(file, Bytes(Header(), Circle(20)));
        // The output's own name stays ASCII: what is shown here is the name read from the input.
        fs::path out = scratch / (std::string("exported") + e.extension);
        std::vector<std::string> args =
            std::string(e.format) == "plot"
                ? std::vector<std::string>{"plot", "--date", "2026-07-14", file.u8string(), "-o", out.u8string()}
                : std::vector<std::string>{"export", "--to", e.format, "--date", "2026-07-14", file.u8string(), "-o",
                                           out.u8string()};
        Ran ran = zrf(args);
        EXPECT_EQ(ran.exit, 0) << ran.err;
#ifndef _WIN32
        if (e.xml) {
            Ran lint = run({"xmllint", "--noout", out.string()});
            EXPECT_EQ(lint.exit, 0) << lint.err;
        }
#endif
        return zrtest::readText(out);
    }
};

TEST_P(NamedExports, CarryTheRecordingsNameAsUtf8) {
    std::vector<ForeignName> names = {
        {"Zürich Ölflug", "Zürich Ölflug"},
        {"полёт", "полёт"},
    };
#ifndef _WIN32
    names.push_back({"caf\xe9 \xc9t\xe9", "café Été"});   // Latin-1 bytes, as an old system names files
#endif
    for (const ForeignName &n : names) {
        SCOPED_TRACE(n.shown);
        std::string text = exportOf(n.file);
        EXPECT_NE(text.find(n.shown), std::string::npos) << text.substr(0, 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Zrf, NamedExports, ::testing::ValuesIn(kNamedExports), zrtest::StoryName{});

// One raw character between "a" and "b", as each escaper writes it: JSON (quotes included),
// a CSV field, XML text, an ACMI property and a line at a terminal.
struct RawCharacter {
    const char *story;
    std::string raw, json, csv, xml, acmi, terminal;
};

const RawCharacter kRawCharacters[] = {
    {"U+0001", "\x01", "\"a\\u0001b\"", "a\x01" "b", "a?b", "a?b", "a\\x01b"},
    {"U+001F, the last C0 control", "\x1f", "\"a\\u001fb\"", "a\x1f" "b", "a?b", "a?b", "a\\x1Fb"},
    {"DEL", "\x7f", "\"a\x7f" "b\"", "a\x7f" "b", "a\x7f" "b", "a\x7f" "b", "a\\x7Fb"},
    {"a carriage return", "\r", "\"a\\u000db\"", "\"a\rb\"", "a\rb", "a?b", "a\\x0Db"},
    {"U+0080, the first C1 control", "\xc2\x80", "\"a\xc2\x80" "b\"", "a\xc2\x80" "b", "a\xc2\x80" "b",
     "a\xc2\x80" "b", "a\\u0080b"},
    {"U+009F, the last C1 control", "\xc2\x9f", "\"a\xc2\x9f" "b\"", "a\xc2\x9f" "b", "a\xc2\x9f" "b",
     "a\xc2\x9f" "b", "a\\u009Fb"},
    {"a backslash", "\\", "\"a\\\\b\"", "a\\b", "a\\b", "a\\\\b", "a\\b"},
    {"a comma", ",", "\"a,b\"", "\"a,b\"", "a,b", "a\\,b", "a,b"},
    {"a double quote", "\"", "\"a\\\"b\"", "\"a\"\"b\"", "a&quot;b", "a\"b", "a\"b"},
};

TEST(Escapers, EachWritesEveryRawCharacterAsItsFormatAllows) {
    const auto written = [](void (*append)(zrf::TextBuffer &, std::string_view), const std::string &text) {
        zrf::TextBuffer out;
        append(out, text);
        return std::string(out.view());
    };
    for (const RawCharacter &c : kRawCharacters) {
        SCOPED_TRACE(c.story);
        const std::string text = "a" + c.raw + "b";
        EXPECT_EQ(written(zrf::AppendJsonString, text), c.json) << "JSON";
        EXPECT_EQ(written(zrf::AppendCsvField, text), c.csv) << "CSV";
        EXPECT_EQ(written(zrf::AppendXmlText, text), c.xml) << "XML";
        EXPECT_EQ(written(zrf::AppendAcmiText, text), c.acmi) << "ACMI";
        EXPECT_EQ(zrf::ForTerminal(text), c.terminal) << "terminal";
    }
}

TEST_F(ZrfTest, InfoAndCheckOpenARecordingNamedInAnyScript) {
    fs::path file = scratch / fs::u8path("полёт над Zürich.zrf");
    zrtest::writeText(file, Bytes(Header(), Circle(20)));
    Ran info = zrf({"info", "--json", file.u8string()});
    EXPECT_EQ(info.exit, 0) << info.err;
    EXPECT_NE(info.out.find("полёт над Zürich.zrf"), std::string::npos) << info.out;
    EXPECT_EQ(zrf({"check", file.u8string()}).exit, 0);
}

#ifndef _WIN32
// U+FFFE and U+FFFF are valid UTF-8 but no XML characters: U+FFFD takes their place.
TEST_F(ZrfTest, NonCharactersInTheAircraftPathLeaveEveryXmlExportWellFormed) {
    fs::path file = recording("odd.zrf", Circle(20), Header("Aircraft/Odd\xEF\xBF\xBE/Glider\xEF\xBF\xBF.acf"));
    struct Output {
        std::vector<std::string> args;
        const char *written;
    };
    const Output outputs[] = {
        {{"export", "--to", "gpx", file.string()}, "odd.gpx"},
        {{"export", "--to", "kml", file.string()}, "odd.kml"},
        {{"plot", file.string(), "-o", (scratch / "odd.svg").string()}, "odd.svg"},
    };
    for (const Output &o : outputs) {
        SCOPED_TRACE(o.written);
        ASSERT_EQ(zrf(o.args).exit, 0);
        Ran lint = run({"xmllint", "--noout", (scratch / o.written).string()});
        EXPECT_EQ(lint.exit, 0) << lint.err;
        std::string text = zrtest::readText(scratch / o.written);
        EXPECT_EQ(text.find("\xEF\xBF\xBE"), std::string::npos);
        if (std::string(o.written) != "odd.svg") {
            EXPECT_NE(text.find("Glider\xEF\xBF\xBD"), std::string::npos);
        }
    }
}

TEST_F(ZrfTest, TheAntimeridianIsWrittenAsMinus180InGpx) {
    // Flying east along the equator across 180: 179.9999, 180.0 exactly, then -179.9999.
    std::vector<ZPR_DataPoint> r = {Sample(0.5, 179.9999, 3000, 36000.0f), Sample(0.5, 180.0, 3000, 36001.0f),
                                    Sample(0.5, 179.99999999, 3000, 36001.5f), Sample(0.5, -179.9999, 3000, 36002.0f)};
    fs::path file = recording("dateline.zrf", r);
    ASSERT_EQ(zrf({"export", "--to", "gpx", "--date", "2026-07-14", file.string()}).exit, 0);
    std::string gpx = zrtest::readText(scratch / "dateline.gpx");
    std::vector<std::string> lons;
    for (std::size_t at = gpx.find("lon=\""); at != std::string::npos; at = gpx.find("lon=\"", at + 1))
        lons.push_back(gpx.substr(at + 5, gpx.find('"', at + 5) - at - 5));
    EXPECT_EQ(lons, (std::vector<std::string>{"179.9999000", "-180.0000000", "-180.0000000", "-179.9999000"}));
    Ran babel = run({"gpsbabel", "-t", "-i", "gpx", "-f", (scratch / "dateline.gpx").string(), "-o", "unicsv", "-F", "-"});
    EXPECT_EQ(babel.exit, 0) << babel.err;
    EXPECT_NE(babel.out.find("-180.000000"), std::string::npos) << babel.out;
}
#endif

}  // namespace
