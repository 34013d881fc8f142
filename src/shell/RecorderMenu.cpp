#include "shell/RecorderMenu.h"

#include <cstring>

#include "dialogs/DataDisplay.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowWidgets.h"
#include "recording/RecordingState.h"
#include "run/RecordingRun.h"
#include "safetynet/SafetyNet.h"
#include "settings/Log.h"
#include "shell/RecoveryNotice.h"
#include "widgets/WindowPlacement.h"

XPLMMenuID RecorderMenu = nullptr;

namespace {

// The main window's buttons act on the run exactly as the commands do.
const MainWindowRun kTheRun = {StartRecording, PressStop, OpenForTheNextRun};

int RecorderMenuItem = -1;
bool ToldCannotPopOut = false;   // our entry in the Plugins menu, by our own index there

// Item references are compared by content, so they must outlive the menu: static strings.
const char kRunItem[] = "ZephraneRecorderRun";
const char kQuitItem[] = "ZephraneRecorderQuit";
const char kMenuTitle[] = "Zephrane Recorder";

void Quit() {
    if (WindowsCreated != 1) return;
    WaitForSafetyNetWrites();
    // The window the next Run builds has its first buttons; the samples wait.
    if (MoveRun(RunEvent::Quit).actions & kStopOff) SetStopOn(0);
    XPHideWidget(MainWindow);
    XPHideWidget(DataDisplayWindow);
    DestroyMainWindow();
    DestroyDataDisplayWindow();
    WindowsCreated = 0;
}

}  // namespace

void ShowRecorderWindows() {
    if (WindowsCreated == 0) {
        CreateMainWindow(300, 600, 280, 145, kTheRun);
        CreateDataDisplayWindow(640, 590, 210, 440);
        XPHideWidget(DataDisplayWindow);
        WindowsCreated = 1;
        ShowRecoveryNotice();   // only the first Run has one to show
    } else if (XPIsWidgetVisible(MainWindow) == 0) {
        XPShowWidget(MainWindow);
    }
}

void PopRecorderWindowOutOrBackIn() {
    const bool shown = WindowsCreated == 1 && XPIsWidgetVisible(MainWindow);
    ShowRecorderWindows();
    if (!CanPopOut()) {
        if (!ToldCannotPopOut)
            LogToFile("This X-Plane cannot pop windows out: the recorder window stays on the screen.", kLogError);
        ToldCannotPopOut = true;
        return;
    }
    if (shown && IsPoppedOut(MainWindow)) {
        PopBackIn(MainWindow);
        PopBackIn(DataDisplayWindow);   // shown or not: it goes back with the main window
        return;
    }
    PopOut(MainWindow);
    if (DataDisplayShown()) PopOut(DataDisplayWindow);
}

void CreateRecorderMenu() {
    RecorderMenuItem = XPLMAppendMenuItem(XPLMFindPluginsMenu(), kMenuTitle, nullptr, 1);
    RecorderMenu = XPLMCreateMenu(kMenuTitle, XPLMFindPluginsMenu(), RecorderMenuItem, RecorderMenuHandler, nullptr);
    XPLMAppendMenuItem(RecorderMenu, "Run", const_cast<char *>(kRunItem), 1);
    XPLMAppendMenuItem(RecorderMenu, "Quit", const_cast<char *>(kQuitItem), 1);
}

// Destroying the submenu may leave its entry in the Plugins menu behind, so that goes too.
void DestroyRecorderMenu() {
    if (RecorderMenu) XPLMDestroyMenu(RecorderMenu);
    RecorderMenu = nullptr;
    if (RecorderMenuItem >= 0) XPLMRemoveMenuItem(XPLMFindPluginsMenu(), RecorderMenuItem);
    RecorderMenuItem = -1;
}

void RecorderMenuHandler(void *, void *inItemRef) noexcept {
    const char *item = static_cast<const char *>(inItemRef);
    if (!item) return;
    if (std::strcmp(item, kRunItem) == 0) ShowRecorderWindows();
    if (std::strcmp(item, kQuitItem) == 0) Quit();
}
