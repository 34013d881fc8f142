#include "platform/ReplaceFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/RenameOver.h"

#if IBM
#define _CRT_RAND_S   // rand_s: the C runtime's door to the system's random numbers
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

constexpr int kAttempts = 16;   // names already taken (by a crashed run's copy, say) before giving up

bool RandomBytes(unsigned char *bytes, std::size_t count) {
#if IBM
    for (std::size_t i = 0; i < count; i += 4) {
        unsigned int value = 0;
        if (rand_s(&value) != 0) return false;
        for (std::size_t j = i; j < count && j < i + 4; ++j) bytes[j] = static_cast<unsigned char>(value >> (8 * (j - i)));
    }
    return true;
#else
    return getentropy(bytes, count) == 0;
#endif
}

constexpr std::size_t kPathSize = sizeof FileReplacement::targetPath / sizeof(SystemChar);

std::size_t LengthOf(const SystemChar *text) {
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// The folder part of `path`, separator included, followed by a fresh copy name.
bool ComposeCopyPath(SystemChar (&copy)[kPathSize], const SystemChar *targetPath) {
    std::size_t folder = 0;
    for (std::size_t i = 0; targetPath[i] != 0; ++i)
        if (targetPath[i] == '/' || (IBM && targetPath[i] == '\\')) folder = i + 1;
    unsigned char random[kReplacementDigits / 2];
    if (!RandomBytes(random, sizeof random)) return false;
    char name[sizeof kReplacementPrefix + kReplacementDigits + sizeof kReplacementSuffix];
    char *digits = name + sizeof kReplacementPrefix - 1;
    std::memcpy(name, kReplacementPrefix, sizeof kReplacementPrefix - 1);
    for (int i = 0; i < kReplacementDigits; ++i) digits[i] = "0123456789abcdef"[(random[i / 2] >> (i % 2 ? 0 : 4)) & 0xF];
    std::memcpy(digits + kReplacementDigits, kReplacementSuffix, sizeof kReplacementSuffix);
    std::size_t nameLength = std::strlen(name);
    if (folder + nameLength >= kPathSize) return false;
    std::memcpy(copy, targetPath, folder * sizeof(SystemChar));
    for (std::size_t i = 0; i <= nameLength; ++i) copy[folder + i] = static_cast<SystemChar>(name[i]);   // ASCII
    return true;
}

void RemoveFile(const SystemChar *path) {
#if IBM
    DeleteFileW(path);
#else
    std::remove(path);
#endif
}

// The copy opened for writing when nothing at all stood at its name; null otherwise, with
// `taken` set when something did.
std::FILE *CreateNew(const SystemChar *path, bool &taken) {
#if IBM
    // Others may read it while it is written (the journal is read as it grows), never write it.
    HANDLE handle = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return nullptr;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE *file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (fd < 0) CloseHandle(handle);
    else if (!file) _close(fd);
#else
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        taken = errno == EEXIST;
        return nullptr;
    }
    std::FILE *file = fdopen(fd, "wb");
    if (!file) close(fd);
#endif
    if (!file) RemoveFile(path);   // created, but it cannot be written: leave nothing behind
    return file;
}

// The plug-in's narrow name as the system takes it: as it is on POSIX; on Windows converted with
// the code page the file API's narrow calls read it in (ANSI, or OEM when a program chose that),
// so the wide calls reach the very file the narrow ones would. Null when it does not fit.
const SystemChar *SystemName(const char *name, SystemChar (&buffer)[kPathSize]) {
#if IBM
    UINT page = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    return name && MultiByteToWideChar(page, 0, name, -1, buffer, static_cast<int>(kPathSize)) > 0 ? buffer : nullptr;
#else
    (void)buffer;
    return name;
#endif
}

bool BeginReplacementOf(FileReplacement &r, const SystemChar *targetPath) {
    r.file = nullptr;
    r.tempPath[0] = 0;
    r.targetPath[0] = 0;
    if (!targetPath || LengthOf(targetPath) >= kPathSize) return false;
    std::memcpy(r.targetPath, targetPath, (LengthOf(targetPath) + 1) * sizeof(SystemChar));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool taken = false;
        if (!ComposeCopyPath(r.tempPath, targetPath)) break;
        r.file = CreateNew(r.tempPath, taken);
        if (r.file) return true;
        if (!taken) break;
    }
    r.tempPath[0] = 0;
    return false;
}

