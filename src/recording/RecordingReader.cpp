#include "recording/RecordingReader.h"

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

ReadResult ReadRecordingFile(const std::filesystem::path &file) {
    ReadResult result;
    auto fail = [&](ReadStatus status, const std::string &why) {
        result.status = status;
        result.message = file.string() + ": " + why;
        return result;
    };
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return fail(ReadStatus::CannotOpen, "no such file");
    if (!std::filesystem::is_regular_file(status)) return fail(ReadStatus::NotARegularFile, "not a regular file");

    std::FILE *in = std::fopen(file.string().c_str(), "rb");
    if (!in) return fail(ReadStatus::CannotOpen, std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    bool readError = std::ferror(in) != 0;
    std::fclose(in);

    result.recording = DecodeRecording(bytes.data(), bytes.size());
    if (readError) return fail(ReadStatus::ReadError, "read error");
    if (!result.recording.hasHeader)
        return fail(ReadStatus::ShorterThanHeader, std::to_string(bytes.size()) + " bytes, shorter than the 280-byte header");
    return result;
}

}  // namespace zrf
