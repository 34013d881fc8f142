// The main control window: Create File, Record, Stop, Display Data, Batch Change Aircraft
// Names, the sample counter and the current file name. Its buttons follow the recording run:
// no file, file open, recording, after a batch run. Its widgets and what the run shows in
// them are in MainWindowWidgets; here the window is built and its buttons are served.
#pragma once

#include <cstddef>

#include "platform/XPlaneSdk.h"

// What the buttons do to the recording run, handed over by the shell that builds the window:
// the run shows itself in this window (MainWindowWidgets), so the window does not call the
// run's folder itself. Every member is given.
struct MainWindowRun {
    void (*record)();   // Record
    void (*stop)();     // Stop
    // The save-file dialog's OK (see SaveFileOpener::openDataFile).
    bool (*openDataFile)(const char *path, const char *fileName, char *why, std::size_t whySize);
};

void CreateMainWindow(int x, int y, int width, int height, const MainWindowRun &run);
int MainWindowHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;
void DestroyMainWindow();
