#include "mainwindow/MainWindowWidgets.h"

#include <cstring>

#include "files/DataDirectory.h"
#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "text/BoundedText.h"
#include "widgets/WidgetHelpers.h"

XPWidgetID MainWindow = nullptr;
XPWidgetID MainSubWindow = nullptr;
XPWidgetID CreateFileButton = nullptr;
XPWidgetID DataPointCaption = nullptr;
XPWidgetID DataPointField = nullptr;
XPWidgetID RecordButton = nullptr;
XPWidgetID StopButton = nullptr;
XPWidgetID DisplayDataButton = nullptr;
XPWidgetID BatchChangeButton = nullptr;
XPWidgetID FileNameCaption = nullptr;

void SetStopOn(int on) {
    StopOn = on;
    if (StopButton) SetWidgetEnabled(StopButton, on);
}

void ShowChosenDataFile(const char *fileName) {
    DataPointCounter = 0;
    // Samples left by a Stop that could not write are saved by this file's Stop.
    SetStopOn(RecordCount > 0 ? 1 : 0);
    if (!MainWindow) return;
    XPSetWidgetDescriptor(FileNameCaption, fileName);
    SetWidgetEnabled(RecordButton, 1);
}

void ShowRunButtons(bool running) {
    SetStopOn(running ? 1 : 0);
    if (!MainWindow) return;
    SetWidgetEnabled(CreateFileButton, running ? 0 : 1);
    SetWidgetEnabled(RecordButton, 0);
    SetWidgetEnabled(BatchChangeButton, running ? 0 : 1);
}

void ForgetDeletedDataFile(const char *fileName) {
    if (!FileNameCaption) return;   // the dialog outlived a Quit
    char caption[256] = "";
    XPGetWidgetDescriptor(FileNameCaption, caption, sizeof caption - 1);
    caption[sizeof caption - 1] = '\0';
    if (std::strcmp(caption, fileName) == 0) XPSetWidgetDescriptor(FileNameCaption, "");
}

void ShowRunInNewMainWindow() {
    // After Quit Stop is off: the window keeps its first buttons, the samples wait.
    if (!StopOn || !DataFileIsOpen()) return;
    const char *name = NameInDataDirectory(DataFileName);
    XPSetWidgetDescriptor(FileNameCaption, name ? name : DataFileName);
    if (!RecordingActive) {   // a file the start command chose for samples a full buffer left waiting
        SetWidgetEnabled(RecordButton, 1);
        SetWidgetEnabled(StopButton, 1);
        return;
    }
    if (DataPointCounter > 0) {
        char counter[16];
        FormatText(counter, sizeof counter, "%u", static_cast<unsigned>(DataPointCounter - 1));
        XPSetWidgetDescriptor(DataPointField, counter);
    }
    ShowRunButtons(true);
}
