// Arbitrary bytes as BatchAircraftNameChangeList.txt and as the recordings it may name, through
// the plug-in's batch rename in a real folder. After every run: nothing outside the data
// folder changed, nothing was left beside the recordings, and every recording is either byte
// for byte as it was or its rewrite, which changes only the header's sizes and aircraft path,
// and only where the header held a recording's version and type (never the list itself).
// Each input also counts its first recording both ways (by size, record by record) and wants
// the same answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "batch/BatchRename.h"
#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "files/RecordingFormat.h"

namespace fs = std::filesystem;

namespace {

// Short names the fuzzer finds easily in list text; one in a subfolder, one the list itself.
const char *const kRecordingNames[] = {"a", "b", "s/c", kBatchListFileName};
// Beside and above the data folder: "../o" and "../../../o" from it.
const char *const kOutsideNames[] = {"Resources/plugins/o", "o"};
constexpr std::size_t kLongestRecording = kHeaderSize + 4 * kRecordSize + kRecordSize - 1;

fs::path Root, Data;

[[noreturn]] void Fail(const std::string &what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

std::string Read(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path &file, const std::string &bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot lay " + file.string());
}

int32_t Int32At(const std::string &bytes, std::size_t offset) {
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// What the rewrite may leave of `before`: the same bytes, or the header's sizes forced, a new
// non-empty path with the host's separators and its terminator, the field's later bytes kept,
// and every whole record; nothing after them.
void CheckRecording(const std::string &name, const std::string &before, const std::string &after) {
    if (after == before) return;
    const std::size_t path = offsetof(ZPR_ZephraneConfig, UserAircraftPath);
    if (name == kBatchListFileName) Fail("the list itself changed");
    if (before.size() < static_cast<std::size_t>(kHeaderSize)) Fail(name + ": a file shorter than a header changed");
    if (Int32At(before, 8) != kFileVersion || Int32At(before, 12) != kFileType)
        Fail(name + ": a file whose header is not a recording's changed");
    if (after.size() != kHeaderSize + (before.size() - kHeaderSize) / kRecordSize * kRecordSize)
        Fail(name + ": the rewrite is not the header and the whole records");
    if (Int32At(after, 0) != kHeaderSize || Int32At(after, 4) != kRecordSize) Fail(name + ": sizes not forced");
    if (after.compare(8, path - 8, before, 8, path - 8) != 0) Fail(name + ": a header field changed");
    std::size_t end = after.find('\0', path);
    if (end == std::string::npos || end >= static_cast<std::size_t>(kHeaderSize)) Fail(name + ": path not terminated");
    if (end == path) Fail(name + ": an empty aircraft path was written");
    if (after.find_first_of(":\\", path) < end) Fail(name + ": a separator was not normalised");
    // Every path written (a list may name a file more than once) ends in its terminator, and
    // nothing after the last byte any of them covered changes.
    std::size_t changed = kHeaderSize;
    while (changed > path && after[changed - 1] == before[changed - 1]) --changed;
    if (changed > path && after.find('\0', changed - 1) >= static_cast<std::size_t>(kHeaderSize))
        Fail(name + ": bytes after the last path's terminator changed");
    if (after.compare(kHeaderSize, std::string::npos, before, kHeaderSize, after.size() - kHeaderSize) != 0)
        Fail(name + ": a record changed");
}

void CheckCount(const std::string &bytes) {
    std::FILE *file = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "rb");
    if (!file) Fail("no stream for the count");
    const int32_t counted = CountRecords(file);
    std::fclose(file);
    const std::size_t header = kHeaderSize, record = kRecordSize;
    const std::size_t whole = bytes.size() < header ? 0 : (bytes.size() - header) / record;
    if (counted != static_cast<int32_t>(whole)) Fail("the count is not the whole records after the header");
    if (CountRecords(nullptr) != 0) Fail("a null file counts records");
}

std::set<std::string> FilesUnder(const fs::path &folder) {
    std::set<std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        files.insert(fs::relative(entry.path(), folder).generic_string() + (entry.is_directory() ? "/" : ""));
    return files;
}

void RemoveTemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
}

}  // namespace

// What the batch takes from X-Plane.
extern "C" const char *XPLMGetDirectorySeparator(void) { return "/"; }

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    char pattern[] = "/tmp/zr_batch_fuzz_XXXXXX";
    if (!mkdtemp(pattern)) Fail("no temporary folder");
    Root = pattern;
    Data = Root / "Resources" / "plugins" / "Zephrane";
    fs::create_directories(Data / "s");
    for (const char *name : kOutsideNames) Write(Root / name, std::string(kHeaderSize + kRecordSize, 'O'));
    SetDataDirectory((Root.string() + "/").c_str(), "/");
    std::atexit(RemoveTemporaryFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::map<std::string, std::string> laid;
    std::string list = input.ConsumeRandomLengthString(4096);
    for (const char *name : kRecordingNames) {
        if (name == std::string(kBatchListFileName)) {
            laid[name] = list;
            continue;
        }
        if (!input.ConsumeBool()) continue;
        std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, kLongestRecording);
        std::string bytes = input.ConsumeBytesAsString(length);
        bytes.resize(length, '\x5A');
        // Often a recording's version and type, so the rewrite is reached; otherwise the bytes as drawn.
        if (bytes.size() >= 16 && input.ConsumeBool()) {
            std::memcpy(&bytes[8], &kFileVersion, sizeof kFileVersion);
            std::memcpy(&bytes[12], &kFileType, sizeof kFileType);
        }
        laid[name] = bytes;
    }
    for (const auto &[name, bytes] : laid) Write(Data / name, bytes);
    std::set<std::string> expected = {"s/"};
    for (const auto &[name, bytes] : laid) expected.insert(name);

    if (BatchChangeAircraftNames() != 1) Fail("the list file was not read");

    for (const auto &[name, bytes] : laid) CheckRecording(name, bytes, Read(Data / name));
    if (FilesUnder(Data) != expected) Fail("the data folder holds other files than were laid");
    for (const char *name : kOutsideNames)
        if (Read(Root / name) != std::string(kHeaderSize + kRecordSize, 'O')) Fail(std::string(name) + " changed");
    for (const auto &[name, bytes] : laid) fs::remove(Data / name);
    CheckCount(laid.count("a") ? laid["a"] : list);
    return 0;
}
