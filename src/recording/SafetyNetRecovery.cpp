#include "recording/SafetyNetRecovery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "files/SafetyNetFormat.h"
#include "files/SafeFileName.h"
#include "platform/FileChecks.h"
#include "platform/RenameOver.h"
#include "platform/ReplaceFile.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

namespace {

constexpr int kChunkRecords = 512;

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
    char text[512];
    FormatText(text, sizeof text, format, args...);
    LogAlways(text);
}

// Anything at the name, a link leading nowhere included.
bool Taken(const char *name, const char *path) {
    return KindOfFile(path) != kNoSuchFile || IsLinkOrThroughLink(DataDirectory, name);
}

long FileLength(std::FILE *f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long n = std::ftell(f);
    return std::fseek(f, 0, SEEK_SET) == 0 ? n : -1;
}

// A name the save-file dialog could have given the run: a plain file name in the data folder
// that its completion leaves as it is (so it holds ".zrf"), and none of the recorder's own
// files. Anything else - "notes.txt", a path, the settings file - gets a new file instead.
bool IsRecordingName(const char *name, std::size_t capacity) {
    std::size_t n = strnlen(name, capacity);
    if (n == 0 || n == capacity || UnsafeFileNameReason(name)) return false;
    char completed[kLongestFileName + 5];
    if (!CopyText(completed, sizeof completed, name) || !CompleteDataFileName(completed, sizeof completed) ||
        std::strcmp(completed, name) != 0 || ReservedFileNameReason(name))
        return false;
    return !IsOwnFileName(name);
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

// Whether the first `length` bytes of `target` are the journal's recording (the header Stop
// would write, then the journal's records) as far as the shorter of the two goes.
bool BeginsAlike(const Net &net, std::FILE *target, long length, std::FILE *netFile) {
    long headerPart = length < kHeaderSize ? length : kHeaderSize;
    ZPR_ZephraneConfig header;
    if (std::fread(&header, 1, static_cast<std::size_t>(headerPart), target) != static_cast<std::size_t>(headerPart) ||
        std::memcmp(&header, &net.header.Recording, static_cast<std::size_t>(headerPart)) != 0)
        return false;
    long left = length - headerPart;
    if (left > kRecordSize * net.records) left = kRecordSize * net.records;
    if (std::fseek(netFile, kNetHeaderSize, SEEK_SET) != 0) return false;
    while (left > 0) {
        std::size_t n = left < static_cast<long>(sizeof ChunkA) ? static_cast<std::size_t>(left) : sizeof ChunkA;
        if (std::fread(ChunkA, 1, n, target) != n || std::fread(ChunkB, 1, n, netFile) != n ||
            std::memcmp(ChunkA, ChunkB, n) != 0)
            return false;
        left -= static_cast<long>(n);
    }
    return true;
}

// A file the recording may go into, and what it already holds of it.
struct Target {
    const char *refusal;   // null when the file is this run's to write; else why it is kept as it is
    long length;           // its bytes, 0 when missing
    long records;          // its whole records
};

Target LookAt(const Net &net, const char *name, const char *path, std::FILE *netFile) {
    // The recorder never writes through a link, nor replaces one it did not make.
    if (IsLinkOrThroughLink(DataDirectory, name)) return {"is a link", 0, 0};
    FileKind kind = KindOfFile(path);
    if (kind == kNoSuchFile) return {nullptr, 0, 0};
    if (kind != kRegularFile) return {"cannot be written", 0, 0};   // a folder, or a pipe that would never answer
    std::FILE *f = std::fopen(path, "rb");
    long length = f ? FileLength(f) : -1;
    if (length < 0) {
        if (f) std::fclose(f);
        return {"cannot be read", 0, 0};
    }
    long records = length >= kHeaderSize ? (length - kHeaderSize) / kRecordSize : 0;
    // More records than a run can make are no run's file, whatever they begin with.
    bool alike = records <= kRecordCapacity && BeginsAlike(net, f, length, netFile);
    std::fclose(f);
    return {alike ? nullptr : "holds another recording", length, records};
}

// Enough names that no folder ever runs out of them: a million recoveries beside one name.
constexpr long kNames = 1000000;

enum class Beside { None, Free, ThisRun };

// "<name>_recovered.zrf", "<name>_recovered_2.zrf", ... beside `name` (".zrf" taken off it
// first), or "Recovered_001.zrf" ... when there is no usable name: the first that is free (not
// even a link there) or already holds this run's recording whole from its header on - the file
// a recovery that died before removing the journal had completed.
Beside NameBeside(const Net &net, const char *name, std::FILE *netFile, char *out, std::size_t size) {
    char stem[200] = "";
    if (name) {
        CopyText(stem, sizeof stem, name);
        std::size_t n = std::strlen(stem);
        if (n > 4 && std::strcmp(stem + n - 4, ".zrf") == 0) stem[n - 4] = '\0';
    }
    for (long i = 1; i <= kNames; ++i) {
        char path[512];
        if (stem[0] == '\0')
            FormatText(out, size, "Recovered_%03ld.zrf", i);
        else if (i == 1)
            FormatText(out, size, "%s_recovered.zrf", stem);
        else
            FormatText(out, size, "%s_recovered_%ld.zrf", stem, i);
        if (!ComposeDataPath(path, sizeof path, out)) break;
        if (!Taken(out, path)) return Beside::Free;
        Target there = LookAt(net, out, path, netFile);
        if (!there.refusal && there.length >= kHeaderSize) return Beside::ThisRun;
    }
    out[0] = '\0';
    return Beside::None;
}

// Puts the recording into `name`: the file's whole records once it holds them, or -1 with the
// file as it was - `refusal` then says why when the file is not this run's to write.
long WriteTarget(Net &net, const char *name, std::FILE *netFile, const char *&refusal) {
    char path[512];
    refusal = nullptr;
    if (!ComposeDataPath(path, sizeof path, name)) return -1;
    Target target = LookAt(net, name, path, netFile);
    refusal = target.refusal;
    if (refusal) return -1;
    // A Stop cut off by the crash may hold more samples than the journal: the same run's, in order.
    bool fromTarget = target.records > net.records;
    long records = fromTarget ? target.records : net.records;
    if (target.length == kHeaderSize + kRecordSize * records) return records;   // complete: nothing to write
    std::FILE *source = fromTarget ? std::fopen(path, "rb") : netFile;
    if (!source) return -1;
    FileReplacement copy{};
    bool ok = std::fseek(source, fromTarget ? kHeaderSize : kNetHeaderSize, SEEK_SET) == 0 &&
              BeginReplacement(copy, path) && WriteRecovered(net, source, records, copy.file);
    if (fromTarget) std::fclose(source);   // before the replace: Windows moves no file over an open one
    if (!ok) {
        AbandonReplacement(copy);
        return -1;
    }
    return CommitReplacement(copy) ? records : -1;
}

void DropNet(const Net &net) {
    if (std::remove(net.path) != 0) EmptyFile(net.path);
}

enum class Journal { Trusted, Nothing, Damaged, Unreadable };

// Reads and checks a journal's header. Nothing: no record in it, so it may go (with its reason
// in the log when it held anything). Damaged: records behind a header that cannot be trusted,
// even with one damaged byte mended.
Journal OpenNet(Net &net, std::FILE *f) {
    long length = FileLength(f);
    if (length == 0) return Journal::Nothing;   // a Stop that could only empty it: nothing was lost
    if (length < 0) return Journal::Unreadable;
    if (length < kNetHeaderSize) {
        Say("Safety net %s refused, shorter than its header; removed.", net.name);
        return Journal::Nothing;
    }
    if (std::fread(&net.header, sizeof net.header, 1, f) != 1) return Journal::Unreadable;
    net.records = (length - kNetHeaderSize) / kRecordSize;
    if (!IsTrustedSafetyNetHeader(net.header)) {
        if (!MendOneDamagedByte(net.header)) {
            if (net.records > 0) return Journal::Damaged;
            Say("Safety net %s refused, not a safety net this recorder wrote; removed.", net.name);
            return Journal::Nothing;
        }
        Say("Safety net %s has one damaged byte in its header; mended.", net.name);
    }
    long cut = (length - kNetHeaderSize) % kRecordSize;
    if (net.records > kRecordCapacity) {
        Say("Safety net %s holds %ld records, more than a recording run can make; only its first %ld are recovered.",
            net.name, net.records, static_cast<long>(kRecordCapacity));
        net.records = kRecordCapacity;
    } else if (cut != 0) {
        Say("Safety net %s ends in a cut record; its %ld bytes are left out.", net.name, cut);
    }
    return Journal::Trusted;
}

void KeepForTheNextStart(const char *what, RecoveryOutcome &outcome) {
    if (outcome.waitingCount++ == 0) CopyText(outcome.firstWaiting, sizeof outcome.firstWaiting, what);
}

// A journal whose header cannot be trusted keeps its records under a name no slot has, so the
// recorder never writes to it again; one rename, so it is at one of its two names at any instant.
void MoveAside(const Net &net, RecoveryOutcome &outcome) {
    for (long n = 1; n <= kNames; ++n) {
        char name[64], path[512];
        if (!DamagedSafetyNetName(name, sizeof name, n) || !ComposeDataPath(path, sizeof path, name)) break;
        if (Taken(name, path)) continue;
        if (RenameToFreeName(net.path, path)) {
            Say("Safety net %s is damaged (its header fails its check); its %ld samples are kept as %s.", net.name,
                net.records, name);
            if (outcome.damagedCount++ == 0) CopyText(outcome.firstDamaged, sizeof outcome.firstDamaged, name);
            return;
        }
        if (!Taken(name, path)) break;   // refused, not taken meanwhile
    }
    Say("Safety net %s is damaged and could not be moved aside; it is kept for the next start.", net.name);
    KeepForTheNextStart(net.name, outcome);
}

void Recover(Net &net, std::FILE *f, RecoveryOutcome &outcome) {
    char target[256];
    if (IsRecordingName(net.header.TargetName, sizeof net.header.TargetName)) {
        CopyText(target, sizeof target, net.header.TargetName);
    } else {
        char shown[64];
        CopyText(shown, sizeof shown, net.header.TargetName);
        NameBeside(net, nullptr, f, target, sizeof target);
        Say("Safety net names '%s', not a recording of the Zephrane folder; recovering into %s.", shown,
            target[0] ? target : "no file");
    }
    // A name beside that already holds this run is where an earlier recovery put it (the named
    // file refused it then): it is completed there, and the named file is not written a second copy.
    char beside[256] = "";
    Beside found = target[0] ? NameBeside(net, target, f, beside, sizeof beside) : Beside::None;
    const char *refusal = nullptr;
    long saved = -1;
    if (found == Beside::ThisRun) {
        char path[512];
        if (ComposeDataPath(path, sizeof path, target)) refusal = LookAt(net, target, path, f).refusal;
    } else if (target[0]) {
        saved = WriteTarget(net, target, f, refusal);
    }
    char leftBeside[256] = "";
    if (saved < 0 && found != Beside::None) {
        const char *besideRefusal = nullptr;
        saved = WriteTarget(net, beside, f, besideRefusal);
        // (A named file that could take it now, holding nothing, was not kept from it: no word of it.)
        bool kept = found != Beside::ThisRun || refusal;
        if (saved >= 0 && kept) {
            Say("%s %s; recovering into %s beside it.", target, refusal ? refusal : "cannot be written", beside);
            CopyText(leftBeside, sizeof leftBeside, target);
        }
        if (saved >= 0) CopyText(target, sizeof target, beside);
    }
    std::fclose(f);
    if (saved < 0) {
        Say("Zephrane Recorder could not recover %s from %s now; it is kept for the next start.", target, net.name);
        KeepForTheNextStart(target, outcome);
        return;
    }
    // The file's new name on the disk before the journal goes, even should the power fail.
    SyncFolderOf(net.path);
    DropNet(net);
    Say("Zephrane Recorder recovered: %ld samples into %s after X-Plane stopped during the recording.", saved, target);
    RecoveredRecording &done = outcome.recovered[outcome.recoveredCount++];   // one per slot at most
    CopyText(done.file, sizeof done.file, target);
    CopyText(done.leftBeside, sizeof done.leftBeside, leftBeside);
    done.samples = saved;
}

}  // namespace

