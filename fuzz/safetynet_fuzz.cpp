// Whatever a crash (or anyone) leaves in a safety-net slot, through the next start's recovery:
// it never crashes, never writes outside the data folder, and every recording it writes is a
// valid one (280-byte header, whole 144-byte records). The first byte chooses the leftovers
// around the journal: its slot, a file of the recording's name holding the journal's own
// header and records (cut by a few bytes), or, with the cut at its largest, another aircraft's
// header before them - a file recovery must then leave exactly as it was - and a stale
// recovery file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "files/DataDirectory.h"
#include "files/SafetyNetFormat.h"
#include "safetynet/SafetyNetRecovery.h"

namespace {

namespace fs = std::filesystem;

volatile std::size_t ReportedBytes;

// What recovery reports for the first Run: each name is measured, so an unterminated one trips
// AddressSanitizer, and the counts must fit the slots.
void MeasureOutcome(const RecoveryOutcome &outcome) {
    if (outcome.recoveredCount < 0 || outcome.recoveredCount > 8 || outcome.waitingCount < 0) std::abort();
    std::size_t n = std::strlen(outcome.firstWaiting);
    for (int i = 0; i < outcome.recoveredCount; ++i)
        n += std::strlen(outcome.recovered[i].file) + std::strlen(outcome.recovered[i].leftBeside);
    ReportedBytes = ReportedBytes + n;
}

const fs::path &Scratch() {
    static const fs::path scratch = [] {
        fs::path p = fs::temp_directory_path() / ("safetynet-fuzz-" + std::to_string(getpid()));
        fs::create_directories(p);
        return p;
    }();
    return scratch;
}

void Write(const fs::path &file, const std::uint8_t *data, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
}

std::string Read(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    const fs::path root = Scratch() / "X-Plane";
    const fs::path folder = root / "Resources" / "plugins" / "Zephrane";
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
    fs::create_directories(folder);

    std::uint8_t flags = data[0];
    const std::uint8_t *journal = data + 1;
    std::size_t journalSize = size - 1;
    int slot = 1 + (flags & 7);
    Write(folder / ("ZephraneRecorderSafetyNet" + std::to_string(slot) + ".bin"), journal, journalSize);
    std::string target;
    // Another aircraft's file only while the journal's header is trusted as written: a header
    // with one damaged byte is mended, and the byte the mend restores may be the very one that
    // made the file look like another aircraft's - then it is this run's file after all.
    ZPR_SafetyNetHeader asWritten{};
    const bool trustedAsWritten = journalSize >= sizeof asWritten &&
                                  (std::memcpy(&asWritten, journal, sizeof asWritten), IsTrustedSafetyNetHeader(asWritten));
    const bool anotherAircraft = (flags >> 5) == 7;
    const bool anotherRecording = anotherAircraft && trustedAsWritten;
    if ((flags & 8) && journalSize >= 556) {
        target.assign(reinterpret_cast<const char *>(journal) + 272, 280);   // the header Stop would write
        target.append(reinterpret_cast<const char *>(journal) + 556, journalSize - 556);
        target.resize(target.size() - std::min<std::size_t>(target.size(), flags >> 5));
        if (anotherAircraft) target[24] = static_cast<char>(target[24] ^ 0x55);   // in UserAircraftPath
        std::ofstream(folder / "circuit.zrf", std::ios::binary) << target;
    }
    if (flags & 16) std::ofstream(folder / ("ZephraneRecorderSafetyNet" + std::to_string(slot) + ".tmp")) << "stale";

    SetDataDirectory((root.string() + "/").c_str(), "/");
    MeasureOutcome(RecoverSafetyNets());

    for (const auto &entry : fs::recursive_directory_iterator(Scratch())) {
        const fs::path &p = entry.path();
        if (entry.is_directory()) continue;
        if (p.parent_path() != folder) std::abort();   // a file outside the data folder
        if (p.extension() != ".zrf") continue;
        if (p.filename() == "circuit.zrf" && !target.empty()) {
            if (Read(p) == target) continue;   // left as it was
            if (anotherRecording) std::abort();   // a recording this journal did not write was changed
        }
        std::uintmax_t n = fs::file_size(p);
        if (n < 280 || (n - 280) % 144 != 0) std::abort();   // recovery wrote an invalid recording
    }
    return 0;
}
