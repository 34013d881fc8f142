// What the zrf suites share: running the built zrf (and the programs that open its exports)
// as a user would from a shell, a scratch folder per test, and small recordings made to order.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/RecordingFixture.h"
#include "support/Recorder.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#else
#include <process.h>
#include <sys/utime.h>
#endif

namespace zrftest {

namespace fs = std::filesystem;

struct Ran {
    int exit = -1;
    std::string out, err;
};

inline std::string Quote(const std::string &arg) {
#ifdef _WIN32
    return "\"" + arg + "\"";
#else
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
#endif
}

inline int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

// Runs a command line as typed into the system's shell (sh, or cmd on Windows), its wildcards
// and quotes the shell's; stdout and stderr caught in files of the scratch folder.
inline Ran RunLine(const fs::path &scratch, std::string line) {
    fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    line += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
#ifdef _WIN32
    line = "\"" + line + "\"";   // cmd /c takes the outer quotes off
#endif
#ifdef _WIN32
    int status = _wsystem(fs::u8path(line).c_str());   // UTF-16, so any name reaches the program
#else
    int status = std::system(line.c_str());
#endif
    Ran ran;
#ifdef _WIN32
    ran.exit = status;
#else
    ran.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    ran.out = zrtest::readText(out);
    ran.err = zrtest::readText(err);
    return ran;
}

// Sets a file's modification time, in seconds since 1970 UTC.
inline void SetModified(const fs::path &file, long long unixSeconds) {
#ifdef _WIN32
    struct _utimbuf t{unixSeconds, unixSeconds};
    ASSERT_EQ(_utime(file.string().c_str(), &t), 0);
#else
    struct utimbuf t{static_cast<time_t>(unixSeconds), static_cast<time_t>(unixSeconds)};
    ASSERT_EQ(utime(file.string().c_str(), &t), 0);
#endif
}

// Runs a program through the shell, each argument quoted.
inline Ran RunProgram(const fs::path &scratch, const std::vector<std::string> &argv) {
    std::string line;
    for (const std::string &a : argv) line += (line.empty() ? "" : " ") + Quote(a);
    return RunLine(scratch, line);
}

// --- recordings made to order ------------------------------------------------------------

inline ZPR_ZephraneConfig Header(const std::string &aircraft = "Aircraft/Gliders/ASK21/ASK21.acf", float fps = 10.0f) {
    return zrtest::recorderHeader(aircraft, fps);
}

inline ZPR_DataPoint Sample(double lat, double lon, double feet, float zulu, float heading = 0.0f) {
    ZPR_DataPoint p{};
    p.Latitude = lat;
    p.Longitude = lon;
    p.Altitude = feet;
    p.LocalY = feet / kFeetPerMetre;
    p.Heading = heading;
    p.Pitch = 2.5f;
    p.Roll = -10.0f;
    p.LandingGear[0] = p.LandingGear[1] = p.LandingGear[2] = 1.0f;
    p.Flaps = 0.25f;
    p.ElapsedTime = zulu;
    p.BeaconLights = p.NavLights = 1;
    return p;
}

// Round a circle of 2 km radius at 60 m/s, one sample every `step` seconds, climbing from 1000 ft.
inline std::vector<ZPR_DataPoint> Circle(int samples, double step = 0.5, double lat0 = -33.45, double lon0 = -70.66,
                                         float zulu0 = 36000.0f) {
    std::vector<ZPR_DataPoint> out;
    const double kPi = 3.14159265358979323846;
    for (int i = 0; i < samples; ++i) {
        double a = 60.0 * step * i / 2000.0;
        double lat = lat0 + 0.018 * std::sin(a);
        double lon = lon0 + 0.018 / std::cos(lat0 * kPi / 180) * std::cos(a);
        out.push_back(Sample(lat, lon, 1000.0 + 2.0 * i, static_cast<float>(std::fmod(zulu0 + i * step, 86400.0)),
                             static_cast<float>(std::fmod(360.0 - a * 180 / kPi, 360.0))));
    }
    return out;
}

inline std::string Bytes(const ZPR_ZephraneConfig &header, const std::vector<ZPR_DataPoint> &records) {
    return zrtest::recordingBytes(header, records);
}

// A fresh folder per test, and the built zrf run in it.
class ZrfTest : public ::testing::Test {
protected:
    ZrfTest() {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        scratch = fs::temp_directory_path() / ("zrf-" + std::to_string(ProcessId()) + "-" + name);
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    ~ZrfTest() override {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    fs::path write(const std::string &name, const std::string &bytes) {
        fs::path file = scratch / name;
        zrtest::writeText(file, bytes);
        return file;
    }
    fs::path recording(const std::string &name, const std::vector<ZPR_DataPoint> &records,
                       const ZPR_ZephraneConfig &header = Header()) {
        return write(name, Bytes(header, records));
    }
    Ran zrf(const std::vector<std::string> &args) {
        std::vector<std::string> argv{ZRF_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(scratch, argv);
    }
    Ran run(const std::vector<std::string> &argv) { return RunProgram(scratch, argv); }
    // A command line as a user types it in the scratch folder, "zrf" at its start the built zrf.
    Ran typed(const std::string &line) {
        std::string command = line.compare(0, 4, "zrf ") == 0 ? Quote(ZRF_BINARY) + line.substr(3) : line;
#ifdef _WIN32
        return RunLine(scratch, "cd /d " + Quote(scratch.string()) + " && " + command);
#else
        return RunLine(scratch, "cd " + Quote(scratch.string()) + " && " + command);
#endif
    }

    fs::path scratch;
};

inline std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// How often `what` occurs in text.
inline std::size_t Count(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

inline std::vector<std::string> Split(const std::string &line, char by = ',') {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        std::size_t end = line.find(by, at);
        fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return fields;
        at = end + 1;
    }
}

}  // namespace zrftest
