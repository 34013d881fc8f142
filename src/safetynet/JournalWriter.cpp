#include "safetynet/JournalWriter.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

// Who owns the piece: the simulator's thread while it is Idle or Finished, the writer while it
// is Handed. Each change of owner is one store, released, and read acquired on the other side.
enum Stage : int { kIdle, kHanded, kFinished };

JournalPiece Piece;
std::atomic<int> PieceStage{kIdle};

// The thread and what it waits with, made at start and gone at stop. Never a static object: a
// process that exits without XPluginStop must not destroy a condition the thread still waits on
// (nor a std::thread still joinable, which would end the process).
struct WriterThread {
    std::mutex lock;          // only for the waits: never held during a write
    std::condition_variable wakeUp, pieceDone;
    bool stopping = false;    // under lock
    std::thread thread;
};
WriterThread *Writer = nullptr;

// The frame never wakes the thread: waking one costs a system call, 10 us here and far more when
// the woken thread takes the waker's processor. The thread looks for a piece this often instead,
// and an event that waits for the piece wakes it at once.
constexpr auto kLookForAPiece = std::chrono::milliseconds(10);

// condition_variable::wait binds a libstdc++ symbol newer than the oldest Linux the plug-in
// loads on; a timed wait on the system clock does not, and a wake-up ends it all the same.
template <class Ready>
void WaitFor(std::condition_variable &event, std::unique_lock<std::mutex> &lock, std::chrono::milliseconds period,
             Ready ready) {
    while (!ready()) event.wait_until(lock, std::chrono::system_clock::now() + period, ready);
}

void WriteHandedPieces(WriterThread *writer) {
    std::unique_lock<std::mutex> lock(writer->lock);
    for (;;) {
        WaitFor(writer->wakeUp, lock, kLookForAPiece,
                [writer] { return writer->stopping || PieceStage.load(std::memory_order_acquire) == kHanded; });
        if (PieceStage.load(std::memory_order_acquire) != kHanded) return;   // stopping, nothing in flight
        lock.unlock();
        WriteJournalPiece(Piece);
        lock.lock();
        PieceStage.store(kFinished, std::memory_order_release);
        writer->pieceDone.notify_all();
    }
}

}  // namespace

bool WriteJournalPiece(JournalPiece &piece) {
    std::FILE *file = piece.file;
    std::clearerr(file);   // a refused write before this one is no reason to refuse this one
    bool ok = true;
    if (piece.withHeader) ok = std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(&piece.header, sizeof piece.header, 1, file) == 1;
    if (ok && piece.recordsAt >= 0) ok = std::fseek(file, piece.recordsAt, SEEK_SET) == 0;
    ok = ok && (piece.count == 0 || std::fwrite(piece.records, sizeof(ZPR_DataPoint), piece.count, file) == piece.count);
    ok = ok && std::fflush(file) == 0;
    piece.error = ok ? 0 : errno;
    piece.written = ok;
    return ok;
}

void StartJournalWriter() {
    if (Writer) return;
    WriterThread *writer = new (std::nothrow) WriterThread;
    if (!writer) return;   // the simulator's thread writes each piece itself
    try {
        writer->thread = std::thread(WriteHandedPieces, writer);
        Writer = writer;
    } catch (const std::system_error &) {
        delete writer;
    }
}

void StopJournalWriter() {
    if (!Writer) return;
    {
        std::lock_guard<std::mutex> hold(Writer->lock);
        Writer->stopping = true;
    }
    Writer->wakeUp.notify_one();
    Writer->thread.join();   // the thread finishes the piece in flight first
    delete Writer;
    Writer = nullptr;
}

JournalPiece &NextJournalPiece() { return Piece; }

void HandOverJournalPiece() {
    if (!Writer) {
        WriteJournalPiece(Piece);
        PieceStage.store(kFinished, std::memory_order_relaxed);
        return;
    }
    PieceStage.store(kHanded, std::memory_order_release);   // the thread finds it within kLookForAPiece
}

bool JournalPieceInFlight() { return PieceStage.load(std::memory_order_acquire) != kIdle; }

void FinishJournalPiece() {
    if (PieceStage.load(std::memory_order_acquire) != kHanded) return;
    Writer->wakeUp.notify_one();
    std::unique_lock<std::mutex> lock(Writer->lock);
    WaitFor(Writer->pieceDone, lock, std::chrono::hours(1),
            [] { return PieceStage.load(std::memory_order_acquire) != kHanded; });
}

const JournalPiece *TakeFinishedJournalPiece() {
    if (PieceStage.load(std::memory_order_acquire) != kFinished) return nullptr;
    PieceStage.store(kIdle, std::memory_order_relaxed);
    return &Piece;
}
