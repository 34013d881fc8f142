#include "Output.h"

#include "SystemText.h"
#include "platform/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zrf {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
int OpenExisting(const fs::path &file) { return _wopen(file.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY); }
int WriteSome(int fd, const char *data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
int Close(int fd) { return _close(fd); }
#else
// No O_CREAT: a device or a FIFO that has gone is an error, never a new file in its place.
int OpenExisting(const fs::path &file) { return open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC); }
ssize_t WriteSome(int fd, const char *data, std::size_t size) { return write(fd, data, size); }
int Close(int fd) { return close(fd); }
#endif

std::string Why(const std::string &what, const fs::path &file, int error) {
    return what + " " + TextOf(file) + ": " + std::strerror(error);
}

// Every byte, or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        auto n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool IsStreamFolder(const fs::path &path) {
    std::string s = path.lexically_normal().generic_string();
    return s.rfind("/dev/", 0) == 0 || s.rfind("/proc/", 0) == 0;
}

// Where the bytes go: the file a chain of symbolic links ends at (a dangling link's target is
// created); `through` when any step is a stream's name rather than a file's.
struct Destination {
    fs::path file;
    bool through = false;
    std::string why;
};

Destination Resolve(const fs::path &file) {
    Destination d{file, IsStreamFolder(file), ""};
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(d.file, ec)) || ec) return d;
        fs::path to = fs::read_symlink(d.file, ec);
        if (ec) return {file, false, "cannot follow the link " + TextOf(d.file) + ": " + ec.message()};
        d.file = to.is_absolute() ? to : d.file.parent_path() / to;
        d.through = d.through || IsStreamFolder(d.file);
    }
    return {file, false, "cannot follow " + TextOf(file) + ": too many symbolic links"};
}

std::string WriteThrough(const fs::path &file, std::string_view bytes) {
    int fd = OpenExisting(file);
    if (fd < 0) return Why("cannot open", file, errno);
    int error = WriteAll(fd, bytes);
    if (Close(fd) != 0 && error == 0) error = errno;
    return error ? Why("cannot write", file, error) : "";
}

// The plug-in's own replace (platform/ReplaceFile): a copy created new and exclusive beside the
// file, flushed to the disk, renamed over it. zrf adds what a user's file must keep.
std::string ReplaceAtomically(const fs::path &file, std::string_view bytes, const OutputKeeps &keeps) {
    std::error_code ec;
    bool replacing = fs::is_regular_file(file, ec);
    FileReplacement copy;
    errno = 0;
    if (!BeginReplacement(copy, file.c_str()))
        return Why("cannot create a temporary file beside", file, errno ? errno : ENAMETOOLONG);
    int error = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), copy.file) == bytes.size() ? 0 : errno;
    if (error == 0 && replacing) {
        // The owner where allowed and the mode, or on Windows the hidden, system and archive attributes.
        errno = 0;
        if (!KeepPermissions(copy)) error = errno ? errno : EACCES;
    }
    if (error != 0) {
        AbandonReplacement(copy);
        return Why("cannot write", file, error);
    }
    errno = 0;
    if (!CommitReplacement(copy)) return Why("cannot replace", file, errno ? errno : EIO);
    // The content is whole and in place; the date follows it.
    if (keeps.modified) {
        fs::last_write_time(file, *keeps.modified, ec);
        if (ec) return "cannot set the date of " + TextOf(file) + ": " + ec.message();
    }
    return "";
}

}  // namespace

std::string WriteOutput(const fs::path &file, std::string_view bytes, const OutputKeeps &keeps) {
    Destination d = Resolve(file);
    if (!d.why.empty()) return d.why;
    std::error_code ec;
    fs::file_status status = fs::status(d.file, ec);
    if (fs::is_directory(status)) return TextOf(file) + " is a folder";
    if (d.through || (fs::exists(status) && !fs::is_regular_file(status))) return WriteThrough(d.file, bytes);
    return ReplaceAtomically(d.file, bytes, keeps);
}

bool SameFile(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace zrf
