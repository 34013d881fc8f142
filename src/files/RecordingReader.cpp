#include "files/RecordingReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace zrf {

std::string Recording::aircraftPath() const {
    const char *path = header.UserAircraftPath;
    return std::string(path, strnlen(path, sizeof header.UserAircraftPath));
}

bool Recording::aircraftPathTerminated() const {
    return strnlen(header.UserAircraftPath, sizeof header.UserAircraftPath) < sizeof header.UserAircraftPath;
}

Recording DecodeRecording(const std::uint8_t *data, std::size_t size) {
    Recording r;
    r.fileSize = size;
    if (size < sizeof(ZPR_ZephraneConfig)) {
        r.trailingBytes = size;
        return r;
    }
    r.hasHeader = true;
    std::memcpy(&r.header, data, sizeof r.header);
    std::size_t body = size - sizeof r.header;
    std::size_t count = body / sizeof(ZPR_DataPoint);
    r.records.resize(count);
    if (count > 0) std::memcpy(r.records.data(), data + sizeof r.header, count * sizeof(ZPR_DataPoint));
    r.trailingBytes = body % sizeof(ZPR_DataPoint);
    return r;
}

namespace {

// Reads until size bytes came or the file ended; the count read.
std::size_t ReadFully(std::FILE *in, void *to, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        std::size_t n = std::fread(static_cast<std::uint8_t *>(to) + got, 1, size - got, in);
        if (n == 0) break;
        got += n;
    }
    return got;
}

// The records go straight from the file into their vector: a 250,000-record file costs one
// pass over its bytes, not three. The size on disk is a hint only: what is read decides.
// False when the file holds more than the largest recording (it grew while read).
bool ReadInto(std::FILE *in, std::uint64_t sizeHint, Recording &r) {
    r.fileSize = ReadFully(in, &r.header, sizeof r.header);
    if (r.fileSize < sizeof r.header) {
        r.header = ZPR_ZephraneConfig{};
        r.trailingBytes = r.fileSize;
        return true;
    }
    r.hasHeader = true;
    std::size_t expected = sizeHint > sizeof r.header ? static_cast<std::size_t>((sizeHint - sizeof r.header) / sizeof(ZPR_DataPoint)) : 0;
    r.records.resize(expected);
    std::size_t got = ReadFully(in, r.records.data(), expected * sizeof(ZPR_DataPoint));
    r.fileSize += got;
    if (got < expected * sizeof(ZPR_DataPoint)) {   // the file shrank while we read
        r.records.resize(got / sizeof(ZPR_DataPoint));
        r.trailingBytes = got % sizeof(ZPR_DataPoint);
        return true;
    }
    // Whatever follows: the cut record's bytes, or everything when the size was not known.
    // Never past the largest recording: a file that grows while read is cut there.
    std::vector<std::uint8_t> rest;
    std::uint8_t chunk[1 << 16];
    std::size_t n;
    while (r.fileSize + rest.size() < kLargestRecordingBytes &&
           (n = ReadFully(in, chunk, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, kLargestRecordingBytes - r.fileSize - rest.size())))) > 0)
        rest.insert(rest.end(), chunk, chunk + n);
    r.fileSize += rest.size();
    std::size_t more = rest.size() / sizeof(ZPR_DataPoint);
    r.records.resize(expected + more);
    if (more) std::memcpy(r.records.data() + expected, rest.data(), more * sizeof(ZPR_DataPoint));
    r.trailingBytes = rest.size() % sizeof(ZPR_DataPoint);
    std::uint8_t beyond;
    return ReadFully(in, &beyond, 1) == 0;
}

}  // namespace

ReadResult ReadRecordingFile(const std::filesystem::path &file) {
    ReadResult result;
    auto fail = [&](ReadStatus status, const std::string &why) {
        result.status = status;
        result.message = file.u8string() + ": " + why;
        return result;
    };
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return fail(ReadStatus::CannotOpen, "no such file");
    if (!std::filesystem::is_regular_file(status)) return fail(ReadStatus::NotARegularFile, "not a regular file");
    std::uint64_t sizeHint = std::filesystem::file_size(file, ec);
    if (ec) sizeHint = 0;
    if (sizeHint > kLargestRecordingBytes)
        return fail(ReadStatus::TooLarge, std::to_string(sizeHint) + " bytes, more than the " +
                                              std::to_string(kLargestRecordingBytes) + " of the largest recording");

#ifdef _WIN32
    std::FILE *in = _wfopen(file.c_str(), L"rb");   // UTF-16: any name, not just the code page's
#else
    std::FILE *in = std::fopen(file.c_str(), "rb");
#endif
    if (!in) return fail(ReadStatus::CannotOpen, std::string("cannot open: ") + std::strerror(errno));
    errno = 0;
    bool whole = ReadInto(in, sizeHint, result.recording);
    int readErrno = errno;
    bool readError = std::ferror(in) != 0;
    std::fclose(in);

    if (readError) return fail(ReadStatus::ReadError, std::string("cannot read: ") + std::strerror(readErrno ? readErrno : EIO));
    if (!whole)
        return fail(ReadStatus::TooLarge, "more than the " + std::to_string(kLargestRecordingBytes) +
                                              " bytes of the largest recording");
    if (!result.recording.hasHeader)
        return fail(ReadStatus::ShorterThanHeader,
                    std::to_string(result.recording.fileSize) + " bytes, shorter than the 280-byte header");
    return result;
}

}  // namespace zrf
