#include "recording/MainWindowWidgets.h"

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

void ShowChosenDataFile(const char *fileName) {
    DataPointCounter = 0;
    XPSetWidgetDescriptor(FileNameCaption, fileName);
    SetWidgetEnabled(RecordButton, 1);
    // Samples left by a Stop that could not write are saved by this file's Stop.
    SetWidgetEnabled(StopButton, RecordCount > 0 ? 1 : 0);
}

void ForgetDeletedDataFile(const char *fileName) {
    char caption[256] = "";
    XPGetWidgetDescriptor(FileNameCaption, caption, sizeof caption - 1);
    caption[sizeof caption - 1] = '\0';
    if (std::strcmp(caption, fileName) == 0) XPSetWidgetDescriptor(FileNameCaption, "");
}

void ShowRunInNewMainWindow() {
    if (!RecordingActive || !DataFileIsOpen()) return;
    const char *name = NameInDataDirectory(DataFileName);
    XPSetWidgetDescriptor(FileNameCaption, name ? name : DataFileName);
    if (DataPointCounter > 0) {
        char counter[16];
        FormatText(counter, sizeof counter, "%u", static_cast<unsigned>(DataPointCounter - 1));
        XPSetWidgetDescriptor(DataPointField, counter);
    }
    SetWidgetEnabled(CreateFileButton, 0);
    SetWidgetEnabled(RecordButton, 0);
    SetWidgetEnabled(StopButton, 1);
    SetWidgetEnabled(BatchChangeButton, 0);
}
