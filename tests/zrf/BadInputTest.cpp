// Files that are not what the recorder writes: each gets its message, naming the file and
// where the fault is, and its exit code, from check and from info; and nothing is lost.
#include <algorithm>
#include <cstring>

#include "ZrfTool.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace zrftest;

namespace {

enum class Fixture { Empty, HeaderOnly, CutHeader, WrongSizes, Fragment, NaN, Directory, Missing, Unreadable };

struct BadInput {
    const char *story;
    Fixture fixture;
    const char *checkSays;   // in check's output
    int checkExit;
    const char *infoSays;    // in info's output, on stdout when it succeeds, else stderr
    int infoExit;
};
ZR_PRINTS_STORY(BadInput)

const BadInput kBadInputs[] = {
    {"AnEmptyFileHasNoHeader", Fixture::Empty, "empty file: no header", 1,
     "0 bytes, shorter than the 280-byte header", 1},
    {"AHeaderOnlyIsAValidRecordingOfNoSamples", Fixture::HeaderOnly, "valid, 0 records", 0, "records    0", 0},
    {"ACutHeaderIsShorterThan280Bytes", Fixture::CutHeader, "100 bytes, shorter than the 280-byte header", 1,
     "100 bytes, shorter than the 280-byte header", 1},
    {"WrongSizesAreNamedAtTheirOffsets", Fixture::WrongSizes, "offset 0: header size is 300, the recorder writes 280", 1,
     "header size is 300, the recorder writes 280: not a recording (--force reads it anyway)", 1},
    {"AFragmentAfterTheLastRecordIsACutWrite", Fixture::Fragment,
     "offset 568: 50 bytes after the last whole record", 1, "50 bytes of a cut record", 0},
    {"NaNIsNamedByRecordAndOffset", Fixture::NaN, "record 1 at offset 424: latitude is not a number or infinite", 1,
     "1 not usable (zrf check names them)", 0},
    {"AFolderIsNotARecording", Fixture::Directory, "not a regular file", 1, "not a regular file", 1},
    {"AMissingFileIsNamed", Fixture::Missing, "no such file", 1, "no such file", 1},
    {"AnUnreadableFileSaysWhy", Fixture::Unreadable, "cannot ", 1, "cannot ", 1},
};

class BadInputs : public ZrfTest, public ::testing::WithParamInterface<BadInput> {
protected:
    ~BadInputs() override {
#ifdef _WIN32
        if (locked_ != INVALID_HANDLE_VALUE) CloseHandle(locked_);
#endif
    }
    std::string make(Fixture f) {
        std::vector<ZPR_DataPoint> two = Circle(2);
        switch (f) {
        case Fixture::Empty: return write("empty.zrf", "").string();
        case Fixture::HeaderOnly: return recording("header.zrf", {}).string();
        case Fixture::CutHeader: return write("cut.zrf", Bytes(Header(), {}).substr(0, 100)).string();
        case Fixture::WrongSizes: {
            ZPR_ZephraneConfig h = Header();
            h.HeaderSize = 300;
            h.RecordSize = 160;
            return recording("sizes.zrf", two, h).string();
        }
        case Fixture::Fragment: return write("fragment.zrf", Bytes(Header(), two) + std::string(50, '\x7f')).string();
        case Fixture::NaN: {
            std::vector<ZPR_DataPoint> three = Circle(3);
            three[1].Latitude = std::nan("");
            return recording("nan.zrf", three).string();
        }
        case Fixture::Directory:
            fs::create_directories(scratch / "folder.zrf");
            return (scratch / "folder.zrf").string();
        case Fixture::Missing: return (scratch / "missing.zrf").string();
        case Fixture::Unreadable: return unreadable();
        }
        return "";
    }

private:
    // A file that exists and cannot be read. On Linux even root cannot read /proc/self/mem from
    // its start; on Windows a file another program holds without sharing cannot be opened.
    std::string unreadable() {
#ifdef _WIN32
        fs::path file = recording("locked.zrf", Circle(2));
        locked_ = CreateFileA(file.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        return file.string();
#else
        if (geteuid() != 0) {
            fs::path file = recording("unreadable.zrf", Circle(2));
            fs::permissions(file, fs::perms::none);
            return file.string();
        }
        return "/proc/self/mem";
#endif
    }
#ifdef _WIN32
    HANDLE locked_ = INVALID_HANDLE_VALUE;
#endif
};

TEST_P(BadInputs, CheckAndInfoSayWhatIsWrongAndExitSo) {
    const BadInput &c = GetParam();
    std::string file = make(c.fixture);
    std::string before = c.fixture == Fixture::Unreadable || c.fixture == Fixture::Directory ? "" : zrtest::readText(file);

    Ran check = zrf({"check", file});
    EXPECT_EQ(check.exit, c.checkExit) << check.out << check.err;
    EXPECT_NE(check.out.find(file + ": "), std::string::npos) << "the file is named: " << check.out;
    EXPECT_NE(check.out.find(c.checkSays), std::string::npos) << check.out;

    Ran info = zrf({"info", file});
    EXPECT_EQ(info.exit, c.infoExit) << info.out << info.err;
    const std::string &said = c.infoExit == 0 ? info.out : info.err;
    EXPECT_NE(said.find(file), std::string::npos) << said;
    EXPECT_NE(said.find(c.infoSays), std::string::npos) << said;

    if (!before.empty() || c.fixture == Fixture::Empty) {
        EXPECT_EQ(zrtest::readText(file), before) << "the input is untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Zrf, BadInputs, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput> &info) { return std::string(info.param.story); });

// Files that are no recording: every command that reads one refuses it, with check's reason,
// and writes nothing.
struct Foreign {
    const char *story;
    std::string (*bytes)();
    const char *says;
};
ZR_PRINTS_STORY(Foreign)

const Foreign kForeign[] = {
    {"A GPX file",
     [] { return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\">") + std::string(400, ' ') + "</gpx>\n"; },
     "header size is 1836597052, the recorder writes 280: not a recording (--force reads it anyway)"},
    // Its first megabyte: a sanitizer build of zrf grows past the largest recording's size, which
    // is refused before its header is read.
    {"A program", [] { return zrtest::readText(ZRF_BINARY).substr(0, 1u << 20); }, "the recorder writes 280: not a recording"},
    {"A header of another version",
     [] {
         ZPR_ZephraneConfig h = Header();
         h.FileVersion = 2;
         return Bytes(h, Circle(20));
     },
     "file version 2, not the recorder's 3: not a recording (--force reads it anyway)"},
    {"A header of another type",
     [] {
         ZPR_ZephraneConfig h = Header();
         h.FileType = 7;
         return Bytes(h, Circle(20));
     },
     "file type 7, not the recorder's 1: not a recording"},
};

class ForeignFiles : public ZrfTest, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignFiles, AreRefusedByEveryCommandThatReadsThem) {
    const Foreign &c = GetParam();
    fs::path file = write("foreign.zrf", c.bytes());
    std::string before = zrtest::readText(file);
    const std::vector<std::vector<std::string>> commands = {
        {"info", file.string()},
        {"export", "--to", "gpx", file.string()},
        {"trim", file.string(), "--from", "1"},
        {"plot", file.string(), "-o", (scratch / "foreign.svg").string()},
    };
    for (const auto &command : commands) {
        Ran ran = zrf(command);
        EXPECT_EQ(ran.exit, 1) << command[0] << ": " << ran.out;
        EXPECT_NE(ran.err.find("zrf: " + file.string() + ": "), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << command[0] << ": " << ran.err;
    }
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(scratch)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"foreign.zrf", "stderr.txt", "stdout.txt"})) << "nothing written";
    EXPECT_EQ(zrtest::readText(file), before);
}

