// A fixture for scenario tests: a fresh simulated X-Plane with the built recorder installed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Files.h"
#include "xphost/SimulatedXPlane.h"

namespace zrtest {

inline const std::vector<std::string> kRun = {"Plugins", "Zephrane Recorder", "Run"};
inline const std::vector<std::string> kQuit = {"Plugins", "Zephrane Recorder", "Quit"};

// The configuration that lets every LogToFile entry reach the log file.
inline const char kVerboseIni[] = "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n";

class RecorderTest : public ::testing::Test {
protected:
    explicit RecorderTest(xphost::SimOptions options = {}) : sim(options) {}

    // Writes ZephraneRecorder.ini (when given) and loads the plug-in as X-Plane would.
    xphost::PluginInfo start(const std::string &ini = "") {
        if (!ini.empty()) writeText(sim.dataDirectory() / "ZephraneRecorder.ini", ini);
        return sim.load(xphost::builtPluginBinary());
    }
    std::vector<std::string> logLines() const { return readLines(sim.dataDirectory() / "ZephraneRecorderLog.txt"); }
    std::string logText() const { return readText(sim.dataDirectory() / "ZephraneRecorderLog.txt"); }

    xphost::SimulatedXPlane sim;
};

}  // namespace zrtest