bool FlushToDisk(std::FILE *file) {
    if (std::fflush(file) != 0 || std::ferror(file)) return false;
#if IBM
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

#if !IBM
// The offset and length unbuffered writes must keep to on the copy's filesystem; 0 when it takes
// none (or asks a memory alignment the block does not have).
std::size_t DirectAlignment(int fd) {
#if defined(STATX_DIOALIGN) && defined(SYS_statx)
    // Through syscall: the C library's statx is newer than the oldest system the plug-in loads on.
    struct statx info;
    if (syscall(SYS_statx, fd, "", AT_EMPTY_PATH, STATX_DIOALIGN, &info) == 0 && (info.stx_mask & STATX_DIOALIGN) != 0)
        return info.stx_dio_mem_align <= kBlockAlignment ? info.stx_dio_offset_align : 0;
#endif
    // A system that does not say: a page is a multiple of every sector size, and a refusal
    // still shows on the first write.
    return kBlockAlignment;
}

bool SetDirect(int fd, bool direct) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, direct ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

// How much of the front of `bytes` went to the disk unbuffered (a multiple of `alignment`, from
// offset 0); -1 on a failure other than the filesystem refusing unbuffered writes.
long long WriteDirect(int fd, const unsigned char *bytes, std::size_t size, std::size_t alignment) {
    const std::size_t aligned = size / alignment * alignment;
    if (aligned == 0 || lseek(fd, 0, SEEK_CUR) != 0 || !SetDirect(fd, true)) return 0;
    std::size_t done = 0;
    int error = 0;
    while (done < aligned && done % alignment == 0) {
        const ssize_t n = write(fd, bytes + done, aligned - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else {
            if (n < 0 && errno != EINVAL) error = errno;   // EINVAL: refused after all; the rest goes buffered
            break;
        }
    }
    if (!SetDirect(fd, false) && error == 0) error = errno;
    errno = error;
    return error != 0 ? -1 : static_cast<long long>(done);
}

bool WriteAll(int fd, const unsigned char *bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
#endif

void RemoveIfStale(const char *folder, const char *name, bool (*isCopy)(const char *)) {
    if (!isCopy(name)) return;
    char path[1024];
    int n = std::snprintf(path, sizeof path, "%s%s", folder, name);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof path) std::remove(path);
}

// Closes the copy, flushed to the disk first when asked, and moves it to its target. false: the
// copy is removed, the move's error kept for the caller.
bool Finish(FileReplacement &r, bool toDisk, int (*move)(const SystemChar *from, const SystemChar *to)) {
    if (!r.file) return false;
    bool whole = toDisk ? FlushToDisk(r.file) : std::fflush(r.file) == 0 && !std::ferror(r.file);
    whole = std::fclose(r.file) == 0 && whole;
    r.file = nullptr;
    bool moved = whole && move(r.tempPath, r.targetPath);
    if (!moved) {
        int error = errno;
#if IBM
        DWORD systemError = GetLastError();
#endif
        RemoveFile(r.tempPath);
        errno = error;
#if IBM
        SetLastError(systemError);
#endif
    }
    r.tempPath[0] = 0;
    return moved;
}

}  // namespace

void RemoveStaleReplacements(const char *folder, bool (*isCopy)(const char *name)) {
    if (!folder || folder[0] == '\0' || !isCopy) return;
#if IBM
    char pattern[1024];
    int n = std::snprintf(pattern, sizeof pattern, "%s%s*%s", folder, kReplacementPrefix, kReplacementSuffix);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof pattern) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) RemoveIfStale(folder, found.cFileName, isCopy);
    } while (FindNextFileA(search, &found));
    FindClose(search);
#else
    DIR *listing = opendir(folder);
    if (!listing) return;
    while (dirent *entry = readdir(listing)) RemoveIfStale(folder, entry->d_name, isCopy);
    closedir(listing);
#endif
}

bool BeginReplacement(FileReplacement &r, const char *targetPath) {
    SystemChar buffer[kPathSize];
    return BeginReplacementOf(r, SystemName(targetPath, buffer));
}

#if IBM
bool BeginReplacement(FileReplacement &r, const wchar_t *targetPath) { return BeginReplacementOf(r, targetPath); }
#endif

bool KeepPermissions(FileReplacement &r) {
    if (!r.file) return false;
#if IBM
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    DWORD attributes = GetFileAttributesW(r.targetPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    DWORD kept = attributes & kKept;
    return SetFileAttributesW(r.tempPath, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL) != 0;
#else
    struct stat info;
    if (stat(r.targetPath, &info) != 0) return false;
    // Only root may give a file away, and others only to one of their own groups: what the
    // system refuses of the owner is left as it is. The owner first, as it may clear set-id bits.
    const int fd = fileno(r.file);
    if (fchown(fd, info.st_uid, info.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
        // neither: the copy keeps this process's owner and group
    }
    return fchmod(fd, info.st_mode & 07777) == 0;
#endif
}

bool WriteReplacementBlock(FileReplacement &r, const void *block, std::size_t size) {
    if (!r.file) return false;
    const auto *bytes = static_cast<const unsigned char *>(block);
#if IBM
    return size == 0 || std::fwrite(bytes, 1, size, r.file) == size;
#else
    if (std::fflush(r.file) != 0) return false;
    const int fd = fileno(r.file);
    const std::size_t alignment = DirectAlignment(fd);
    long long direct = 0;
    if (alignment != 0 && reinterpret_cast<std::uintptr_t>(bytes) % kBlockAlignment == 0)
        direct = WriteDirect(fd, bytes, size, alignment);
    return direct >= 0 && WriteAll(fd, bytes + direct, size - static_cast<std::size_t>(direct));
#endif
}

bool CommitReplacement(FileReplacement &r) { return Finish(r, true, RenameOver); }

bool CommitNewFile(FileReplacement &r) { return Finish(r, false, RenameToFreeName); }

void AbandonReplacement(FileReplacement &r) {
    if (r.file) std::fclose(r.file);
    r.file = nullptr;
    if (r.tempPath[0] != 0) RemoveFile(r.tempPath);
    r.tempPath[0] = 0;
}

std::FILE *CreateNewFile(const char *path, bool &taken) {
    taken = false;
    SystemChar buffer[kPathSize];
    const SystemChar *name = SystemName(path, buffer);
    return name ? CreateNew(name, taken) : nullptr;
}
