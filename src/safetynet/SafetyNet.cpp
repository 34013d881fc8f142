#include "safetynet/SafetyNet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "platform/FileChecks.h"
#include "platform/RenameOver.h"
#include "platform/ReplaceFile.h"
#include "recording/AircraftPath.h"
#include "recording/DataFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "safetynet/JournalWriter.h"
#include "settings/Log.h"
#include "text/BoundedText.h"

namespace {

// Whether a journal is kept at all is the run's state (JournalKept); what is here is the file's.
std::FILE *NetFile = nullptr;
char NetPath[512];                 // empty until this run's journal exists; kept after a refusal
char NetName[64];
char RetiredPath[512];             // where the journal of a saved run waits to be deleted
int32_t NetRecords = 0;            // records of RecordBuffer that are whole in the journal
bool NetRefused = false;           // the disk refused the last write: no appends until everything is written again
bool RefusalLogged = false;        // the one log entry of a refusal was written for this run
bool AtRecordsEnd = false;         // the file's position is just behind the last whole record
double SinceWrite = 0.0;
ZPR_SafetyNetHeader HeaderInJournal;   // the header as it stands in the journal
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
    if (h.Recording.UserAircraftPath[0] == '\0')
        AircraftPathStopWouldTake(h.Recording.UserAircraftPath, sizeof h.Recording.UserAircraftPath);
    h.Check = HeaderInJournal.Check;   // computed only when the header differs from the journal's
    return h;
}

// A free slot: a journal still waiting for recovery is never overwritten, and the journal is
// created new at its name, so nothing already there - a pipe, a link leading out of the data
// folder, a file planted since - is ever opened or written through.
bool CreateNetFile() {
    for (int slot = 1; slot <= kSafetyNetSlots; ++slot) {
        char name[64], path[512];
        if (!SafetyNetFileName(name, sizeof name, slot) || !ComposeDataPath(path, sizeof path, name)) return false;
        bool taken = false;
        NetFile = CreateNewFile(path, taken);
        if (taken) continue;
        if (!NetFile) return false;
        // Each write is one system call straight from the record buffer: no copy through a stdio buffer.
        std::setvbuf(NetFile, nullptr, _IONBF, 0);
        AtRecordsEnd = false;
        CopyText(NetPath, sizeof NetPath, path);
        CopyText(NetName, sizeof NetName, name);
        char retired[64];
        if (!SafetyNetRetiredName(retired, sizeof retired, slot) || !ComposeDataPath(RetiredPath, sizeof RetiredPath, retired))
            RetiredPath[0] = '\0';
        std::memset(&HeaderInJournal, 0, sizeof HeaderInJournal);   // so the header goes in first
        NetRecords = 0;
        return true;
    }
    errno = 0;
    return false;
}

// What was kept since the last write, and the header again if the run's header or file changed
// (a new aircraft, a new file after a refused Stop). The header lies in the journal's first
// block, so rewriting it never leaves records half-replaced.
bool PieceSinceLastWrite(JournalPiece &piece) {
    if (RecordCount < NetRecords) return false;
    piece.file = NetFile;
    piece.header = CurrentHeader();
    piece.withHeader = std::memcmp(&piece.header, &HeaderInJournal, sizeof piece.header) != 0;
    if (piece.withHeader) piece.header.Check = SafetyNetCheck(piece.header);
    const bool atRecordsEnd = AtRecordsEnd && !piece.withHeader;
    piece.recordsAt = atRecordsEnd ? -1 : kNetHeaderSize + kRecordSize * static_cast<long>(NetRecords);
    piece.records = RecordBuffer + NetRecords;
    piece.count = static_cast<std::size_t>(RecordCount - NetRecords);
    return true;
}

// A written piece is the journal's from now on; false, with errno the writer's, when refused.
bool Adopt(const JournalPiece &piece) {
    AtRecordsEnd = piece.written;
    if (!piece.written) {
        errno = piece.error;
        return false;
    }
    if (piece.withHeader) HeaderInJournal = piece.header;
    NetRecords += static_cast<int32_t>(piece.count);
    return true;
}

void Refuse();

// The outcome of the piece the thread finished, if any, taken here on the simulator's thread,
// where a refusal may be logged.
void TakeFinishedPiece() {
    if (const JournalPiece *done = TakeFinishedJournalPiece())
        if (!Adopt(*done)) Refuse();
}

// The piece in flight finished and its outcome taken: before anything reads the journal's state
// or touches its file.
void SettleNetWrites() {
    FinishJournalPiece();
    TakeFinishedPiece();
}

