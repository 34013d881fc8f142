// What zrf says: results on stdout, errors and progress on stderr, written with fwrite from
// TextBuffers (no iostreams, no printf). Exit codes are the same for every command.
#pragma once

#include <cstddef>
#include <string>

#include "TextBuffer.h"

namespace zrf {

enum ExitCode {
    kExitOk = 0,
    kExitBadInput = 1,     // a file is no valid recording, or could not be read
    kExitUsage = 2,        // the command line is wrong
    kExitCannotWrite = 3,  // an output could not be written
};

class Console {
public:
    Console();
    TextBuffer out;   // stdout, sent by flush()
    // "zrf: FILE: why" on stderr at once.
    void error(const std::string &file, const std::string &why);
    void note(const std::string &file, const std::string &why);   // a warning: "zrf: FILE: why"
    // Sends `out` to stdout. A refused write or flush is kept, not retried: finish() reports it.
    void flush();
    // The last flush, then the command's exit code, or kExitCannotWrite with a message when
    // anything written to stdout was refused (a full disk, a closed stdout).
    int finish(int exit);
    // "zrf: 3/10 files (30%)" rewritten in place, only when stderr is a terminal.
    void progress(std::size_t done, std::size_t total);
    void progressDone();

private:
    bool terminal_;
    bool progressShown_ = false;
    int stdoutError_ = 0;   // errno of the first refused write to stdout
};

}  // namespace zrf
