#include "platform/FileChecks.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/types.h>

#if !IBM
#include <unistd.h>
#endif

#if IBM
#include <io.h>
#include <windows.h>
#endif

namespace {

bool IsLink(const char *path) {
#if IBM
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    struct stat info;
    return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

}  // namespace

FileKind KindOfFile(const char *path) {
    struct stat info;
    if (!path || stat(path, &info) != 0) return kNoSuchFile;
    return S_ISREG(info.st_mode) ? kRegularFile : kOtherFile;
}

bool NothingAtPath(const char *path) {
    if (!path) return false;
#if IBM
    // The attributes of a link itself, not of what it leads to.
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
#else
    struct stat info;
    return lstat(path, &info) != 0 && errno == ENOENT;
#endif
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

bool IsLinkOrThroughLink(const char *folder, const char *name) {
    char path[1024];
    std::size_t folderLength = std::strlen(folder), nameLength = std::strlen(name);
    if (folderLength + nameLength >= sizeof path) return true;   // cannot be looked at: taken as one
    std::memcpy(path, folder, folderLength);
    // Each step of the way, the name itself last.
    for (std::size_t end = 0; end <= nameLength; ++end) {
        if (end < nameLength && name[end] != '/' && name[end] != '\\') continue;
        if (end == 0) continue;
        std::memcpy(path + folderLength, name, end);
        path[folderLength + end] = '\0';
        if (IsLink(path)) return true;
    }
    return false;
}

#if IBM

bool ReadFileAccess(const char *path, FileAccess &access) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    bool known = Identify(handle, &info);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!known) return false;
    access.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    access.names = info.nNumberOfLinks;
    return true;
}

#else

bool ReadFileAccess(const char *path, FileAccess &access) {
    struct stat info;
    if (stat(path, &info) != 0) return false;
    // Root may write anything: the permission bits still say what the user meant.
    access.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path, W_OK) != 0;
    access.names = static_cast<unsigned long>(info.st_nlink);
    return true;
}

#endif

bool RemovePlainFile(const char *path) {
    if (!path) return false;
#if IBM
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotPlain) == 0 && DeleteFileA(path) != 0;
#else
    struct stat info;
    return lstat(path, &info) == 0 && S_ISREG(info.st_mode) && unlink(path) == 0;
#endif
}

void EmptyFile(const char *path) {
    if (std::FILE *emptied = path ? std::fopen(path, "wb") : nullptr) std::fclose(emptied);
}
