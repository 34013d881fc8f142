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
#include <memory>
#include <string>
#include <vector>

#include "files/RecordingFormat.h"

namespace zrf {

// A recording's records as they lie in the file's bytes, read-only. The bytes are held by
// whatever read them (a mapping of the file, or a buffer the file was read into), shared by
// every copy, so a pointer to a record stays good while any copy lives.
class Records {
public:
    Records() = default;
    Records(std::shared_ptr<const void> owner, const ZPR_DataPoint *first, std::size_t count)
        : owner_(std::move(owner)), first_(first), count_(count) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ZPR_DataPoint *data() const { return first_; }
    const ZPR_DataPoint *begin() const { return first_; }
    const ZPR_DataPoint *end() const { return first_ + count_; }
    const ZPR_DataPoint &operator[](std::size_t i) const { return first_[i]; }
    const ZPR_DataPoint &front() const { return first_[0]; }
    const ZPR_DataPoint &back() const { return first_[count_ - 1]; }
    std::vector<ZPR_DataPoint> copy() const { return {begin(), end()}; }

private:
    std::shared_ptr<const void> owner_;
    const ZPR_DataPoint *first_ = nullptr;
    std::size_t count_ = 0;
};

struct Recording {
    std::uint64_t fileSize = 0;
    bool hasHeader = false;              // at least 280 bytes were there
    ZPR_ZephraneConfig header{};         // zero when there is no header
    Records records;                     // whole records only, in file order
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
