#include "Console.h"

#include "Escape.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zrf {

namespace {

bool Write(std::FILE *stream, const TextBuffer &text) {
    return text.size() == 0 || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace

Console::Console() {
#ifdef _WIN32
    // The same bytes on both systems: an export to stdout keeps its own line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    terminal_ = _isatty(_fileno(stderr)) != 0;
#else
    terminal_ = isatty(fileno(stderr)) != 0;
#endif
}

void Console::error(const std::string &file, const std::string &why) {
    progressDone();
    TextBuffer t;
    t << "zrf: ";
    if (!file.empty()) t << ForTerminal(file) << ": ";
    t << ForTerminal(why) << '\n';
    flush();
    Write(stderr, t);
}

void Console::note(const std::string &file, const std::string &why) { error(file, why); }

void Console::flush() {
    if (stdoutError_ == 0) {
        errno = 0;
        bool sent = Write(stdout, out) && std::fflush(stdout) == 0;
        if (!sent) stdoutError_ = errno ? errno : EIO;
    }
    out.clear();
}

int Console::finish(int exit) {
    flush();
    if (stdoutError_ == 0) return exit;
    progressDone();
    TextBuffer t;
    t << "zrf: cannot write standard output: " << std::strerror(stdoutError_) << '\n';
    Write(stderr, t);
    return kExitCannotWrite;
}

void Console::progress(std::size_t done, std::size_t total) {
    if (!terminal_ || total < 2) return;
    TextBuffer t;
    t << "\rzrf: " << static_cast<std::uint64_t>(done) << '/' << static_cast<std::uint64_t>(total) << " files ("
      << static_cast<std::uint64_t>(done * 100 / total) << "%)";
    Write(stderr, t);
    progressShown_ = true;
}

void Console::progressDone() {
    if (!progressShown_) return;
    std::fputc('\n', stderr);
    progressShown_ = false;
}

}  // namespace zrf
