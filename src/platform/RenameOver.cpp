#include "platform/RenameOver.h"

#include <cstdio>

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
#endif

int RenameOver(const char *from, const char *to) {
#if IBM
    return MoveFileExA(from, to, kMoveFileReplaceExisting) != 0 ? 1 : 0;
#else
    return std::rename(from, to) == 0 ? 1 : 0;
#endif
}

#if IBM
int RenameOver(const wchar_t *from, const wchar_t *to) {
    return MoveFileExW(from, to, kMoveFileReplaceExisting) != 0 ? 1 : 0;
}
#endif
