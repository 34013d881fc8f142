// A disk on which the recorder's journal is slow to write. A program linking this file has its
// own fwrite and fclose in place of the C library's - the plug-in it loads calls them - and
// while a delay is set, every fwrite into a journal file (ZephraneRecorderSafetyNet*) waits that
// long before it goes on to the disk. They count the journal writes begun and landed, note
// where the last one left the file, and whether a journal was closed while one of its writes
// was still in flight. POSIX only: a Windows DLL's imports cannot be taken over this way.
#pragma once

#include <chrono>
#include <cstdint>

namespace zrslow {

// For as long as the object lives, each journal write takes `delay` longer.
class SlowJournalWrites {
public:
    explicit SlowJournalWrites(std::chrono::milliseconds delay);
    ~SlowJournalWrites();
    SlowJournalWrites(const SlowJournalWrites &) = delete;
    SlowJournalWrites &operator=(const SlowJournalWrites &) = delete;
};

int journalWritesBegun();
int journalWritesLanded();
// The journal's size as its last landed write left it (its end, where the write ended).
std::uintmax_t journalEndAfterLastWrite();
bool journalClosedWhileWriting();

}  // namespace zrslow
