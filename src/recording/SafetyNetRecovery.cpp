#include "recording/SafetyNetRecovery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "files/SafeFileName.h"
#include "files/OwnFiles.h"
#include "files/SafetyNetFormat.h"
#include "platform/FileChecks.h"
#include "platform/ReplaceFile.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

namespace {

constexpr int kChunkRecords = 512;

// What the first Run tells the user.
struct RecoveryReport {
    int recovered = 0, failed = 0;
    char firstFile[256] = "";
    long firstSamples = 0;
    char failedFile[256] = "";
};
RecoveryReport Report;

// One journal on its way to its file.
struct Net {
    int slot;
    char name[64], path[512], tempPath[512];   // tempPath: the slot's copy, as earlier versions wrote it
    ZPR_SafetyNetHeader header;
    long records;
};

ZPR_DataPoint ChunkA[kChunkRecords], ChunkB[kChunkRecords];

// Recovery's entries reach the log file and the debug channel whatever the log settings.
template <typename... Args>
void Say(const char *format, Args... args) {
    char text[256];
    FormatText(text, sizeof text, format, args...);
    LogAlways(text);
}

bool Exists(const char *path) { return KindOfFile(path) != kNoSuchFile; }

long FileLength(std::FILE *f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long n = std::ftell(f);
    return std::fseek(f, 0, SEEK_SET) == 0 ? n : -1;
}

// A plain name of a file in the data folder, and not one of the recorder's own other files.
// The same rule as a name typed into the save-file dialog, which is how the name came to be.
bool IsPlainDataFileName(const char *name, std::size_t capacity) {
    std::size_t n = strnlen(name, capacity);
    if (n == 0 || n == capacity || UnsafeFileNameReason(name)) return false;
    return !IsOwnFileName(name);
}

// "<name>_recovered.zrf", "<name>_recovered_2.zrf", ... beside `name` (".zrf" taken off it
// first), or "Recovered_001.zrf" ... when there is no usable name: the first that is free.
bool FreeNameBeside(const char *name, char *out, std::size_t size) {
    char stem[200] = "";
    if (name) {
        CopyText(stem, sizeof stem, name);
        std::size_t n = std::strlen(stem);
        if (n > 4 && std::strcmp(stem + n - 4, ".zrf") == 0) stem[n - 4] = '\0';
    }
    for (int i = 1; i <= 999; ++i) {
        char path[512];
        if (stem[0] == '\0')
            FormatText(out, size, "Recovered_%03d.zrf", i);
        else if (i == 1)
            FormatText(out, size, "%s_recovered.zrf", stem);
        else
            FormatText(out, size, "%s_recovered_%d.zrf", stem, i);
        if (ComposeDataPath(path, sizeof path, out) && !Exists(path)) return true;
    }
    return false;
}

// The journal's new file goes into its header first: should this start die, the next one
// takes the same file and finds it complete, instead of making yet another.
bool Redirect(Net &net, const char *newName) {
    CopyText(net.header.TargetName, sizeof net.header.TargetName, newName);
    net.header.Check = SafetyNetCheck(net.header);
    std::FILE *f = std::fopen(net.path, "r+b");
    if (!f) return false;
    bool ok = std::fwrite(&net.header, sizeof net.header, 1, f) == 1;
    return std::fclose(f) == 0 && ok;
}

bool ReadRecords(std::FILE *f, ZPR_DataPoint *into, long count) {
    return std::fread(into, sizeof(ZPR_DataPoint), static_cast<std::size_t>(count), f) == static_cast<std::size_t>(count);
}

// The header Stop would write and `records` records read from `source` (positioned at its
// first record), into the copy on its way, every write checked.
bool WriteRecovered(const Net &net, std::FILE *source, long records, std::FILE *out) {
    bool ok = std::fwrite(&net.header.Recording, sizeof net.header.Recording, 1, out) == 1;
    for (long done = 0; ok && done < records;) {
        long n = records - done < kChunkRecords ? records - done : kChunkRecords;
        ok = ReadRecords(source, ChunkA, n) &&
             std::fwrite(ChunkA, sizeof(ZPR_DataPoint), static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n);
        done += n;
    }
    return ok;
}

// The whole records the target already holds when it begins with this journal's recording (a
// Stop or an earlier recovery got that far), or -1. Stop writes from memory, so a Stop cut off
// by the crash may hold more samples than the journal: they are the same run's, in order.
long RecordsAlreadyInTarget(const Net &net, const char *targetPath, std::FILE *netFile) {
    if (KindOfFile(targetPath) != kRegularFile) return -1;   // a pipe would never answer
    std::FILE *t = std::fopen(targetPath, "rb");
    if (!t) return -1;
    long length = FileLength(t);
    ZPR_ZephraneConfig header;
    bool same = length >= kHeaderSize + kRecordSize * net.records && std::fread(&header, sizeof header, 1, t) == 1 &&
                std::memcmp(&header, &net.header.Recording, sizeof header) == 0;
    std::fseek(netFile, kNetHeaderSize, SEEK_SET);
    for (long done = 0; same && done < net.records;) {
        long n = net.records - done < kChunkRecords ? net.records - done : kChunkRecords;
        same = ReadRecords(t, ChunkA, n) && ReadRecords(netFile, ChunkB, n) &&
               std::memcmp(ChunkA, ChunkB, sizeof(ZPR_DataPoint) * static_cast<std::size_t>(n)) == 0;
        done += n;
    }
    std::fclose(t);
    return same ? (length - kHeaderSize) / kRecordSize : -1;
}

// Puts the recording into `name`; its whole records on success, -1 when the file refused it.
long WriteTarget(Net &net, const char *name, std::FILE *netFile) {
    char targetPath[512];
    if (!ComposeDataPath(targetPath, sizeof targetPath, name)) return -1;
    long inTarget = RecordsAlreadyInTarget(net, targetPath, netFile);
    std::FILE *t = inTarget >= 0 ? std::fopen(targetPath, "rb") : nullptr;
    if (t) {
        long length = FileLength(t);
        if (length == kHeaderSize + kRecordSize * inTarget) {   // complete: nothing to write
            std::fclose(t);
            return inTarget;
        }
        std::fseek(t, kHeaderSize, SEEK_SET);   // whole records only, the cut one left out
    }
    std::FILE *source = t ? t : netFile;
    long records = t ? inTarget : net.records;
    if (!t) std::fseek(netFile, kNetHeaderSize, SEEK_SET);
    FileReplacement copy;
    bool ok = BeginReplacement(copy, targetPath) && WriteRecovered(net, source, records, copy.file);
    if (t) std::fclose(t);   // before the replace: Windows moves no file over an open one
    if (!ok) {
        AbandonReplacement(copy);
        return -1;
    }
    return CommitReplacement(copy) ? records : -1;
}

void DropNet(const Net &net) {
    if (std::remove(net.path) != 0) EmptyFile(net.path);
}

// Reads and checks a journal's header; false (and the journal gone, with its reason in the
// log) when nothing in it can be trusted.
bool OpenNet(Net &net, std::FILE *f) {
    long length = FileLength(f);
    if (length == 0) return false;   // a Stop that could only empty it: nothing was lost
    const char *why = nullptr;
    if (length < kNetHeaderSize)
        why = "shorter than its header";
    else if (std::fread(&net.header, sizeof net.header, 1, f) != 1)
        why = "unreadable";
    else if (!IsTrustedSafetyNetHeader(net.header))
        why = "not a safety net this recorder wrote";
    if (why) {
        Say("Safety net %s refused, %s; removed.", net.name, why);
        return false;
    }
    net.records = (length - kNetHeaderSize) / kRecordSize;
    long cut = (length - kNetHeaderSize) % kRecordSize;
    if (cut != 0) Say("Safety net %s ends in a cut record; its %ld bytes are left out.", net.name, cut);
    return true;
}

void Recover(Net &net, std::FILE *f) {
    char target[256];
    if (IsPlainDataFileName(net.header.TargetName, sizeof net.header.TargetName)) {
        CopyText(target, sizeof target, net.header.TargetName);
    } else {
        char shown[64];
        CopyText(shown, sizeof shown, net.header.TargetName);
        if (!FreeNameBeside(nullptr, target, sizeof target) || !Redirect(net, target)) target[0] = '\0';
        Say("Safety net names '%s', not a file of the Zephrane folder; recovering into %s.", shown,
            target[0] ? target : "no file");
    }
    long saved = target[0] ? WriteTarget(net, target, f) : -1;
    if (saved < 0 && target[0]) {
        char beside[256];
        if (FreeNameBeside(target, beside, sizeof beside) && Redirect(net, beside)) {
            saved = WriteTarget(net, beside, f);
            if (saved >= 0) {
                Say("%s cannot be written; recovering into %s beside it.", target, beside);
                CopyText(target, sizeof target, beside);
            } else {
                Redirect(net, target);   // the disk refused both: the next start tries the named file again
            }
        }
    }
    std::fclose(f);
    if (saved < 0) {
        Say("Zephrane Recorder could not recover %s from %s now; it is kept for the next start.", target, net.name);
        if (Report.failed++ == 0) CopyText(Report.failedFile, sizeof Report.failedFile, target);
        return;
    }
    DropNet(net);
    Say("Zephrane Recorder recovered: %ld samples into %s after X-Plane stopped during the recording.", saved, target);
    if (Report.recovered++ == 0) {
        CopyText(Report.firstFile, sizeof Report.firstFile, target);
        Report.firstSamples = saved;
    }
}

}  // namespace

