#include "recording/DataFile.h"

#include <cerrno>
#include <cstring>

#include "platform/FileChecks.h"
#include "recording/RecordingFile.h"
#include "text/BoundedText.h"

std::FILE *DataFile = nullptr;
char DataFileName[512];

int OpenDataFile(const char *path) {
    CloseDataFileUnwritten();
    DataFile = std::fopen(path, "wb");
    if (!DataFile) {
        DataFileName[0] = '\0';
        return 0;
    }
    CopyText(DataFileName, sizeof DataFileName, path);
    return 1;
}

bool DataFileIsOpen() { return DataFile != nullptr; }

void CloseDataFileUnwritten() {
    if (DataFile) std::fclose(DataFile);
    DataFile = nullptr;
}

int WriteRecordingAndClose(const char *path, char *cause, std::size_t causeSize) {
    // A folder deleted (or replaced) since Create File leaves the handle writing into a file
    // nobody can find again: that is no saved recording.
    if (!IsFileAtPath(DataFile, path)) {
        std::fclose(DataFile);
        DataFile = nullptr;
        CopyText(cause, causeSize, "the file is no longer in the Zephrane folder");
        return 0;
    }
    RecorderHeader.HeaderSize = kHeaderSize;
    RecorderHeader.RecordSize = kRecordSize;
    errno = 0;
    bool ok = std::fwrite(&RecorderHeader, sizeof RecorderHeader, 1, DataFile) == 1;
    if (ok && RecordCount > 0)
        ok = std::fwrite(RecordBuffer, sizeof(ZPR_DataPoint), static_cast<std::size_t>(RecordCount), DataFile) ==
             static_cast<std::size_t>(RecordCount);
    if (ok) ok = std::fflush(DataFile) == 0;
    int error = errno;
    if (std::fclose(DataFile) != 0 && ok) {
        ok = false;
        error = errno;
    }
    DataFile = nullptr;
    if (!ok) {
        // A header and some whole records would replay as a shorter flight: leave the file
        // empty, as it was when created, and keep every sample for the next one.
        EmptyFile(path);
        FormatText(cause, causeSize, "%s", error ? std::strerror(error) : "the disk refused the data");
    }
    return ok ? 1 : 0;
}
