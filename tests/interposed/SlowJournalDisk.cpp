#include "interposed/SlowJournalDisk.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

std::atomic<long> DelayMilliseconds{0};
std::atomic<int> Begun{0}, Landed{0};
std::atomic<int> FdBeingWritten{-1};
std::atomic<std::uintmax_t> EndAfterLastWrite{0};
std::atomic<bool> ClosedWhileWriting{false};

bool IsJournal(std::FILE *file) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(file));
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    const char *slash = std::strrchr(target, '/');
    const char *name = slash ? slash + 1 : target;
    return std::strncmp(name, "ZephraneRecorderSafetyNet", 25) == 0;
}

using Fwrite = size_t (*)(const void *, size_t, size_t, std::FILE *);
using Fclose = int (*)(std::FILE *);

template <class Function>
Function Real(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" size_t fwrite(const void *bytes, size_t size, size_t count, std::FILE *file) {
    static const Fwrite real = Real<Fwrite>("fwrite");
    const long delay = DelayMilliseconds.load();
    if (delay <= 0 || !IsJournal(file)) return real(bytes, size, count, file);
    ++Begun;
    FdBeingWritten = fileno(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    const size_t written = real(bytes, size, count, file);
    const long end = std::ftell(file);
    EndAfterLastWrite = end < 0 ? 0 : static_cast<std::uintmax_t>(end);
    FdBeingWritten = -1;
    ++Landed;
    return written;
}

extern "C" int fclose(std::FILE *file) {
    static const Fclose real = Real<Fclose>("fclose");
    if (FdBeingWritten.load() == fileno(file)) ClosedWhileWriting = true;
    return real(file);
}

namespace zrslow {

SlowJournalWrites::SlowJournalWrites(std::chrono::milliseconds delay) { DelayMilliseconds = static_cast<long>(delay.count()); }
SlowJournalWrites::~SlowJournalWrites() { DelayMilliseconds = 0; }

int journalWritesBegun() { return Begun; }
int journalWritesLanded() { return Landed; }
std::uintmax_t journalEndAfterLastWrite() { return EndAfterLastWrite; }
bool journalClosedWhileWriting() { return ClosedWhileWriting; }

}  // namespace zrslow
