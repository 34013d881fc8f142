// Works the recorder's windows as a pilot would: the Plugins menu, the buttons by caption,
// the counter and file-name fields, the data display's rows, the message dialog. Written once
// for the tests, the benchmarks and the demo, without googletest: every step says whether it
// could be done, and the caller decides what a failure means.
//
//   RecorderDriver pilot(sim);
//   pilot.run();
//   pilot.press(" Record");
//   int kept = pilot.keptSamples();
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "xphost/SimulatedXPlane.h"

namespace zrtest {

inline const std::vector<std::string> kRun = {"Plugins", "Zephrane Recorder", "Run"};
inline constexpr char kSaveDialogTitle[] = "Save Zephrane File";
inline const std::vector<std::string> kQuit = {"Plugins", "Zephrane Recorder", "Quit"};

// One thing a pilot does, so that tables can tell their stories as steps. CreateFile goes
// through the whole save-file dialog (Flight_1, Flight_2, ... typed); OpenSaveDialog only
// presses Create File.
enum class Step { Run, Quit, CloseBox, OpenSaveDialog, CreateFile, Record, Stop, DisplayData, BatchChange, Ok, Fly };

class RecorderDriver {
public:
    explicit RecorderDriver(xphost::SimulatedXPlane &sim) : sim_(sim) {}

    bool run() { return sim_.chooseMenu(kRun); }
    bool quit() { return sim_.chooseMenu(kQuit); }
    // Clicks the visible button with this caption (captions begin with a blank: " Record").
    bool press(const std::string &caption) { return sim_.click(caption); }
    // The enabled state of a visible button; false when there is none.
    bool enabled(const std::string &caption) const;
    bool visible(const std::string &descriptor) const { return sim_.findWidget(descriptor) != nullptr; }
    // The close box in the main window's title bar.
    bool closeMainWindow();
    // Does the step (Fly: one simulated second); false when it could not be done.
    bool perform(Step step);

    // The main window's counter field and file-name caption, a data display row (0 = top).
    std::string dataPointText() const;
    std::string fileNameText() const;
    std::string displayRow(int row) const;
    // Samples kept so far in this file's run, read off the counter (it shows n - 1).
    int keptSamples() const;
    // --- the save-file dialog ---------------------------------------------------------------
    // Create File, the name typed over whatever the field holds, OK. The dialog itself goes at
    // the next flight-loop call. False when a step found nothing to work on.
    bool createFile(const std::string &typed);
    bool saveDialogShown() const { return visible(kSaveDialogTitle); }
    // Clicks into the file-name field, erases it key by key and types the text.
    bool typeFileName(const std::string &typed);
    std::string fileNameField() const;
    // The list box, and the texts of its rows as the last frame drew them, top row first.
    void *listBox() const;
    std::vector<std::string> listedRows() const;
    // Presses and releases on row k of the list (0 = top row shown).
    bool pickRow(int row);
    // Presses the list's scroll-bar down button `steps` times (its up button for a negative count).
    bool scrollList(int steps);

    // The journal once the write in flight has reached the disk: the Plugin Admin's disable
    // waits for it, and enable changes nothing else. No frame runs in between.
    void waitForTheJournal() {
        sim_.disable();
        sim_.enable();
    }
    // Frames as long as X-Plane's beside a journal write: each waits for the write it handed
    // over, so the journal lags the run by at most its second, however much faster than real
    // time the simulator runs. A kill can still come in the middle of a write.
    void flyBesideTheJournal(int frames) {
        for (int i = 0; i < frames; ++i) {
            sim_.runFrames(1);
            waitForTheJournal();
        }
    }

    // A message dialog (or any window) showing this line.
    bool messageShown(const std::string &line) const { return visible(line); }

    // The recorder's data folder and its files.
    std::filesystem::path dataDirectory() const;
    void writeConfiguration(const std::string &ini) const;   // ZephraneRecorder.ini
    // The log as text, line ends read as "\n" whatever the platform wrote (CR LF on Windows).
    std::string logText() const;
    std::vector<std::string> logLines() const;

private:
    xphost::SimulatedXPlane &sim_;
    int stepFiles_ = 0;
};

}  // namespace zrtest