INSTANTIATE_TEST_SUITE_P(Zrf, ForeignFiles, ::testing::ValuesIn(kForeign), zrtest::StoryName());

TEST_F(ZrfTest, ForceReadsAHeaderOfAnotherVersionAnyway) {
    ZPR_ZephraneConfig h = Header();
    h.FileVersion = 2;
    fs::path file = recording("v2.zrf", Circle(20), h);
    Ran info = zrf({"info", "--force", file.string()});
    EXPECT_EQ(info.exit, 0) << info.err;
    EXPECT_NE(info.out.find("version 2, type 1"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("records    20"), std::string::npos) << info.out;
    EXPECT_EQ(zrf({"export", "--force", "--to", "gpx", file.string()}).exit, 0);
    EXPECT_TRUE(fs::exists(scratch / "v2.gpx"));
}

#ifndef _WIN32
TEST_F(ZrfTest, AFileLargerThanAnyRecordingIsRefusedWithinLittleMemory) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the memory limit this test sets";
#endif
    fs::path file = recording("huge.zrf", Circle(10));
    fs::resize_file(file, 6000000000ull);   // sparse: 6 GB that take no disk
    for (const char *command : {"info", "check", "export --to csv"}) {
        // Within 3 GB of address space: reading it whole would abort on bad_alloc.
        Ran ran = run({"sh", "-c", std::string("ulimit -v 3000000; exec ") + Quote(ZRF_BINARY) + " " + command + " " +
                                       Quote(file.string())});
        EXPECT_EQ(ran.exit, 1) << command << ": " << ran.err;
        EXPECT_NE((ran.out + ran.err).find(file.string() + ": 6000000000 bytes, more than the 36000423 of the largest recording"),
                  std::string::npos)
            << command << ": " << ran.out << ran.err;
    }
    EXPECT_EQ(fs::file_size(file), 6000000000ull);
    EXPECT_FALSE(fs::exists(scratch / "huge.csv"));
}
#endif

