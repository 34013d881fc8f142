// Arbitrary bytes as the text of ZephraneRecorder.ini, through the plug-in's own line reader,
// table filler and settings step.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "settings/Configuration.h"
#include "settings/Settings.h"
#include "files/DataDirectory.h"

namespace {

// ParseConfigFile opens a real file, so every Nth input also goes through one; the rest stay
// in memory, which keeps the executions per second high.
constexpr unsigned kFileEvery = 8;

std::string TempDirectory;

void RemoveTempDirectory() {
    std::remove((TempDirectory + "ZephraneRecorder.ini").c_str());
    rmdir(TempDirectory.c_str());
}

void Fail(const char *what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

bool Terminated(const char *field) { return std::memchr(field, '\0', 256) != nullptr; }

// One comparison for the whole tail: per-byte loops would each be traced by the fuzzer's
// comparison hooks and cut the executions per second a hundredfold.
const ConfigEntry kZeroRows[kConfigTableRows] = {};

// rows < 0: the caller does not know how many rows were used.
void CheckTable(int rows) {
    if (rows > kConfigTableRows) Fail("row count out of range");
    int used = 0;
    while (used < kConfigTableRows && ConfigTable[used].Section[0] != '\0') {
        const ConfigEntry &row = ConfigTable[used];
        if (!Terminated(row.Section) || !Terminated(row.Key) || !Terminated(row.Value)) Fail("field not terminated");
        ++used;
    }
    if (rows >= 0 && used != rows) Fail("the rows in use differ from the count returned");
    std::size_t tail = static_cast<std::size_t>(kConfigTableRows - used) * sizeof(ConfigEntry);
    if (tail && std::memcmp(&ConfigTable[used], kZeroRows, tail) != 0)
        Fail("a row after the first empty section is not zero");
}

void CheckSettings() {
    if (!std::isfinite(FrameRate) || FrameRate == 0.0f) Fail("FrameRate not finite or zero");
    if (DebugLoggingLevel < 0) Fail("DebugLoggingLevel negative");
    if (DebugViewLevel < 0) Fail("DebugViewLevel negative");
}

void ThroughFile(const std::uint8_t *data, std::size_t size) {
    std::string path = TempDirectory + "ZephraneRecorder.ini";
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) Fail("cannot write the temporary ini");
    if (size && std::fwrite(data, 1, size, out) != size) Fail("cannot write the temporary ini");
    std::fclose(out);
    SetDefaultSettings();
    int result = ParseConfigFile(TempDirectory.c_str());
    if (result != kParseSuccess && result != kParseBadSection && result != kParseBadConfigKey &&
        result != kParseBadDebugKey)
        Fail("ParseConfigFile found no file that exists");
    CheckTable(-1);
    CheckSettings();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    char pattern[] = "/tmp/zr_config_fuzz_XXXXXX";
    if (!mkdtemp(pattern)) Fail("no temporary folder");
    TempDirectory = std::string(pattern) + "/";
    std::atexit(RemoveTempDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static unsigned inputs = 0;
    std::FILE *file = fmemopen(const_cast<std::uint8_t *>(data), size, "r");
    if (!file) Fail("fmemopen refused the input");
    int rows = ReadConfigTable(file);
    std::fclose(file);
    CheckTable(rows);
    if (inputs++ % kFileEvery == 0) ThroughFile(data, size);
    return 0;
}
