#include "platform/Platform.h"

#include <atomic>
#include <chrono>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace xphost::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path &file) {
#ifdef _WIN32
    handle_ = reinterpret_cast<void *>(LoadLibraryW(file.wstring().c_str()));
    if (!handle_) error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
#else
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = dlerror();
#endif
}

DynamicLibrary::~DynamicLibrary() {
    if (!handle_) return;
#ifdef _WIN32
    FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

void *DynamicLibrary::symbol(const char *name) const {
    if (!handle_) return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void *>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

std::filesystem::path makeTemporaryFolder(const std::string &prefix) {
    static std::atomic<unsigned> serial{0};
#ifdef _WIN32
    unsigned long pid = GetCurrentProcessId();
#else
    unsigned long pid = static_cast<unsigned long>(getpid());
#endif
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = std::filesystem::temp_directory_path() /
                   (prefix + "-" + std::to_string(pid) + "-" + std::to_string(stamp) + "-" +
                    std::to_string(serial++));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return {};
}

const char *nativeSeparator() {
#ifdef _WIN32
    return "\\";
#else
    return "/";
#endif
}

std::string nativePathString(const std::filesystem::path &path) {
    std::filesystem::path p = path;
    return p.make_preferred().string();
}

}  // namespace xphost::platform
