// Moves a file over another in one step, so a reader sees either the old file or the new one,
// never an empty or half-written one. The C library's rename does this on POSIX; on Windows it
// refuses an existing target, so there the move goes through MoveFileEx.
#pragma once

// 1 when `from` now stands at `to` (replacing what was there), 0 when nothing moved.
int RenameOver(const char *from, const char *to);
// 1 when `from` now stands at `to`, where nothing at all stood (not even a link); 0 when nothing
// moved. Never replaces: a name taken meanwhile keeps what it holds.
int RenameToFreeName(const char *from, const char *to);
// Hands the folder holding `path` to the disk, so that a rename into it is on the disk before
// whatever comes after it (POSIX: fsync of the folder; NTFS logs its metadata changes in order,
// so there it is nothing). false when the folder cannot be synced.
bool SyncFolderOf(const char *path);
#if IBM
int RenameOver(const wchar_t *from, const wchar_t *to);   // UTF-16 names, any script
int RenameToFreeName(const wchar_t *from, const wchar_t *to);
#endif
