// Reads a ".zrf" recording back the way a replaying program does: the 280-byte header, then as
// many whole 144-byte records as the file holds. The one reader of the format, for the tests,
// the demo and the zrf tool; the plug-in only writes, so it never links this.
//
//   zrf::ReadResult r = zrf::ReadRecordingFile("circuit.zrf");
//   if (r.status != zrf::ReadStatus::Ok) std::cerr << r.message;
//   for (const ZPR_DataPoint &p : r.recording.records) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/RecordingFormat.h"

namespace zrf {

struct Recording {
    std::uint64_t fileSize = 0;
    bool hasHeader = false;              // at least 280 bytes were there
    ZPR_ZephraneConfig header{};         // zero when there is no header
    std::vector<ZPR_DataPoint> records;  // whole records only, in file order
    std::uint64_t trailingBytes = 0;     // bytes after the last whole record (a cut record)

    // The header's aircraft path up to its terminator, never past the field's 256 bytes.
    std::string aircraftPath() const;
    bool aircraftPathTerminated() const;
};

enum class ReadStatus { Ok, CannotOpen, NotARegularFile, ShorterThanHeader, TooLarge, ReadError };

// The largest file a recorder writes, a cut record's bytes included: a larger file is no
// recording, and is refused before anything of it is held in memory.
constexpr std::uint64_t kLargestRecordingBytes =
    static_cast<std::uint64_t>(kHeaderSize) + static_cast<std::uint64_t>(kRecordSize) * (kRecordCapacity + 1) - 1;

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string message;                 // "<file>: <why>" when status is not Ok
    Recording recording;                 // what could be read, even when status is not Ok
};

// Decodes bytes already in memory (a file's whole content).
Recording DecodeRecording(const std::uint8_t *data, std::size_t size);

// Reads a file whole. A directory, an unreadable, a short or a too large file gives a status
// and a message.
ReadResult ReadRecordingFile(const std::filesystem::path &file);

}  // namespace zrf
