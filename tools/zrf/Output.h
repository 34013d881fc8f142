// Writing results without harming what is at the path. A regular file (or a new one) is
// replaced atomically: a temporary beside it, created new and exclusive, then renamed over it,
// so an interrupted zrf never leaves half a file where a good one was; a replaced file keeps its
// mode (and owner, where permitted), and one the user may not write (as a shell's `>` would
// find) is refused, although the rename could bypass its protection. A symbolic link is
// followed and its target written: the link stays. A descriptor's name (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N) is that descriptor as it is, at its position and in
// its mode, as `-o -` is stdout. Anything else at the path (a device, a FIFO, a terminal,
// anything under /dev) is written through, as a shell's `>` would.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zrf {

struct OutputKeeps {
    // The modification time the written file gets, where it is a regular file: a recording's
    // date comes from it, so trim and repair carry the source's over.
    std::optional<std::filesystem::file_time_type> modified;
    // The mode a new file gets (less the umask, as a copy gets it), where it is a regular file
    // and the system has modes: a copy of a recording is as private as the recording. A
    // replaced file keeps its own.
    std::optional<std::filesystem::perms> permissions;
};

// Empty when written; otherwise why not, naming the file.
std::string WriteOutput(const std::filesystem::path &file, std::string_view bytes, const OutputKeeps &keeps = {});

// Why an output named `file` cannot hold what `writer` writes ("plot", "--to gpx"): its name
// ends in an extension that says another format (track.png for an SVG). Empty when it may: its
// extension is `wanted` (any case), one that says no format, or none.
std::string ExtensionRefusal(const std::filesystem::path &file, std::string_view wanted, const std::string &writer);

// The same file by its identity, not its spelling; false when either does not exist.
bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b);
// Why `target` cannot take the `noun` ("export", "report") that `writer` makes from `file`: it is
// the recording itself, it is named for another format (`extension` is the one wanted), or an
// earlier recording of this command's went there. "" when it can; it then counts in `written`.
std::string RefusedTarget(const std::filesystem::path &target, const std::string &file, std::string_view extension,
                          const std::string &writer, const char *noun, std::set<std::filesystem::path> &written);

}  // namespace zrf
