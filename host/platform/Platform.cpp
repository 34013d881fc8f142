#include "platform/Platform.h"

#include <algorithm>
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

std::vector<std::filesystem::path> openFilesUnder(const std::filesystem::path &folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> open;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return open;
#ifdef _WIN32
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        HANDLE h = CreateFileW(it->path().wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        else if (GetLastError() == ERROR_SHARING_VIOLATION)
            open.push_back(it->path());
    }
#else
    const std::string prefix = base.string() + "/";
    for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        fs::path target = fs::read_symlink(it->path(), linkError);
        // A file unlinked while open reads "<path> (deleted)": still open, still reported.
        if (!linkError && target.string().rfind(prefix, 0) == 0) open.push_back(target);
    }
    std::sort(open.begin(), open.end());
#endif
    return open;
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

namespace {
void anchor() {}   // an address inside the host library, to find the library by
}  // namespace

void *ownExport(const char *name) {
    if (!name) return nullptr;
#ifdef _WIN32
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&anchor), &self))
        return nullptr;
    return reinterpret_cast<void *>(GetProcAddress(self, name));
#else
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&anchor), &info) || !info.dli_fname) return nullptr;
    void *self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!self) return nullptr;
    void *found = dlsym(self, name);
    dlclose(self);
    return found;
#endif
}

}  // namespace xphost::platform
