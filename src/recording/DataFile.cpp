#include "recording/DataFile.h"

#include <cerrno>
#include <cstring>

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

int WriteRecordingAndClose(char *cause, std::size_t causeSize) {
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
    if (!ok) FormatText(cause, causeSize, "%s", error ? std::strerror(error) : "The disk refused the data.");
    return ok ? 1 : 0;
}
