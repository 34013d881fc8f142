#include "files/DataDirectory.h"

#include "text/BoundedText.h"

char DataDirectory[256];

void SetDataDirectory(const char *root, const char *separator) {
    if (!FormatText(DataDirectory, sizeof DataDirectory, "%sResources%splugins%sZephrane%s", root, separator,
                    separator, separator))
        DataDirectory[0] = '\0';
}

int ComposeDataPath(char *path, std::size_t size, const char *fileName) {
    if (DataDirectory[0] == '\0' || !FormatText(path, size, "%s%s", DataDirectory, fileName)) {
        if (size > 0) path[0] = '\0';
        return 0;
    }
    return 1;
}
