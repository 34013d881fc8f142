// Writing results without harming what is at the path. A regular file (or a new one) is
// replaced atomically: a temporary beside it, created new and exclusive, then renamed over it,
// so an interrupted zrf never leaves half a file where a good one was; a replaced file keeps its
// mode (and owner, where permitted). A symbolic link is followed and its target written: the
// link stays. Anything else at the path (a device, a FIFO, a terminal, anything under /dev) is
// written through, as a shell's `>` would.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zrf {

struct OutputKeeps {
    // The modification time the written file gets, where it is a regular file: a recording's
    // date comes from it, so trim and repair carry the source's over.
    std::optional<std::filesystem::file_time_type> modified;
};

// Empty when written; otherwise why not, naming the file.
std::string WriteOutput(const std::filesystem::path &file, std::string_view bytes, const OutputKeeps &keeps = {});

// The same file by its identity, not its spelling; false when either does not exist.
bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b);

}  // namespace zrf
