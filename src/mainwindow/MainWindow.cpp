#include "mainwindow/MainWindow.h"

#include <cstring>

#include "batch/BatchRename.h"
#include "dialogs/DataDisplay.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SaveFileDialog.h"
#include "mainwindow/MainWindowWidgets.h"
#include "recording/DataFile.h"
#include "recording/RecordingState.h"
#include "text/BoundedText.h"
#include "text/ProductText.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowPlacement.h"

namespace {

XPWidgetID Child(int left, int top, int right, int bottom, const char *descriptor, XPWidgetClass widgetClass) {
    return XPCreateWidget(left, top, right, bottom, 1, descriptor, 0, MainWindow, widgetClass);
}

XPWidgetID PushButton(int left, int top, int right, int bottom, const char *caption) {
    XPWidgetID button = Child(left, top, right, bottom, caption, xpWidgetClass_Button);
    XPSetWidgetProperty(button, xpProperty_ButtonType, xpPushButton);
    return button;
}

MainWindowRun TheRun{};   // of the window on screen

// What the save-file dialog may do to this window's run: open a file for it (as the commands
// and AUTORECORD open one, run/RecordingRun), ask whether a file is the one it writes,
// and report a deleted file.
bool IsTheRunsDataFile(const char *path) { return std::strcmp(path, DataFileName) == 0; }

SaveFileOpener ThisWindow() { return {TheRun.openDataFile, IsTheRunsDataFile, ForgetDeletedDataFile}; }

void ToggleDataDisplay() {
    if (DataDisplayShown()) HideDataDisplay();
    else ShowDataDisplay();
}

void RunBatchChange() {
    if (DataFileName[0] != '\0') {
        ShowMessageBox(kErrorTitle, "Not Allowed When Recording", "Please Wait Until Recording Has Finished.");
        return;
    }
    SetWidgetEnabled(CreateFileButton, 0);
    SetWidgetEnabled(RecordButton, 0);
    int read = BatchChangeAircraftNames();
    SetWidgetEnabled(CreateFileButton, 1);
    SetWidgetEnabled(RecordButton, 1);
    if (read == 1)
        ShowMessageBox(kInformationTitle, "Batch Change Operation Completed.", "Check ZPR log file for any errors.");
    else
        ShowMessageBox(kErrorTitle, "Unable to Load Batch File.", "File may be missing.");
}

}  // namespace

void CreateMainWindow(int x, int y, int width, int height, const MainWindowRun &run) {
    TheRun = run;
    char caption[256];
    FormatText(caption, sizeof caption, "%s %s %s", kRecorderTitle, kRecorderVersion, kRecorderAttribution);
    MainWindow = XPCreateWidget(x, y, x + width, y - height, 1, caption, 1, nullptr, xpWidgetClass_MainWindow);
    XPSetWidgetProperty(MainWindow, xpProperty_MainWindowHasCloseBoxes, 1);
    MainSubWindow = Child(x + 10, y - 30, x + width - 10, y - height + 15, "", xpWidgetClass_SubWindow);
    XPSetWidgetProperty(MainSubWindow, xpProperty_SubWindowType, xpSubWindowStyle_SubWindow);
    CreateFileButton = PushButton(x + 20, y - 40, x + 90, y - 62, " Create File");
    SetWidgetEnabled(CreateFileButton, 1);
    DataPointCaption = Child(x + 100, y - 40, x + 170, y - 62, "Data Point", xpWidgetClass_Caption);
    DataPointField = Child(x + 180, y - 40, x + 235, y - 62, "", xpWidgetClass_TextField);
    XPSetWidgetProperty(DataPointField, xpProperty_TextFieldType, xpTextEntryField);
    SetWidgetEnabled(DataPointField, 0);
    RecordButton = PushButton(x + 20, y - 70, x + 70, y - 92, " Record");
    SetWidgetEnabled(RecordButton, 0);
    StopButton = PushButton(x + 80, y - 70, x + 130, y - 92, " Stop");
    SetWidgetEnabled(StopButton, 0);
    DisplayDataButton = PushButton(x + 140, y - 70, x + 220, y - 92, " Display Data");
    BatchChangeButton = PushButton(x + 20, y - 100, x + 220, y - 122, " Batch Change Aircraft Names");
    SetWidgetEnabled(BatchChangeButton, 1);
    FileNameCaption = Child(x + 10, y - 125, x + 220, y - 147, "", xpWidgetClass_Caption);
    XPAddWidgetCallback(MainWindow, MainWindowHandler);
    PlaceNewWindow(MainWindow);
    ShowRunInNewMainWindow();
}

int MainWindowHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t) noexcept {
    if (inMessage == xpMessage_CloseButtonPushed) {
        if (WindowsCreated == 1) {
            XPHideWidget(MainWindow);
            HideDataDisplay();
        }
        return 1;
    }
    if (inMessage != xpMsg_PushButtonPressed) return 0;
    XPWidgetID pressed = reinterpret_cast<XPWidgetID>(inParam1);
    if (pressed == CreateFileButton) ShowSaveFileDialog(ThisWindow());
    else if (pressed == RecordButton) TheRun.record();
    else if (pressed == StopButton) TheRun.stop();
    else if (pressed == DisplayDataButton) ToggleDataDisplay();
    else if (pressed == BatchChangeButton) RunBatchChange();
    else return 0;
    return 1;
}

void DestroyMainWindow() {
    DestroyWidgetTree(MainWindow);
    MainSubWindow = CreateFileButton = DataPointCaption = DataPointField = nullptr;
    RecordButton = StopButton = DisplayDataButton = BatchChangeButton = FileNameCaption = nullptr;
}