RecoveryOutcome RecoverSafetyNets() {
    RecoveryOutcome outcome;
    for (int slot = 1; slot <= kSafetyNetSlots; ++slot) {
        Net net{};
        net.slot = slot;
        char tempName[64];
        if (!SafetyNetFileName(net.name, sizeof net.name, slot) || !SafetyNetTempName(tempName, sizeof tempName, slot) ||
            !ComposeDataPath(net.path, sizeof net.path, net.name) ||
            !ComposeDataPath(net.tempPath, sizeof net.tempPath, tempName))
            break;
        std::remove(net.tempPath);   // a slot copy left by an earlier version's recovery that died
        char retiredName[64], retiredPath[512];
        if (SafetyNetRetiredName(retiredName, sizeof retiredName, slot) &&
            ComposeDataPath(retiredPath, sizeof retiredPath, retiredName))
            std::remove(retiredPath);   // a saved run's journal X-Plane had no time to delete
        FileKind kind = KindOfFile(net.path);
        if (IsLinkOrThroughLink(DataDirectory, net.name)) {   // never read nor written through
            Say("Safety net %s refused, a link; left alone.", net.name);
            continue;
        }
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
        Journal journal = OpenNet(net, f);
        if (journal == Journal::Trusted) {
            Recover(net, f, outcome);
            continue;
        }
        std::fclose(f);   // before a move or a remove: Windows does neither to an open file
        if (journal == Journal::Nothing) DropNet(net);
        else if (journal == Journal::Damaged) MoveAside(net, outcome);
        else Say("Safety net %s cannot be read; it is kept for the next start.", net.name);
    }
    return outcome;
}