TEST_F(ZrfTest, AnAltitudeNoFlightReachesIsFlaggedAndLeftOutOfExports) {
    std::vector<ZPR_DataPoint> r = Circle(10);
    r[4].Altitude = 1e300;
    r[6].Altitude = -5000.0;
    fs::path file = recording("high.zrf", r);
    Ran check = zrf({"check", file.string()});
    EXPECT_EQ(check.exit, 1);
    EXPECT_NE(check.out.find("record 4 at offset 856: altitude 1e+300 ft is outside -2000 .. 3000000 ft"), std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("record 6 at offset 1144: altitude -5000 ft is outside"), std::string::npos) << check.out;
    Ran exported = zrf({"export", "--to", "gpx", "-o", "-", file.string()});
    EXPECT_EQ(exported.exit, 0) << exported.err;
    EXPECT_NE(exported.err.find("left out 2 records that hold no usable sample (4, 6)"), std::string::npos) << exported.err;
    std::size_t elevations = 0;
    for (std::size_t at = exported.out.find("<ele>"); at != std::string::npos; at = exported.out.find("<ele>", at + 1)) {
        ++elevations;
        EXPECT_LT(exported.out.find("</ele>", at) - at, 16u) << exported.out.substr(at, 40);
    }
    EXPECT_EQ(elevations, 8u);
}

