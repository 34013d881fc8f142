// Moves a file over another in one step, so a reader sees either the old file or the new one,
// never an empty or half-written one. The C library's rename does this on POSIX; on Windows it
// refuses an existing target, so there the move goes through MoveFileEx.
#pragma once

// 1 when `from` now stands at `to` (replacing what was there), 0 when nothing moved.
int RenameOver(const char *from, const char *to);
#if IBM
int RenameOver(const wchar_t *from, const wchar_t *to);   // UTF-16 names, any script
#endif
