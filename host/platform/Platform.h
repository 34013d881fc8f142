// The few things the host needs from the operating system, behind one seam so the same host
// builds for Linux and, cross-compiled, for Windows under wine.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xphost::platform {

// A loaded dynamic library; empty when loading failed (error() says why).
class DynamicLibrary {
public:
    explicit DynamicLibrary(const std::filesystem::path &file);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;
    bool loaded() const { return handle_ != nullptr; }
    void *symbol(const char *name) const;
    const std::string &error() const { return error_; }

private:
    void *handle_ = nullptr;
    std::string error_;
};

// A function the host library itself exports, by name, or null (how XPLMFindSymbol answers).
void *ownExport(const char *name);

// A new, empty, uniquely named folder for one simulator's X-Plane root.
std::filesystem::path makeTemporaryFolder(const std::string &prefix);

// The directory separator X-Plane uses on this platform (legacy path mode).
const char *nativeSeparator();

// A path in the form the platform's file APIs and X-Plane's path strings use.
std::string nativePathString(const std::filesystem::path &path);

// Files under the folder that this process holds open, as the operating system knows them
// (a plug-in opens its files with the C or C++ library, never through X-Plane). Linux: the
// process's descriptors in /proc/self/fd. Windows: each file that refuses an exclusive open
// with a sharing violation, which is how an open C runtime file shows to anyone else.
std::vector<std::filesystem::path> openFilesUnder(const std::filesystem::path &folder);

}  // namespace xphost::platform
