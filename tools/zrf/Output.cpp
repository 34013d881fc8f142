#include "Output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define ZRF_GETPID _getpid
#else
#include <unistd.h>
#define ZRF_GETPID getpid
#endif

namespace zrf {

namespace fs = std::filesystem;

std::string WriteFileAtomically(const fs::path &file, std::string_view bytes) {
    fs::path temporary = file;
    temporary += ".zrf-" + std::to_string(ZRF_GETPID()) + ".tmp";
    std::FILE *out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) return std::string("cannot create ") + temporary.string() + ": " + std::strerror(errno);
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    int saved = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        saved = errno;
    }
    std::error_code ec;
    if (!written) {
        fs::remove(temporary, ec);
        return std::string("cannot write ") + file.string() + ": " + std::strerror(saved);
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        std::string why = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return why;
    }
    return "";
}

bool SameFile(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace zrf
