// The names of the recorder's safety nets (the journals that let a recording survive a crash
// of X-Plane) and of the temporary file their recovery writes. They live in the data folder
// beside the recordings, so everything that walks that folder by name - the save-file listing,
// the batch rename - must leave them alone: none ends in ".zrf", and IsSafetyNetFileName
// recognises every one of them.
#pragma once

#include <cstddef>

constexpr int kSafetyNetSlots = 8;   // one journal per unsaved run; more never wait at once

// "ZephraneRecorderSafetyNet<slot>.bin" (the journal), ".tmp" (recovery's file on its way) and
// ".old" (a journal whose run was saved, waiting to be deleted), slot 1 to kSafetyNetSlots; 0
// when the slot is out of range or the buffer too small.
int SafetyNetFileName(char *name, std::size_t size, int slot);
int SafetyNetTempName(char *name, std::size_t size, int slot);
int SafetyNetRetiredName(char *name, std::size_t size, int slot);

// True for any name that begins like the safety net's files, whatever its case (Windows
// folders ignore case), so no list or typed name can reach one.
bool IsSafetyNetFileName(const char *name);
