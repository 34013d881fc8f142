#include "recording/SafetyNet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/DataDirectory.h"
#include "files/SafetyNetNames.h"
#include "recording/DataFile.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

uint32_t SafetyNetCheck(const ZPR_SafetyNetHeader &header) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&header);
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < offsetof(ZPR_SafetyNetHeader, Check); ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

bool IsTrustedSafetyNetHeader(const ZPR_SafetyNetHeader &header) {
    return std::memcmp(header.Magic, kSafetyNetMagic, sizeof header.Magic) == 0 &&
           header.Version == kSafetyNetVersion && header.RecordSize == kRecordSize &&
           header.Check == SafetyNetCheck(header);
}

namespace {

enum class NetState { Closed, Open, Refused };

NetState State = NetState::Closed;
std::FILE *NetFile = nullptr;
char NetPath[512];                 // empty until this run's journal exists; kept after a refusal
char NetName[64];
int32_t NetRecords = 0;            // records of RecordBuffer that are in the journal
double SinceWrite = 0.0;
ZPR_SafetyNetHeader Written;       // the header as it stands in the journal
char Target[256];                  // the run's data file, relative to the data directory

constexpr double kWriteInterval = 1.0;

// The data file's name as the journal keeps it: the part below the data directory.
void RememberTarget(const char *dataFilePath) {
    if (!dataFilePath || dataFilePath[0] == '\0') return;
    std::size_t n = std::strlen(DataDirectory);
    const char *relative = dataFilePath;
    if (n > 0 && std::strncmp(dataFilePath, DataDirectory, n) == 0) relative = dataFilePath + n;
    CopyText(Target, sizeof Target, relative);
}

ZPR_SafetyNetHeader CurrentHeader() {
    ZPR_SafetyNetHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.Magic, kSafetyNetMagic, sizeof h.Magic);
    h.Version = kSafetyNetVersion;
    h.RecordSize = kRecordSize;
    CopyText(h.TargetName, sizeof h.TargetName, Target);
    h.Recording = RecorderHeader;
    h.Recording.HeaderSize = kHeaderSize;   // as Stop writes them
    h.Recording.RecordSize = kRecordSize;
    h.Check = SafetyNetCheck(h);
    return h;
}

// A free slot: a journal still waiting for recovery is never overwritten.
bool CreateNetFile() {
    for (int slot = 1; slot <= kSafetyNetSlots; ++slot) {
        char name[64], path[512];
        if (!SafetyNetFileName(name, sizeof name, slot) || !ComposeDataPath(path, sizeof path, name)) return false;
        if (std::FILE *existing = std::fopen(path, "rb")) {
            std::fclose(existing);
            continue;
        }
        NetFile = std::fopen(path, "wb");
        if (!NetFile) return false;
        CopyText(NetPath, sizeof NetPath, path);
        CopyText(NetName, sizeof NetName, name);
        return true;
    }
    errno = 0;
    return false;
}

bool WriteRecords(int32_t from, int32_t to) {
    if (to <= from) return true;
    std::size_t n = static_cast<std::size_t>(to - from);
    return std::fwrite(RecordBuffer + from, sizeof(ZPR_DataPoint), n, NetFile) == n;
}

// The whole journal from its first byte: the header and every record in the buffer.
bool WriteWholeNet() {
    ZPR_SafetyNetHeader h = CurrentHeader();
    bool ok = std::fwrite(&h, sizeof h, 1, NetFile) == 1 && WriteRecords(0, RecordCount) && std::fflush(NetFile) == 0;
    if (ok) {
        Written = h;
        NetRecords = RecordCount;
    }
    return ok;
}

