// A fixture for scenario tests: a fresh simulated X-Plane with the built recorder installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "xphost/SimulatedXPlane.h"

namespace zrtest {

// A failing table case is named by its story rather than dumped as bytes.
#define ZR_PRINTS_STORY(Type) \
    [[maybe_unused]] inline void PrintTo(const Type &c, std::ostream *os) { *os << c.story; }

inline const std::vector<std::string> kRun = {"Plugins", "Zephrane Recorder", "Run"};
inline const std::vector<std::string> kQuit = {"Plugins", "Zephrane Recorder", "Quit"};

// The configuration that lets every LogToFile entry reach the log file.
inline const char kVerboseIni[] = "[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n";

class RecorderTest : public ::testing::Test {
protected:
    explicit RecorderTest(xphost::SimOptions options = {}) : sim(options) {}

    // A failed scenario leaves a picture of the screen beside the test binary.
    void TearDown() override {
        if (!HasFailure()) return;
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
        if (!ini.empty()) writeText(sim.dataDirectory() / "ZephraneRecorder.ini", ini);
        return sim.load(xphost::builtPluginBinary());
    }
    std::vector<std::string> logLines() const { return readLines(sim.dataDirectory() / "ZephraneRecorderLog.txt"); }
    // The log as text, line ends read as "\n" whatever the platform wrote (CR LF on Windows).
    std::string logText() const {
        std::string text = readText(sim.dataDirectory() / "ZephraneRecorderLog.txt"), out;
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
        return out;
    }

    // --- the main window, worked as a pilot would ---------------------------------------
    void openRecorder() { ASSERT_TRUE(sim.chooseMenu(kRun)); }
    void press(const std::string &button) { ASSERT_TRUE(sim.click(button)) << "no visible \"" << button << "\""; }
    // Create File names the next free Recording_NNN.zrf; the first one of a test is this.
    std::filesystem::path recordingFile(int n = 1) const {
        char name[32];
        std::snprintf(name, sizeof name, "Recording_%03d.zrf", n);
        return sim.dataDirectory() / name;
    }
    // The enabled state of a main-window button, by its caption.
    bool enabled(const std::string &button) const {
        void *w = sim.findWidget(button);
        return w && sim.propertyOf(w, 7) != 0;
    }
    // Texts of the main window's counter field and file-name caption, of a data display row.
    std::string dataPointText() const { return sim.descriptorOf(sim.widgetAt(507, 549)); }
    std::string fileNameText() const { return sim.descriptorOf(sim.widgetAt(415, 464)); }
    std::string displayRow(int row) const { return sim.descriptorOf(sim.widgetAt(790, 550 - 15 * row - 11)); }
    // Samples kept so far in this file's run, read off the counter (it shows n - 1).
    int keptSamples() const {
        std::string text = dataPointText();
        return text.empty() ? 0 : std::stoi(text) + 1;
    }
    bool messageShown(const std::string &line1) const { return sim.findWidget(line1) != nullptr; }

    xphost::SimulatedXPlane sim;
};

}  // namespace zrtest
