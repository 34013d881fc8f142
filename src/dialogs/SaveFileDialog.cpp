#include "dialogs/SaveFileDialog.h"

#include <cstdio>

#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "recording/DataFile.h"
#include "recording/RecordingRun.h"
#include "recording/RecordingState.h"
#include "settings/Log.h"
#include "text/BoundedText.h"
#include "widgets/WidgetHelpers.h"

XPWidgetID SaveFileDialog = nullptr;
int32_t SaveFileDialogCloseRequest = 0;

namespace {

bool FileExists(const char *path) {
    std::FILE *file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

void ShowSaveFileDialog() {
    char name[64], path[512];
    for (int n = 1; n <= 999; ++n) {
        FormatText(name, sizeof name, "Recording_%03d.zrf", n);
        if (!ComposeDataPath(path, sizeof path, name)) break;
        if (FileExists(path)) continue;
        if (!OpenDataFile(path)) break;
        LogToFile("Recorded data will be written to :-", 2);
        LogToFile(path, 2);
        ShowOpenedDataFile(name);
        return;
    }
    ShowMessageBox(kErrorTitle, "Unable to create Data File.",
                   DataDirectory[0] == '\0' ? "The X-Plane folder's path is too long."
                                             : "Check that Zephrane directory exists");
}

void DestroySaveFileDialog() {
    DestroyWidgetTree(SaveFileDialog);
    SaveFileDialogCloseRequest = 0;
}
