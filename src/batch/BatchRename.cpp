#include "batch/BatchRename.h"

#include <cstdio>

#include "files/DataDirectory.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

namespace {
const char kListFileName[] = "BatchAircraftNameChangeList.txt";
}

// The rewrite itself is not part of this release: the list is never taken as loaded, and the
// caller tells the user exactly as when the list file is missing.
int BatchChangeAircraftNames() {
    char path[512];
    ComposeDataPath(path, sizeof path, kListFileName);
    char text[600];
    FormatText(text, sizeof text, "Problem Loading :- %s", path);
    LogToFile(text, 2);
    return 0;
}
