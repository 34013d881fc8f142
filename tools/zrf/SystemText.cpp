#include "SystemText.h"

#include <algorithm>
#include <cwctype>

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

#ifdef _WIN32
namespace {

// `*` any run of characters, `?` one, letters in any case, as Windows compares names. The long
// name is matched here too: FindFirstFileW also matches a file's 8.3 alias, so "*.zrf" would
// find "a.zrfold" by "A~1.ZRF".
bool Matches(const wchar_t *name, const wchar_t *pattern) {
    const wchar_t *star = nullptr, *resume = nullptr;
    while (*name) {
        if (*pattern == L'*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == L'?' || (*pattern && std::towlower(*pattern) == std::towlower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == L'*') ++pattern;
    return *pattern == 0;
}

std::vector<std::string> Expand(const std::string &argument) {
    std::size_t last = argument.find_last_of("/\\:");
    std::string folder = last == std::string::npos ? "" : argument.substr(0, last + 1);
    std::wstring pattern = PathOf(argument.substr(folder.size())).wstring();
    if (pattern.find_first_of(L"*?") == std::wstring::npos) return {argument};
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(PathOf(argument).c_str(), &found);
    std::vector<std::wstring> names;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L".." && Matches(name.c_str(), pattern.c_str())) names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    if (names.empty()) return {argument};
    // By character, letters in any case alike: the order sh gives in the C locale, the same
    // wherever zrf.exe runs (a locale's collation would put "полёт" before "Zürich" in one
    // place and after it in another).
    std::sort(names.begin(), names.end(), [](const std::wstring &a, const std::wstring &b) {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    });
    std::vector<std::string> files;
    for (const std::wstring &name : names) files.push_back(folder + TextOf(std::filesystem::path(name)));
    return files;
}

}  // namespace
#endif

std::vector<std::string> ExpandWildcards(const std::vector<std::string> &arguments) {
#ifdef _WIN32
    std::vector<std::string> files;
    for (const std::string &argument : arguments) {
        std::vector<std::string> matched = Expand(argument);
        files.insert(files.end(), matched.begin(), matched.end());
    }
    return files;
#else
    return arguments;
#endif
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
