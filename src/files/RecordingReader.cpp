#include "files/RecordingReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#ifndef _WIN32
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zrf {

std::string Recording::aircraftPath() const {
    const char *path = header.UserAircraftPath;
    return std::string(path, strnlen(path, sizeof header.UserAircraftPath));
}

bool Recording::aircraftPathTerminated() const {
    return strnlen(header.UserAircraftPath, sizeof header.UserAircraftPath) < sizeof header.UserAircraftPath;
}

namespace {

// A file's bytes and what holds them: a mapping of the file, or a buffer it was read into.
struct Bytes {
    std::shared_ptr<const void> owner;
    const std::uint8_t *data = nullptr;
    std::size_t size = 0;
};

// The records are read where they lie, after the header: they are as aligned as the bytes.
static_assert(kHeaderSize % alignof(ZPR_DataPoint) == 0, "records follow the header aligned");

Recording FromBytes(Bytes bytes) {
    Recording r;
    r.fileSize = bytes.size;
    if (bytes.size < sizeof r.header) {
        r.trailingBytes = bytes.size;
        return r;
    }
    r.hasHeader = true;
    std::memcpy(&r.header, bytes.data, sizeof r.header);
    std::size_t body = bytes.size - sizeof r.header;
    r.records = Records(std::move(bytes.owner), reinterpret_cast<const ZPR_DataPoint *>(bytes.data + sizeof r.header),
                        body / sizeof(ZPR_DataPoint));
    r.trailingBytes = body % sizeof(ZPR_DataPoint);
    return r;
}

}  // namespace

Recording DecodeRecording(const std::uint8_t *data, std::size_t size) {
    Bytes bytes;
    if (size > 0) {
        std::shared_ptr<std::uint8_t> copy(static_cast<std::uint8_t *>(std::malloc(size)), std::free);
        if (!copy) throw std::bad_alloc();
        std::memcpy(copy.get(), data, size);
        bytes = {copy, copy.get(), size};
    }
    return FromBytes(std::move(bytes));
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

// Reads to the end of the file, or to one byte past the largest recording (which says it is
// none). The size on disk is a hint only: what is read decides. The buffer is malloc's fresh
// memory left as it comes, so the bytes read into it are its first writes (a buffer zeroed
// first is touched twice).
Bytes ReadAll(std::FILE *in, std::uint64_t sizeHint) {
    constexpr std::size_t kLimit = static_cast<std::size_t>(kLargestRecordingBytes) + 1;
    constexpr std::size_t kSmallest = std::size_t{1} << 16;
    // A byte more than the hint, so a file of that size ends the first read.
    std::size_t capacity = static_cast<std::size_t>(std::clamp<std::uint64_t>(sizeHint + 1, kSmallest, kLimit));
    std::uint8_t *buffer = nullptr;
    std::size_t got = 0;
    for (;;) {
        void *grown = std::realloc(buffer, capacity);
        if (!grown) {
            std::free(buffer);
            throw std::bad_alloc();
        }
        buffer = static_cast<std::uint8_t *>(grown);
        got += ReadFully(in, buffer + got, capacity - got);
        if (got < capacity || capacity == kLimit) break;
        capacity = std::min(capacity * 2, kLimit);
    }
    std::shared_ptr<const void> owner(buffer, std::free);
    return {owner, buffer, got};
}

#ifndef _WIN32
// The file's pages themselves, mapped: nothing is copied, and no page is filled twice. Empty
// when the system will not map the file (a /proc file, say) or when more follows its size (it
// grows while read): those are read instead. A file another program cuts shorter while zrf
// holds it would fault past its new end; the recorder never cuts a recording in place (it
// replaces one by renaming a whole new file over it), so the pages mapped stay the file's.
Bytes MapAll(std::FILE *in) {
    int fd = fileno(in);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < kHeaderSize ||
        static_cast<std::uint64_t>(info.st_size) > kLargestRecordingBytes)
        return {};
    auto size = static_cast<std::size_t>(info.st_size);
    void *at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) return {};
    std::shared_ptr<const void> owner(at, [size](const void *p) { munmap(const_cast<void *>(p), size); });
    std::uint8_t beyond;
    if (pread(fd, &beyond, 1, info.st_size) != 0) return {};
    return {owner, static_cast<const std::uint8_t *>(at), size};
}
#endif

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
    Bytes bytes;
#ifndef _WIN32
    bytes = MapAll(in);
#endif
    if (!bytes.data) bytes = ReadAll(in, sizeHint);
    int readErrno = errno;
    bool readError = std::ferror(in) != 0;
    std::fclose(in);
    bool whole = bytes.size <= kLargestRecordingBytes;
    if (!whole) bytes.size = static_cast<std::size_t>(kLargestRecordingBytes);   // a file that grew while read is cut there
    result.recording = FromBytes(std::move(bytes));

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
