#include "files/DataDirectory.h"

#include <cstring>

#include "text/BoundedText.h"

char DataDirectory[256];

int ComposeDataFolderPath(char *path, std::size_t size, const char *root, const char *separator,
                          const char *fileName) {
    if (FormatText(path, size, "%sResources%splugins%sZephrane%s%s", root, separator, separator, separator, fileName))
        return 1;
    if (size > 0) path[0] = '\0';
    return 0;
}

void SetDataDirectory(const char *root, const char *separator) {
    ComposeDataFolderPath(DataDirectory, sizeof DataDirectory, root, separator, "");
}

const char *NameInDataDirectory(const char *path) {
    const std::size_t folder = std::strlen(DataDirectory);
    if (folder == 0 || std::strncmp(path, DataDirectory, folder) != 0 || path[folder] == '\0') return nullptr;
    return path + folder;
}

int ComposeDataPath(char *path, std::size_t size, const char *fileName) {
    if (DataDirectory[0] == '\0' || !FormatText(path, size, "%s%s", DataDirectory, fileName)) {
        if (size > 0) path[0] = '\0';
        return 0;
    }
    return 1;
}

int FolderWithoutSeparator(char *folder, std::size_t size, const char *directory) {
    if (!CopyText(folder, size, directory)) {
        if (size > 0) folder[0] = '\0';
        return 0;
    }
    const std::size_t length = std::strlen(folder);
    const char last = length > 1 ? folder[length - 1] : '\0';
    if (last == '/' || last == '\\' || last == ':') folder[length - 1] = '\0';
    return 1;
}
