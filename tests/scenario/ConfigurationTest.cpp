// ZephraneRecorder.ini: each file text against the settings it leaves and the report it logs.
#include <algorithm>
#include <string>
#include <vector>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

struct ConfigCase {
    const char *story;
    std::string ini;                  // "" = no file
    std::vector<std::string> report;  // the log lines after "Parsing ZephraneRecorder.ini file"
    float frameRate;                  // what the next recording's header carries
    bool logsToFile;                  // a level-2 entry ("Recording Started") reaches the file
};
ZR_PRINTS_STORY(ConfigCase)

const char kOk[] = "Parsing of ZephraneRecorder.ini file successful";

std::string manyEntries(int n) {
    std::string text = "[DEBUG]\n";
    for (int i = 0; i < n; ++i) text += "LOGFILE = 1\n";
    return text + "[CONFIG]\nFRAMERATE = 5\n";
}

class Configuration : public RecorderTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(Configuration, SettingsAndReportFollowTheFile) {
    const ConfigCase &c = GetParam();
    if (c.ini.empty()) start();
    else start(c.ini);
    auto lines = logLines();
    auto parsing = std::find(lines.begin(), lines.end(), "Parsing ZephraneRecorder.ini file");
    ASSERT_NE(parsing, lines.end());
    EXPECT_EQ(std::vector<std::string>(parsing + 1, lines.end()), c.report) << c.story;

    openRecorder();
    createFile();
    press(" Record");
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile()).header.RecordedFPS, c.frameRate) << c.story;
    EXPECT_EQ(logText().find("Recording Started") != std::string::npos, c.logsToFile) << c.story;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Configuration,
    ::testing::Values(
        ConfigCase{"no file", "", {"No ZephraneRecorder.ini file found."}, 25.0f, false},
        ConfigCase{"the documented example", "; recorder settings\n[CONFIG]\nFRAMERATE = 10\n[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n", {kOk}, 10.0f, true},
        ConfigCase{"Windows line ends", "[CONFIG]\r\nFRAMERATE = 15\r\n[DEBUG]\r\nLOGFILE = 1\r\n", {kOk}, 15.0f, true},
        ConfigCase{"lower case", "[config]\nframerate = 30\n", {kOk}, 30.0f, false},
        ConfigCase{"no blank before =", "[CONFIG]\nFRAMERATE=25\n", {"FRAMERAT is an invalid field", "Parse Error in Debug data"}, 25.0f, false},
        ConfigCase{"frame rate 0", "[CONFIG]\nFRAMERATE = 0\n", {kOk}, 25.0f, false},
        ConfigCase{"frame rate not a number", "[CONFIG]\nFRAMERATE = ABC\n", {kOk}, 25.0f, false},
        ConfigCase{"frame rate NaN", "[CONFIG]\nFRAMERATE = nan\n", {kOk}, 25.0f, false},
        ConfigCase{"frame rate beyond a float", "[CONFIG]\nFRAMERATE = 1e39\n", {kOk}, 25.0f, false},
        ConfigCase{"frame rate too small for an interval", "[CONFIG]\nFRAMERATE = 1e-40\n", {kOk}, 25.0f, false},
        ConfigCase{"a slow but real rate", "[CONFIG]\nFRAMERATE = 0.5\n", {kOk}, 0.5f, false},
        ConfigCase{"an entry without a key", "[DEBUG]\n= 1\n", {" is an invalid field", "Parse Error in Debug data"}, 25.0f, false},
        ConfigCase{"negative: flight loops", "[CONFIG]\nFRAMERATE = -2\n", {kOk}, -2.0f, false},
        ConfigCase{"trailing comment ignores the line", "[CONFIG]\nFRAMERATE = 30 ; samples\n", {kOk}, 25.0f, false},
        ConfigCase{"negative logging level turns LogToFile off", "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = -1\n", {kOk}, 25.0f, false},
        ConfigCase{"base 10 stops at the letter", "[DEBUG]\nLOGFILE = 0X1\n", {kOk}, 25.0f, false},
        ConfigCase{"an empty section is no error", "[GENERAL]\n[DEBUG]\nLOGFILE = 1\n", {kOk}, 25.0f, true},
        ConfigCase{"an entry in an unknown section", "[GENERAL]\nLOGFILE = 1\n", {"GENERAL is an invalid section name", "Parse Error in Section Name"}, 25.0f, false},
        ConfigCase{"an unknown DEBUG key stops the checks", "[CONFIG]\nFRAMERATE = 10\n[DEBUG]\nFOO = 1\n[CONFIG]\nFRAMERATE = 20\n", {"FOO is an invalid field", "Parse Error in Debug data"}, 10.0f, false},
        ConfigCase{"later entries win", "[CONFIG]\nFRAMERATE = 10\n[CONFIG]\nFRAMERATE = 20\n", {kOk}, 20.0f, false},
        ConfigCase{"] and = make a section line", "[CONFIG]\nFRAMERATE = 5 ]\n", {kOk}, 25.0f, false},
        ConfigCase{"split at the last =", "[CONFIG]\nFRAMERATE = A = 3\n", {"FRAMERATE = A is an invalid field", "Parse Error in Debug data"}, 25.0f, false},
        ConfigCase{"last line without a line end", "[CONFIG]\nFRAMERATE = 12", {kOk}, 12.0f, false},
        ConfigCase{"an entry before any section is ignored", "FRAMERATE = 12\n[CONFIG]\n", {"FRAMERATE = 12 is not in a section and is ignored", kOk}, 25.0f, false},
        ConfigCase{"a section line without a name", "]\nFRAMERATE = 12\n[CONFIG]\nFRAMERATE = 8\n",
                   {"] has no section name; it and its entries are ignored", "FRAMERATE = 12 is not in a section and is ignored", kOk}, 8.0f, false},
        ConfigCase{"a comment longer than a line may be is skipped whole",
                   "[CONFIG]\n; " + std::string(300, 'x') + " LOGFILE = 1\nFRAMERATE = 10\n",
                   {"Line 2 of ZephraneRecorder.ini is longer than 255 characters and is ignored", kOk}, 10.0f, false},
        ConfigCase{"an entry longer than a line may be is skipped, and the next one read",
                   "[CONFIG]\nFRAMERATE = 5" + std::string(260, ' ') + "\r\nFRAMERATE = 10\r\n",
                   {"Line 2 of ZephraneRecorder.ini is longer than 255 characters and is ignored", kOk}, 10.0f, false},
        ConfigCase{"a line of 255 characters is read", "[CONFIG]\nFRAMERATE = 10" + std::string(241, ' ') + "\n",
                   {kOk}, 10.0f, false},
        ConfigCase{"long lines are named once, then counted",
                   "[CONFIG]\n" + std::string(256, ';') + "\n" + std::string(600, ';') + "\n" + std::string(1000, '=') + "\nFRAMERATE = 10\n",
                   {"Line 2 of ZephraneRecorder.ini is longer than 255 characters and is ignored", "2 more lines longer than 255 characters are ignored too", kOk}, 10.0f, false},
        ConfigCase{"more entries than the table holds", manyEntries(1030),
                   {"ZephraneRecorder.ini has more than 1024 entries; the rest are ignored", kOk}, 25.0f, true}),
    StoryName());

}  // namespace