// Text from a file for people at a terminal: control characters are shown, never obeyed.
TEST_F(ZrfTest, ControlCharactersInAPathOrANameReachTheTerminalEscaped) {
#ifdef _WIN32
    const std::string name = "red[31m.zrf", shownName = name;   // Windows names hold no control characters
#else
    const std::string name = "red\x1b[31m.zrf", shownName = "red\\x1B[31m.zrf";
#endif
    fs::path file = recording(name, Circle(10), Header("Aircraft/\x1b]0;owned\x07" "Evil\r\nfirst      forged.acf"));
    Ran info = zrf({"info", file.string()});
    ASSERT_EQ(info.exit, 0) << info.err;
    Ran check = zrf({"check", file.string()});
    Ran missing = zrf({"info", (scratch / "gone\x1b[2J.zrf").string()});   // a name typed, never created
    for (const std::string &said : {info.out, check.out, missing.err})
        for (const std::string &line : Lines(said))   // line ends are the only control characters
            for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control character in " << line;
    EXPECT_NE(info.out.find(shownName + "\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("  aircraft   Aircraft/\\x1B]0;owned\\x07Evil\\x0D\\x0Afirst      forged.acf\n"), std::string::npos)
        << info.out;
    EXPECT_EQ(Lines(info.out).size(), 12u) << "no line added (the last says no airport data was found)" << info.out;
    EXPECT_NE(missing.err.find("gone\\x1B[2J.zrf: no such file"), std::string::npos) << missing.err;
}

TEST_F(ZrfTest, ABadFileInABatchIsReportedAndTheGoodOnesAreStillExported) {
    fs::path good = recording("good.zrf", Circle(20));
    fs::path bad = write("bad.zrf", "not a recording");
    fs::path alsoGood = recording("also-good.zrf", Circle(30));
    Ran ran = zrf({"export", "--to", "gpx", good.string(), bad.string(), alsoGood.string()});
    EXPECT_EQ(ran.exit, 1);
    EXPECT_NE(ran.err.find("zrf: " + bad.string() + ": 15 bytes, shorter than the 280-byte header"), std::string::npos) << ran.err;
    EXPECT_TRUE(fs::exists(scratch / "good.gpx"));
    EXPECT_TRUE(fs::exists(scratch / "also-good.gpx"));
    EXPECT_FALSE(fs::exists(scratch / "bad.gpx"));
    EXPECT_EQ(zrtest::readText(bad), "not a recording");
}

TEST_F(ZrfTest, AWrongCommandLineExitsWithTwoAndSaysHowToGetHelp) {
    struct Case { std::vector<std::string> args; const char *says; };
    const Case cases[] = {
        {{}, "A subcommand is required"},
        {{"export", "--to", "shapefile", "x.zrf"}, "no format \"shapefile\""},
        {{"export", "--to", "gpx", "--date", "2026-02-30", "x.zrf"}, "\"2026-02-30\" is not a day written YYYY-MM-DD"},
        {{"info"}, "FILE is required"},
        {{"frobnicate", "x.zrf"}, "zrf: unknown command 'frobnicate'"},
        {{"export", "--to", "gpx", "--too", "x.zrf"}, "zrf: unknown option '--too'"},
        {{"--colour", "info", "x.zrf"}, "zrf: unknown option '--colour'"},
        {{"trim", "x.zrf", "y.zrf", "--from", "1"}, "zrf: unexpected argument 'y.zrf'"},
    };
    for (const Case &c : cases) {
        Ran ran = zrf(c.args);
        EXPECT_EQ(ran.exit, 2) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find("--help"), std::string::npos) << ran.err;
    }
}

TEST_F(ZrfTest, EveryCommandHasHelp) {
    for (const char *command : {"info", "check", "repair", "trim", "export", "plot"}) {
        Ran ran = zrf({command, "--help"});
        EXPECT_EQ(ran.exit, 0) << command;
        EXPECT_NE(ran.out.find(std::string("zrf ") + command), std::string::npos) << ran.out;
    }
    Ran version = zrf({"--version"});
    EXPECT_EQ(version.exit, 0);
    EXPECT_EQ(Lines(version.out), std::vector<std::string>{"zrf " ZRF_VERSION});
    Ran top = zrf({"--help"});
    EXPECT_EQ(top.exit, 0);
    EXPECT_NE(top.out.find("Exit codes"), std::string::npos) << top.out;
}

}  // namespace