// What was kept since the last write, and the header again if the run's header or file changed
// (a new aircraft, a new file after a refused Stop). The header lies in the journal's first
// block, so rewriting it never leaves records half-replaced.
bool AppendToNet() {
    if (RecordCount < NetRecords) return false;
    ZPR_SafetyNetHeader h = CurrentHeader();
    bool ok = true;
    if (std::memcmp(&h, &Written, sizeof h) != 0)
        ok = std::fseek(NetFile, 0, SEEK_SET) == 0 && std::fwrite(&h, sizeof h, 1, NetFile) == 1 &&
             std::fseek(NetFile, 0, SEEK_END) == 0;
    ok = ok && WriteRecords(NetRecords, RecordCount) && std::fflush(NetFile) == 0;
    if (ok) {
        Written = h;
        NetRecords = RecordCount;
    }
    return ok;
}

void CloseNetFile() {
    if (NetFile) std::fclose(NetFile);
    NetFile = nullptr;
}

// The run goes on in memory as before; what the journal holds so far stays for a crash.
void Refuse() {
    int error = errno;
    CloseNetFile();
    State = NetState::Refused;
    char text[700];
    FormatText(text, sizeof text, "Crash protection is off for this recording: the safety net %s could not be written (%s).",
               NetPath[0] ? NetPath : "file", error ? std::strerror(error) : "no free safety net file");
    LogToFile(text, 1);
}

// A fresh attempt at the whole journal, in its old file or a new one.
bool RewriteNet() {
    CloseNetFile();
    NetFile = NetPath[0] ? std::fopen(NetPath, "wb") : nullptr;
    if (!NetFile && !CreateNetFile()) return false;
    if (WriteWholeNet()) return true;
    CloseNetFile();
    return false;
}

bool SaveEverythingNow() {
    if (State == NetState::Open && AppendToNet()) return true;
    if (RewriteNet()) {
        State = NetState::Open;
        return true;
    }
    State = NetState::Refused;
    return false;
}

}  // namespace

void BeginSafetyNet() {
    RememberTarget(DataFileName);
    SinceWrite = 0.0;
    if (State == NetState::Open) return;
    if (!RecordBuffer || !RewriteNet()) {
        Refuse();
        return;
    }
    State = NetState::Open;
}

void KeepSafetyNetUpToDate(float secondsSinceLastCall) {
    if (State != NetState::Open) return;
    SinceWrite += secondsSinceLastCall;
    if (SinceWrite < kWriteInterval) return;
    SinceWrite = 0.0;
    RememberTarget(DataFileName);
    if (!AppendToNet()) Refuse();
}

void SafetyNetAfterRefusedStop(const char *dataFilePath) {
    RememberTarget(dataFilePath);
    if (State != NetState::Closed || RecordCount > 0) SaveEverythingNow();
}

void EndSafetyNet() {
    CloseNetFile();
    if (NetPath[0] != '\0' && std::remove(NetPath) != 0) {
        // An empty journal is dropped at the next start without a word.
        if (std::FILE *emptied = std::fopen(NetPath, "wb")) std::fclose(emptied);
    }
    NetPath[0] = NetName[0] = '\0';
    NetRecords = 0;
    State = NetState::Closed;
}

void KeepSafetyNetAtQuit(bool saveFailed) {
    if (saveFailed) {
        char text[256];
        FormatText(text, sizeof text, "X-Plane is quitting and the recording could not be saved into %s.", Target);
        LogAlways(text);
    }
    if (State == NetState::Closed && RecordCount == 0) return;
    int32_t unsaved = RecordCount;
    bool kept = RecordBuffer && SaveEverythingNow();
    CloseNetFile();
    State = NetState::Closed;
    char text[256];
    if (kept)
        FormatText(text, sizeof text, "%d samples not saved are kept in %s; the next start saves them into %s.",
                   static_cast<int>(unsaved), NetName, Target);
    else
        FormatText(text, sizeof text, "%d samples could not be kept for the next start; %d reached the safety net %s.",
                   static_cast<int>(unsaved), static_cast<int>(NetRecords), NetName[0] ? NetName : "(none)");
    LogAlways(text);
}
