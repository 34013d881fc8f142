// Files that are not what the recorder writes: each gets its message, naming the file and
// where the fault is, and its exit code, from check and from info; and nothing is lost.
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
     "records    2", 0},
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
    Ran top = zrf({"--help"});
    EXPECT_EQ(top.exit, 0);
    EXPECT_NE(top.out.find("Exit codes"), std::string::npos) << top.out;
}

}  // namespace
