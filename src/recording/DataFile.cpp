#include "recording/DataFile.h"

#include <cerrno>
#include <cstring>

#include "files/DataDirectory.h"
#include "platform/FileChecks.h"
#include "platform/ReplaceFile.h"
#include "recording/RecordingFile.h"
#include "text/BoundedText.h"

std::FILE *DataFile = nullptr;
char DataFileName[512];

namespace {

char UnsavedAutomaticFile[512];

bool DataDirectoryExists() {
    char folder[sizeof DataDirectory];
    return FolderWithoutSeparator(folder, sizeof folder, DataDirectory) && KindOfFile(folder) != kNoSuchFile;
}

// The chosen file, held open without changing a byte: an existing one must be writable, as
// Stop will replace it; a new one is created empty, new and exclusive.
std::FILE *HoldChosenFile(const char *path, const char *&why) {
    why = nullptr;
    switch (KindOfFile(path)) {
    case kRegularFile:
        return std::fopen(path, "r+b");
    case kNoSuchFile: {
        bool taken = false;
        std::FILE *created = CreateNewFile(path, taken);
        if (!created && taken) why = "Another program made that name just now";
        return created;
    }
    case kOtherFile:
        break;
    }
    why = "Something other than a file has that name";
    return nullptr;
}

bool HoldsNothing(const char *path) {
    std::FILE *file = std::fopen(path, "rb");
    if (!file) return false;
    const bool empty = std::fgetc(file) == EOF;
    std::fclose(file);
    return empty;
}

}  // namespace

int OpenDataFile(const char *path, char *why, std::size_t whySize) {
    const char *name = NameInDataDirectory(path);
    if (!name) {
        CopyText(why, whySize, "Check that Zephrane directory exists");
        return 0;
    }
    if (IsLinkOrThroughLink(DataDirectory, name)) {
        CopyText(why, whySize, "The File Name is a link; the recorder never writes through one");
        return 0;
    }
    errno = 0;
    const char *refusal = nullptr;
    std::FILE *file = HoldChosenFile(path, refusal);
    const int error = errno;
    if (!file) {
        // A missing folder is the one cause the user can mend from X-Plane's side; anything
        // else is named as the system names it.
        if (refusal) CopyText(why, whySize, refusal);
        else if (error == ENOENT || !DataDirectoryExists())
            CopyText(why, whySize, "Check that Zephrane directory exists");
        else CopyText(why, whySize, error ? std::strerror(error) : "The file could not be opened");
        return 0;
    }
    // Only now, with the new file in hand: a refused OK leaves the run on its old file.
    CloseDataFileUnwritten();
    DataFile = file;
    CopyText(DataFileName, sizeof DataFileName, path);
    LetGoOfUnsavedAutomaticFile();
    return 1;
}

bool DataFileIsOpen() { return DataFile != nullptr; }

void CloseDataFileUnwritten() {
    if (DataFile) std::fclose(DataFile);
    DataFile = nullptr;
}

void MarkDataFileAutomatic() { CopyText(UnsavedAutomaticFile, sizeof UnsavedAutomaticFile, DataFileName); }

bool DataFileIsAutomatic() {
    return UnsavedAutomaticFile[0] != '\0' && std::strcmp(UnsavedAutomaticFile, DataFileName) == 0;
}

void LetGoOfUnsavedAutomaticFile() {
    const char *path = UnsavedAutomaticFile;
    if (path[0] == '\0' || std::strcmp(path, DataFileName) == 0) return;   // still the run's file
    const char *name = NameInDataDirectory(path);
    // Only the empty plain file the recorder made; anything put there since is not its own.
    if (name && !IsLinkOrThroughLink(DataDirectory, name) && KindOfFile(path) == kRegularFile && HoldsNothing(path))
        std::remove(path);
    UnsavedAutomaticFile[0] = '\0';
}

int WriteRecordingAndClose(const char *path, char *cause, std::size_t causeSize) {
    // A folder deleted (or replaced) since Create File, or another file put at the name: not
    // the file the user chose, so nothing is written over it.
    const bool chosenFileThere = IsFileAtPath(DataFile, path);
    CloseDataFileUnwritten();   // before the move: Windows replaces no file that is open
    if (!chosenFileThere) {
        CopyText(cause, causeSize, "the file is no longer in the Zephrane folder");
        return 0;
    }
    FileReplacement copy;
    errno = 0;
    if (!BeginReplacement(copy, path)) {
        FormatText(cause, causeSize, "no new file could be made beside it (%s)",
                   errno ? std::strerror(errno) : "the disk refused it");
        return 0;
    }
    // A recording replaced keeps what the user set on it; a name made at OK has the system's own.
    errno = 0;
    if (!KeepPermissions(copy)) {
        FormatText(cause, causeSize, "its permissions could not be given to the new file (%s)",
                   errno ? std::strerror(errno) : "the system refused them");
        AbandonReplacement(copy);
        return 0;
    }
    RecorderHeader.HeaderSize = kHeaderSize;
    RecorderHeader.RecordSize = kRecordSize;
    errno = 0;
    const unsigned char *content = HeaderAndRecords();
    bool ok = content && WriteReplacementBlock(copy, content, RecordingBytes());
    int error = errno;
    if (ok) {
        errno = 0;
        ok = CommitReplacement(copy);
        error = errno;
    } else {
        AbandonReplacement(copy);
    }
    if (!ok) FormatText(cause, causeSize, "%s", error ? std::strerror(error) : "the disk refused the data");
    return ok ? 1 : 0;
}
