#include "platform/FileChecks.h"

#include <sys/stat.h>
#include <sys/types.h>

#if IBM
#include <io.h>
#include <windows.h>
#endif

FileKind KindOfFile(const char *path) {
    struct stat info;
    if (!path || stat(path, &info) != 0) return kNoSuchFile;
    return S_ISREG(info.st_mode) ? kRegularFile : kOtherFile;
}

#if IBM

namespace {

bool Identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION *info) {
    return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, info) != 0;
}

}  // namespace

// Windows has no inode in stat; the volume serial and the file index name a file instead.
bool IsFileAtPath(std::FILE *file, const char *path) {
    if (!file || !path) return false;
    BY_HANDLE_FILE_INFORMATION open, named;
    if (!Identify(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), &open)) return false;
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool found = Identify(handle, &named);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return found && open.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
           open.nFileIndexHigh == named.nFileIndexHigh && open.nFileIndexLow == named.nFileIndexLow;
}

#else

bool IsFileAtPath(std::FILE *file, const char *path) {
    if (!file || !path) return false;
    struct stat open, named;
    if (fstat(fileno(file), &open) != 0 || stat(path, &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

#endif

void EmptyFile(const char *path) {
    if (std::FILE *emptied = path ? std::fopen(path, "wb") : nullptr) std::fclose(emptied);
}
