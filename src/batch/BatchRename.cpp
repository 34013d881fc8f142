#include "batch/BatchRename.h"

#include <cstdio>

#include "dialogs/MessageBox.h"
#include "settings/Log.h"
#include "shell/PluginState.h"
#include "text/BoundedText.h"

namespace {
const char kListFileName[] = "BatchAircraftNameChangeList.txt";
}

// The rewrite itself is not part of this release: the list is never taken as loaded, and the
// user is told exactly as when the list file is missing.
int BatchChangeAircraftNames() {
    char path[512];
    ComposeDataPath(path, sizeof path, kListFileName);
    char text[600];
    FormatText(text, sizeof text, "Problem Loading :- %s", path);
    LogToFile(text, 2);
    ShowMessageBox(kErrorTitle, "Unable to Load Batch File.", "File may be missing.");
    return 0;
}
