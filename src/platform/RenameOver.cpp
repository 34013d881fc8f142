#include "platform/RenameOver.h"

#include <cstdio>
#include <cstring>

#if IBM
// Declared here rather than through <windows.h>: the one Win32 call the rename needs (narrow
// and wide), from KERNEL32, which every Windows program imports anyway.
extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char *existingFileName, const char *newFileName,
                                                           unsigned long flags);
extern "C" __declspec(dllimport) int __stdcall MoveFileExW(const wchar_t *existingFileName,
                                                           const wchar_t *newFileName, unsigned long flags);
namespace {
constexpr unsigned long kMoveFileReplaceExisting = 0x1;   // MOVEFILE_REPLACE_EXISTING
}
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

int RenameOver(const char *from, const char *to) {
#if IBM
    return MoveFileExA(from, to, kMoveFileReplaceExisting) != 0 ? 1 : 0;
#else
    return std::rename(from, to) == 0 ? 1 : 0;
#endif
}

int RenameToFreeName(const char *from, const char *to) {
#if IBM
    return MoveFileExA(from, to, 0) != 0 ? 1 : 0;   // without REPLACE_EXISTING: refused when taken
#else
#if defined(__linux__) && defined(SYS_renameat2)
    // The system call itself: glibc's wrapper is newer than the oldest glibc the plug-in runs on.
    constexpr unsigned kRenameNoReplace = 1;   // RENAME_NOREPLACE
    if (syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, kRenameNoReplace) == 0) return 1;
    if (errno != EINVAL && errno != ENOSYS) return 0;   // else a kernel or file system without it: as below
#endif
    // Looked at, then renamed: a link and an unlink would leave the file under two names for a
    // moment, and a crash then would leave it twice.
    struct stat info;
    if (lstat(to, &info) == 0) {
        errno = EEXIST;
        return 0;
    }
    if (errno != ENOENT) return 0;
    return std::rename(from, to) == 0 ? 1 : 0;
#endif
}

bool SyncFolderOf(const char *path) {
#if IBM
    (void)path;
    return true;
#else
    const char *slash = std::strrchr(path, '/');
    if (!slash) return false;
    char folder[1024];
    std::size_t n = static_cast<std::size_t>(slash - path) + 1;
    if (n >= sizeof folder) return false;
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
#endif
}

#if IBM
int RenameOver(const wchar_t *from, const wchar_t *to) {
    return MoveFileExW(from, to, kMoveFileReplaceExisting) != 0 ? 1 : 0;
}

int RenameToFreeName(const wchar_t *from, const wchar_t *to) { return MoveFileExW(from, to, 0) != 0 ? 1 : 0; }
#endif
