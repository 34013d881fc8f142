// The journal's writer thread, the plug-in's only thread of its own: the flight loop hands it one
// piece of the journal at a time - the records it kept since the last piece, where they already
// sit in the run's buffer, and the header when it changed - and goes on with the frame while the
// thread writes. The piece is filled while no piece is in flight and handed over by one atomic
// store, no lock and no system call; the thread, which looks for a piece every few milliseconds,
// answers with another store when it is written, and the frame reads the outcome on a later call. The thread calls nothing of X-Plane and logs nothing: a refusal goes back as
// the piece's outcome, for the simulator's thread to log.
//
// The records are read where they are: the run's buffer is allocated once at start and never
// moves, and a record is written again only after a saved Stop, which waits for the piece in
// flight first.
#pragma once

#include <cstddef>
#include <cstdio>

#include "files/SafetyNetFormat.h"

struct JournalPiece {
    std::FILE *file;
    bool withHeader;                 // the header first, at the file's start
    ZPR_SafetyNetHeader header;
    long recordsAt;                  // the records' file offset; -1: where the file stands
    const ZPR_DataPoint *records;    // in the run's buffer
    std::size_t count;
    // The outcome, set by whoever wrote the piece.
    bool written;
    int error;                       // errno of a refusal (the writer's errno is its own)
};

// Writes the piece here and now, on the calling thread; the outcome is in the piece.
bool WriteJournalPiece(JournalPiece &piece);

// The session's first journal: the thread begins, so a pilot who never records has none. Where
// it cannot, every piece is written at its hand-over, and the next journal tries again.
void StartJournalWriter();
// XPluginStop: the piece in flight is finished and the thread ends, before the library can go.
void StopJournalWriter();

// The piece to fill for the next hand-over; only while none is in flight or waiting to be taken.
JournalPiece &NextJournalPiece();
// The filled piece goes to the thread. Never waits.
void HandOverJournalPiece();
// A piece handed over whose outcome is not taken yet: the next cannot be filled. (A piece the
// thread finished since the caller last looked is one too, so its outcome is never skipped.)
bool JournalPieceInFlight();
// Waits until the piece in flight, if any, is written or refused.
void FinishJournalPiece();
// The piece handed over last, once it is finished (then the next can be filled); null while it
// is in flight or when it was taken already.
const JournalPiece *TakeFinishedJournalPiece();
