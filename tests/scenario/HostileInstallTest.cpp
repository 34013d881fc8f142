// An installation a careless or hostile user left behind: a settings file that is a folder,
// never ends or holds a million lines, an X-Plane folder whose path is too long or itself
// contains "Aircraft". X-Plane starts, the log says once what could not be used, and nothing
// it says is misleading.
#include <algorithm>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

const char kParsing[] = "Parsing ZephraneRecorder.ini file";

// The log lines after "Parsing ZephraneRecorder.ini file".
std::vector<std::string> reportIn(const std::vector<std::string> &lines) {
    auto parsing = std::find(lines.begin(), lines.end(), kParsing);
    return parsing == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(parsing + 1, lines.end());
}

class HostileInstall : public RecorderTest {
protected:
    explicit HostileInstall(xphost::SimOptions options = {}) : RecorderTest(options) {}
    std::filesystem::path iniPath() const { return dataDirectory() / "ZephraneRecorder.ini"; }
    // The frame rate the next recording's header carries: 25 unless the file was read.
    float recordedFrameRate() {
        openRecorder();
        createFile();
        press(" Record");
        press(" Stop");
        return readRecording(recordingFile()).header.RecordedFPS;
    }
};

const char kNotAFile[] = "ZephraneRecorder.ini is not a regular file and is ignored.";

TEST_F(HostileInstall, ASettingsFileThatIsAFolderIsReportedAndTheDefaultsApply) {
    std::filesystem::create_directories(iniPath() / "FRAMERATE = 10");
    EXPECT_EQ(start().startResult, 1);
    EXPECT_EQ(reportIn(logLines()), std::vector<std::string>{kNotAFile});
    EXPECT_EQ(recordedFrameRate(), 25.0f);
}

TEST_F(HostileInstall, ASettingsFileLinkedToAnEndlessDeviceIsNeverReadAndXPlaneStarts) {
#ifdef _WIN32
    GTEST_SKIP() << "no endless device to link to";
#else
    std::filesystem::create_symlink("/dev/zero", iniPath());
    EXPECT_EQ(start().startResult, 1);   // reading it would never return
    EXPECT_EQ(reportIn(logLines()), std::vector<std::string>{kNotAFile});
    EXPECT_EQ(recordedFrameRate(), 25.0f);
#endif
}

TEST_F(HostileInstall, AMillionEntriesBeforeAnySectionAreReportedInThreeLines) {
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += "FRAMERATE = 12\n";
    writeText(iniPath(), text + "[CONFIG]\nFRAMERATE = 8\n");
    start();
    EXPECT_EQ(reportIn(logLines()),
              (std::vector<std::string>{"FRAMERATE = 12 is not in a section and is ignored",
                                        "16383 more entries not in a section are ignored too",
                                        "ZephraneRecorder.ini is longer than 16384 lines; the rest is ignored",
                                        "Parsing of ZephraneRecorder.ini file successful"}));
    EXPECT_EQ(recordedFrameRate(), 25.0f) << "the section after the cut is never read";
}

// --- the X-Plane folder itself ---------------------------------------------------------------

// Two folder names of 120 characters below the temporary folder: the X-Plane folder's path
// then leaves no room in the recorder's 256 characters for Resources/plugins/Zephrane/.
xphost::SimOptions UnderALongPath() {
    xphost::SimOptions options;
    options.rootBelowTemporary = std::string(120, 'x') + "/" + std::string(120, 'p');
    return options;
}

class LongXPlanePath : public HostileInstall {
protected:
    LongXPlanePath() : HostileInstall(UnderALongPath()) {}
};

TEST_F(LongXPlanePath, TheLogSaysOnceWhyTheDataFolderCannotBeUsedAndCreateFileSaysItToo) {
    pilot.writeConfiguration("[DEBUG]\nLOGFILE = 1\n");   // exists, and cannot be reached
    EXPECT_EQ(start().startResult, 1);
    const std::string why = "The X-Plane folder's path is too long: ZephraneRecorder.ini is not read and no "
                            "recording can be made.";
    std::vector<std::string> lines = logLines();
    EXPECT_EQ(reportIn(lines), std::vector<std::string>{why});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), why), 1);
    EXPECT_EQ(sim.debugOutput().find("No ZephraneRecorder.ini file found."), std::string::npos)
        << "the file is there";
    openRecorder();
    createFile();
    EXPECT_TRUE(messageShown("Unable to create Data File."));
    EXPECT_TRUE(messageShown("The X-Plane folder's path is too long."));
    EXPECT_FALSE(enabled(" Record"));
}

class XPlaneUnderAircraftSims : public HostileInstall {
protected:
    static xphost::SimOptions Options() {
        xphost::SimOptions options;
        options.rootBelowTemporary = "Aircraft Sims/X-Plane 12";
        return options;
    }
    XPlaneUnderAircraftSims() : HostileInstall(Options()) {}
};

TEST_F(XPlaneUnderAircraftSims, StopStoresThePathBelowTheXPlaneFolder) {
    start();
    sim.setUserAircraftFullPath(sim.systemPath() + "Aircraft" + sim.separator() + "C172" + sim.separator() +
                                "c172.acf");
    openRecorder();
    createFile();
    press(" Record");
    press(" Stop");   // no plane-loaded message came: Stop asks for the aircraft
    EXPECT_EQ(readRecording(recordingFile()).aircraftPath(),
              "Aircraft" + sim.separator() + "C172" + sim.separator() + "c172.acf");
}

}  // namespace
