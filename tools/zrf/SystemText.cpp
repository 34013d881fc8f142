#include "SystemText.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace zrf {

Utf8Arguments::Utf8Arguments(int argc, char **argv) {
#ifdef _WIN32
    int wide = 0;
    LPWSTR *args = CommandLineToArgvW(GetCommandLineW(), &wide);
    if (args) {
        for (int i = 0; i < wide; ++i) texts_.push_back(std::filesystem::path(args[i]).u8string());
        LocalFree(args);
    }
    if (texts_.empty())
#endif
        texts_.assign(argv, argv + argc);
    for (const std::string &t : texts_) pointers_.push_back(t.c_str());
}

std::filesystem::path PathOf(const std::string &utf8) { return std::filesystem::u8path(utf8); }

std::string TextOf(const std::filesystem::path &path) { return path.u8string(); }

std::FILE *OpenFile(const std::filesystem::path &file, const char *mode) {
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(file.c_str(), wideMode.c_str());
#else
    return std::fopen(file.c_str(), mode);
#endif
}

}  // namespace zrf
