// Every file of the recorder's own in the data folder, named in this one place: the settings,
// the log, the batch list, the safety net's journals and the files the replace helper writes on
// their way. Everything that walks that folder by name (the save-file listing, the batch,
// recovery) asks IsOwnFileName before it treats a name as a recording's.
#pragma once

#include <cstddef>

constexpr char kSettingsFileName[] = "ZephraneRecorder.ini";
constexpr char kLogFileName[] = "ZephraneRecorderLog.txt";
constexpr char kBatchListFileName[] = "BatchAircraftNameChangeList.txt";

constexpr int kSafetyNetSlots = 8;   // one journal per unsaved run; more never wait at once

// "ZephraneRecorderSafetyNet<slot>.bin" (the journal), ".tmp" (recovery's file on its way) and
// ".old" (a journal whose run was saved, waiting to be deleted), slot 1 to kSafetyNetSlots; 0
// when the slot is out of range or the buffer too small.
int SafetyNetFileName(char *name, std::size_t size, int slot);
int SafetyNetTempName(char *name, std::size_t size, int slot);
int SafetyNetRetiredName(char *name, std::size_t size, int slot);

// "ZephraneRecorderDamagedNet_001.bin", ... (n from 1): where recovery moves a journal whose
// header it cannot trust, records and all, instead of deleting it. No slot name has this form,
// so the recorder never writes to such a file again; 0 when n is below 1 or the buffer too small.
int DamagedSafetyNetName(char *name, std::size_t size, long n);

// Exactly the names above and the replace helper's copies on their way (their form is in
// platform/ReplaceFile.h; no name the save-file dialog completes has it, as each holds ".zrf"),
// ignoring case as Windows folders do, and nothing else: "ZephraneRecorderSafetyNetA.zrf" or
// "ZephraneRecorderSafetyNet1.bin.zrf" are a user's.
bool IsOwnFileName(const char *name);

// The replace helper's copy names alone: kReplacementPrefix, its hexadecimal digits,
// kReplacementSuffix, in any case.
bool IsReplacementCopyName(const char *name);
