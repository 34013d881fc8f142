// The one folder the recorder reads and writes: X-Plane's root followed by
// Resources/plugins/Zephrane/ in the host's separator. It knows nothing of the SDK, so every
// folder of the plug-in may ask it for a path.
#pragma once

#include <cstddef>

extern char DataDirectory[256];     // with its trailing separator; empty if it did not fit

// root + "Resources/plugins/Zephrane/" (in `separator`) + fileName: the one spelling of the
// data folder's path, also for the log, which is written before and without DataDirectory. 0
// (and an empty path) when it does not fit.
int ComposeDataFolderPath(char *path, std::size_t size, const char *root, const char *separator,
                          const char *fileName);

// Fills DataDirectory from the root and separator X-Plane reports; empty when too long.
void SetDataDirectory(const char *root, const char *separator);

// DataDirectory followed by a file name; 0 (and nothing usable) when there is no data
// directory or the result would not fit, so no caller ever opens a file elsewhere.
int ComposeDataPath(char *path, std::size_t size, const char *fileName);
// The file name in a path within DataDirectory (the text after it); null when `path` lies
// elsewhere or names the folder itself.
const char *NameInDataDirectory(const char *path);

// `directory` without its trailing separator ("/", "\\" or ":"), as the SDK's folder listing and
// Windows' stat want a folder named; 0 (and an empty folder) when it does not fit in size bytes.
int FolderWithoutSeparator(char *folder, std::size_t size, const char *directory);
