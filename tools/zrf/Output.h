// Writing results: whole files written atomically (a temporary beside the target, then
// renamed over it), so an interrupted zrf never leaves half a file where a good one was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zrf {

// Empty when written; otherwise why not.
std::string WriteFileAtomically(const std::filesystem::path &file, std::string_view bytes);

// The same file by its identity, not its spelling; false when either does not exist.
bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b);

}  // namespace zrf