bool AppendToNet() {
    JournalPiece &piece = NextJournalPiece();
    if (!PieceSinceLastWrite(piece)) return false;
    WriteJournalPiece(piece);
    return Adopt(piece);
}

void CloseNetFile() {
    SettleNetWrites();
    if (NetFile) std::fclose(NetFile);
    NetFile = nullptr;
}

// Everything not yet in the journal, into its file (made first when the run has none). After a
// refusal the file is the one still open, never one opened again by name: whatever stands at
// the name now is not written through, and a journal whose folder went is not believed kept.
bool WriteNet() {
    SettleNetWrites();
    if (!RecordBuffer) return false;
    if (!NetFile && (NetPath[0] != '\0' || !CreateNetFile())) return false;
    if (!IsFileAtPath(NetFile, NetPath)) {
        errno = ENOENT;
        return false;
    }
    return AppendToNet();
}

// The run goes on in memory as before; what the journal holds so far stays for a crash.
void Refuse() {
    int error = errno;
    NetRefused = true;
    if (RefusalLogged) return;
    RefusalLogged = true;
    char text[700];
    FormatText(text, sizeof text, "Crash protection is off for this recording: the safety net %s could not be written (%s).",
               NetPath[0] ? NetPath : "file", error ? std::strerror(error) : "no free safety net file");
    LogToFile(text, kLogError);
}

bool SaveEverythingNow() {
    if (WriteNet()) {
        NetRefused = false;
        return true;
    }
    Refuse();
    return false;
}

}  // namespace

void BeginSafetyNet() {
    StartJournalWriter();
    DropRetiredSafetyNet();
    RefusalLogged = false;
    RememberTarget(DataFileName);
    SinceWrite = 0.0;
    SaveEverythingNow();
}

void GoOnWithSafetyNet() {
    RememberTarget(DataFileName);
    SinceWrite = 0.0;
    if (NetRefused) SaveEverythingNow();
}

void KeepSafetyNetUpToDate(float secondsSinceLastCall) {
    TakeFinishedPiece();
    if (!JournalKept(RunNow) || NetRefused) return;
    SinceWrite += secondsSinceLastCall;
    // A write still in flight (a slow disk) is never waited for: the next frame tries again.
    if (SinceWrite < kWriteInterval || JournalPieceInFlight()) return;
    SinceWrite = 0.0;
    RememberTarget(DataFileName);
    JournalPiece &piece = NextJournalPiece();
    if (!PieceSinceLastWrite(piece)) Refuse();
    else if (piece.count > 0 || piece.withHeader) HandOverJournalPiece();
}

void WaitForSafetyNetWrites() { SettleNetWrites(); }

void SafetyNetAfterRefusedStop(const char *dataFilePath) {
    RememberTarget(dataFilePath);
    SaveEverythingNow();
}

void EndSafetyNet() {
    CloseNetFile();
    // Renamed now, deleted at the next Record or quit: deleting a full journal frees 36 MB of
    // the disk cache, which would make this Stop take half as long again.
    if (NetPath[0] != '\0' && !(RetiredPath[0] != '\0' && RenameOver(NetPath, RetiredPath)) &&
        std::remove(NetPath) != 0)
        EmptyFile(NetPath);   // an empty journal is dropped at the next start without a word
    NetPath[0] = NetName[0] = '\0';
    NetRecords = 0;
    NetRefused = false;
}

void DropRetiredSafetyNet() {
    if (RetiredPath[0] != '\0') std::remove(RetiredPath);
    RetiredPath[0] = '\0';
}

void KeepSafetyNetAtQuit(bool saveFailed) {
    if (saveFailed) {
        char text[256];
        FormatText(text, sizeof text, "X-Plane is quitting and the recording could not be saved into %s.", Target);
        LogAlways(text);
    }
    int32_t unsaved = RecordCount;
    bool kept = RecordBuffer && SaveEverythingNow();
    CloseNetFile();
    NetRefused = false;
    char text[256];
    if (kept)
        FormatText(text, sizeof text, "%d samples not saved are kept in %s; the next start saves them into %s.",
                   static_cast<int>(unsaved), NetName, Target);
    else
        FormatText(text, sizeof text, "%d samples could not be kept for the next start; %d reached the safety net %s.",
                   static_cast<int>(unsaved), static_cast<int>(NetRecords), NetName[0] ? NetName : "(none)");
    LogAlways(text);
}
