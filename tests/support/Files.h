// Small helpers the scenario tests share: reading and writing text files, and reading
// recordings the way a replaying program would.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/RecordingReader.h"

namespace zrtest {

inline std::string readText(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path &file, const std::string &text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Lines of a text file (LF or CR LF), without their line ends.
inline std::vector<std::string> readLines(const std::filesystem::path &file) {
    std::vector<std::string> lines;
    std::string text = readText(file), line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A new, empty folder under the system's temporary folder, for files that must outlive one
// simulator (the caller removes it).
inline std::filesystem::path makeTemporaryFolder(const std::string &prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(dir, error)) return dir;
    }
    return {};
}

// The recordings (".zrf") in a folder, by name.
inline std::set<std::string> recordingsIn(const std::filesystem::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".zrf") names.insert(entry.path().filename().string());
    return names;
}

// A recording as a replaying program reads it, through the format's one reader.
inline zrf::Recording readRecording(const std::filesystem::path &file) { return zrf::ReadRecordingFile(file).recording; }

}  // namespace zrtest
