#include "Repair.h"

#include <filesystem>

#include "Check.h"
#include "CommandFiles.h"
#include "Escape.h"
#include "Output.h"
#include "SystemText.h"
#include "files/RecordingEncoder.h"

namespace zrf {

namespace fs = std::filesystem;

Repaired Repair(const Recording &recording) {
    Repaired result;
    ZPR_ZephraneConfig header = recording.header;
    auto said = [&](const std::string &what) { result.changes.push_back(what); };
    if (header.HeaderSize != kHeaderSize) {
        said("header size " + std::to_string(header.HeaderSize) + " set to 280");
        header.HeaderSize = kHeaderSize;
    }
    if (header.RecordSize != kRecordSize) {
        said("record size " + std::to_string(header.RecordSize) + " set to 144");
        header.RecordSize = kRecordSize;
    }
    if (!recording.aircraftPathTerminated()) {
        said("the aircraft path ended at its 255th character, as the recorder's paths do");
        header.UserAircraftPath[sizeof header.UserAircraftPath - 1] = '\0';
    }
    if (recording.trailingBytes)
        said("cut the " + std::to_string(recording.trailingBytes) + "-byte partial record at offset " +
             std::to_string(kHeaderSize + kRecordSize * recording.records.size()));
    result.bytes = EncodeRecording(header, recording.records.data(), recording.records.size());
    return result;
}

int RunRepair(const RepairOptions &options, Console &console) {
    const std::string &file = options.file;
    ReadResult read = ReadRecordingFile(PathOf(file));
    if (read.status != ReadStatus::Ok) {
        console.error(file, ReadFailure(read, file) + "; nothing to repair from");
        return kExitBadInput;
    }
    const ZPR_ZephraneConfig &h = read.recording.header;
    if (h.FileVersion != kFileVersion || h.FileType != kFileType) {
        console.error(file, "file version " + std::to_string(h.FileVersion) + ", type " + std::to_string(h.FileType) +
                                ": not this recorder's recording; repair leaves it alone");
        return kExitBadInput;
    }
    fs::path target = options.inPlace             ? PathOf(file)
                      : !options.output.empty() ? PathOf(options.output)
                                                : BesideAs(file, "-repaired.zrf");
    if (!options.inPlace && SameFile(target, PathOf(file))) {
        console.error(file, "-o names the recording itself; say --in-place to repair it there");
        return kExitUsage;
    }
    std::string misnamed = options.inPlace ? "" : ExtensionRefusal(target, ".zrf", "repair");
    if (!misnamed.empty()) {
        console.error(file, misnamed);
        return kExitUsage;
    }

    Repaired repaired = Repair(read.recording);
    if (repaired.changes.empty() && options.inPlace) {
        console.out << ForTerminal(file) << ": nothing to repair, left as it was\n";
        console.flush();
        return kExitOk;
    }
    std::string why = WriteOutput(target, repaired.bytes, KeepsOf(file));
    if (!why.empty()) {
        console.error(file, why);
        return kExitCannotWrite;
    }
    const std::string shown = ForTerminal(file);
    for (const std::string &change : repaired.changes) console.out << shown << ": " << change << '\n';
    if (repaired.changes.empty()) console.out << shown << ": nothing to repair\n";
    console.out << shown << ": wrote " << ForTerminal(TextOf(target)) << ", " << static_cast<std::uint64_t>(read.recording.records.size())
                << " records\n";
    console.flush();

    if (CheckRecording(read.recording).recordProblems())
        console.note(file, "some records still hold problems; repair never changes a whole record (zrf check names them)");
    return kExitOk;
}

}  // namespace zrf
