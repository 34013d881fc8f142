// Small helpers the scenario tests share: reading text files and recordings the way a
// replaying program would, from the bytes on disk and not through the plug-in's structures.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

template <class T>
T fieldAt(const std::vector<std::uint8_t> &bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

struct RecordedHeader {
    std::int32_t headerSize, recordSize, fileVersion, fileType, frameOffset;
    float recordedFps;
    std::string aircraftPath;
};

struct RecordedSample {
    double latitude, longitude, altitude, localX, localY, localZ;
    float pitch, roll, heading;
    float gear[10];
    float flaps, speedbrake, elevator, aileron, rudder;
    std::int32_t taxi, landing;
    float elapsedTime;
    std::int32_t beacon, nav, strobe;
};

struct Recording {
    std::size_t size = 0;
    RecordedHeader header{};
    std::vector<RecordedSample> samples;
};

// Decodes a .zrf file: 280-byte header, then 144-byte records (whole ones only).
inline Recording readRecording(const std::filesystem::path &file) {
    std::string text = readText(file);
    std::vector<std::uint8_t> b(text.begin(), text.end());
    Recording r;
    r.size = b.size();
    if (b.size() < 280) return r;
    r.header = {fieldAt<std::int32_t>(b, 0),  fieldAt<std::int32_t>(b, 4), fieldAt<std::int32_t>(b, 8),
                fieldAt<std::int32_t>(b, 12), fieldAt<std::int32_t>(b, 16), fieldAt<float>(b, 20),
                std::string(reinterpret_cast<const char *>(b.data() + 24), strnlen(reinterpret_cast<const char *>(b.data() + 24), 256))};
    for (std::size_t at = 280; at + 144 <= b.size(); at += 144) {
        RecordedSample s{};
        s.latitude = fieldAt<double>(b, at + 0);
        s.longitude = fieldAt<double>(b, at + 8);
        s.altitude = fieldAt<double>(b, at + 16);
        s.localX = fieldAt<double>(b, at + 24);
        s.localY = fieldAt<double>(b, at + 32);
        s.localZ = fieldAt<double>(b, at + 40);
        s.pitch = fieldAt<float>(b, at + 48);
        s.roll = fieldAt<float>(b, at + 52);
        s.heading = fieldAt<float>(b, at + 56);
        for (int g = 0; g < 10; ++g) s.gear[g] = fieldAt<float>(b, at + 60 + 4 * g);
        s.flaps = fieldAt<float>(b, at + 100);
        s.speedbrake = fieldAt<float>(b, at + 104);
        s.elevator = fieldAt<float>(b, at + 108);
        s.aileron = fieldAt<float>(b, at + 112);
        s.rudder = fieldAt<float>(b, at + 116);
        s.taxi = fieldAt<std::int32_t>(b, at + 120);
        s.landing = fieldAt<std::int32_t>(b, at + 124);
        s.elapsedTime = fieldAt<float>(b, at + 128);
        s.beacon = fieldAt<std::int32_t>(b, at + 132);
        s.nav = fieldAt<std::int32_t>(b, at + 136);
        s.strobe = fieldAt<std::int32_t>(b, at + 140);
        r.samples.push_back(s);
    }
    return r;
}

}  // namespace zrtest