void RecoverSafetyNets() {
    for (int slot = 1; slot <= kSafetyNetSlots; ++slot) {
        Net net{};
        net.slot = slot;
        char tempName[64];
        if (!SafetyNetFileName(net.name, sizeof net.name, slot) || !SafetyNetTempName(tempName, sizeof tempName, slot) ||
            !ComposeDataPath(net.path, sizeof net.path, net.name) ||
            !ComposeDataPath(net.tempPath, sizeof net.tempPath, tempName))
            return;
        std::remove(net.tempPath);   // a slot copy left by an earlier version's recovery that died
        char retiredName[64], retiredPath[512];
        if (SafetyNetRetiredName(retiredName, sizeof retiredName, slot) &&
            ComposeDataPath(retiredPath, sizeof retiredPath, retiredName))
            std::remove(retiredPath);   // a saved run's journal X-Plane had no time to delete
        FileKind kind = KindOfFile(net.path);
        if (kind == kNoSuchFile) continue;
        if (kind == kOtherFile) {   // a folder, a device or a pipe: nothing to read, nothing to remove
            Say("Safety net %s refused, not a plain file; left alone.", net.name);
            continue;
        }
        std::FILE *f = std::fopen(net.path, "rb");
        if (!f) {
            Say("Safety net %s cannot be read; it is kept for the next start.", net.name);
            continue;
        }
        if (!OpenNet(net, f)) {
            std::fclose(f);
            DropNet(net);
            continue;
        }
        Recover(net, f);
    }
}

void ShowRecoveryReport() {
    char line1[300], line2[128];
    if (Report.recovered > 0) {
        FormatText(line1, sizeof line1, "Recording recovered: %s", Report.firstFile);
        if (Report.recovered + Report.failed > 1)
            FormatText(line2, sizeof line2, "%ld samples; more in the log.", Report.firstSamples);
        else
            FormatText(line2, sizeof line2, "%ld samples kept from X-Plane's stop.", Report.firstSamples);
        ShowMessageBox(kInformationTitle, line1, line2);
    } else if (Report.failed > 0) {
        FormatText(line1, sizeof line1, "Recording not recovered: %s", Report.failedFile);
        ShowMessageBox(kErrorTitle, line1, "It is kept for the next start.");
    }
    Report = RecoveryReport{};
}
