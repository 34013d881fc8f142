// A fixture for scenario tests: a fresh simulated X-Plane with the built recorder installed,
// worked through the shared driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/StoryName.h"
#include "support/RecorderDriver.h"
#include "support/RecorderInstall.h"
#include "xphost/SimulatedXPlane.h"

namespace zrtest {

// The configuration that lets every LogToFile entry reach the log file.
inline const char kVerboseIni[] = "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n";
// A sample every flight loop once the run's first 1 s tick has come.
inline const char kEveryFrameIni[] = "[CONFIG]\nFRAMERATE = -1\n";

// How a scenario's recording run begins.
struct RunStart {
    std::optional<float> airspeed;    // indicated airspeed set before the run; 0 keeps every sample
    bool showDataDisplay = false;     // Display Data pressed before the file is created
    double thenRunFor = 0.0;          // simulated seconds flown after Record
    std::string ini = kEveryFrameIni;
};

enum class DataFolder { Installed, Missing };

class RecorderTest : public ::testing::Test {
protected:
    explicit RecorderTest(xphost::SimOptions options = {}, DataFolder folder = DataFolder::Installed)
        : sim(options), pilot(sim) {
        if (folder == DataFolder::Installed) createDataDirectory(sim);
    }

    // A failed scenario leaves a picture of the screen beside the test binary. Then X-Plane
    // quits, and every scenario fails whose XPluginStop (then or earlier) left anything behind,
    // or whose plug-in made a call X-Plane does not promise to survive.
    void TearDown() override {
        if (HasFailure()) saveScreenshot();
        sim.unload();
        const xphost::Leftovers &left = sim.leftoversAtStop();
        EXPECT_TRUE(left.empty()) << "XPluginStop left behind:\n" << left.describe();
        EXPECT_TRUE(sim.faults().empty()) << "calls X-Plane does not promise to survive:\n" << sim.describeFaults();
    }

    void saveScreenshot() {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char &c : name)
            if (c == '/') c = '_';
        std::filesystem::create_directories("test-screenshots");
        if (sim.screenshot(std::filesystem::path("test-screenshots") / (name + ".png")))
            std::cerr << "screenshot: test-screenshots/" << name << ".png\n";
    }

    // Writes ZephraneRecorder.ini (when given) and loads the plug-in as X-Plane would.
    xphost::PluginInfo start(const std::string &ini = "") {
        if (!ini.empty()) pilot.writeConfiguration(ini);
        return installRecorder(sim);
    }
    // Start, Run, Create File, Record: a file open and a run under way.
    void startRun(const RunStart &how = {}) {
        start(how.ini);
        if (how.airspeed) sim.datarefs().setFloat("sim/flightmodel/position/indicated_airspeed", *how.airspeed);
        openRecorder();
        if (how.showDataDisplay) press(" Display Data");
        createFile();
        press(" Record");
        if (how.thenRunFor > 0) sim.runFor(how.thenRunFor);
    }

    std::filesystem::path dataDirectory() const { return pilot.dataDirectory(); }
    std::vector<std::string> logLines() const { return pilot.logLines(); }
    std::string logText() const { return pilot.logText(); }

    // --- the main window, worked as a pilot would ---------------------------------------
    void openRecorder() { ASSERT_TRUE(pilot.run()); }
    void press(const std::string &button) { ASSERT_TRUE(pilot.press(button)) << "no visible \"" << button << "\""; }
    // Create File, the name typed, OK. Without a name the test's next "Recording_NNN" is typed
    // (completed to recordingFile(n)). The dialog stays until the next flight-loop call.
    void createFile(const std::string &typed = "") {
        const std::string name = typed.empty() ? recordingFile(++createdFiles_).stem().string() : typed;
        ASSERT_TRUE(pilot.createFile(name)) << "could not create \"" << name << "\" through the save-file dialog";
    }
    // The n-th recording createFile() made in this test.
    std::filesystem::path recordingFile(int n = 1) const {
        char name[32];
        std::snprintf(name, sizeof name, "Recording_%03d.zrf", n);
        return dataDirectory() / name;
    }
    bool enabled(const std::string &button) const { return pilot.enabled(button); }
    std::string dataPointText() const { return pilot.dataPointText(); }
    std::string fileNameText() const { return pilot.fileNameText(); }
    std::string displayRow(int row) const { return pilot.displayRow(row); }
    int keptSamples() const { return pilot.keptSamples(); }
    bool messageShown(const std::string &line1) const { return pilot.messageShown(line1); }

    xphost::SimulatedXPlane sim;
    RecorderDriver pilot;

private:
    int createdFiles_ = 0;
};

}  // namespace zrtest
