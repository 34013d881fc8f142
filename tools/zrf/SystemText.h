// zrf works in UTF-8 throughout. Windows hands over the command line and takes file names in
// UTF-16, and reads narrow text in the local code page, which holds neither "Zürich" and
// "полёт" together; so there every name crosses to the system here, and nowhere else.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zrf {

// The arguments as UTF-8: argv itself elsewhere, the UTF-16 command line on Windows.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char **argv);
    int count() const { return static_cast<int>(pointers_.size()); }
    const char *const *values() const { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<const char *> pointers_;
};

// File arguments with their wildcards expanded where the program must do it: on Windows, whose
// shells hand `*.zrf` over as it is typed, `*` and `?` in a name's last part become the names
// that match (sorted, as a shell would), and a pattern that matches nothing stays, to be
// reported by name. Elsewhere the shell has expanded them: the arguments as they came.
std::vector<std::string> ExpandWildcards(const std::vector<std::string> &arguments);

// A UTF-8 name as a path the system opens, and back.
std::filesystem::path PathOf(const std::string &utf8);
std::string TextOf(const std::filesystem::path &path);

// fopen for a path, in UTF-16 on Windows.
std::FILE *OpenFile(const std::filesystem::path &file, const char *mode);

}  // namespace zrf
