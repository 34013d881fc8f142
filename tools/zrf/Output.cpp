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
#include <windows.h>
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

// The open descriptor a name stands for (/dev/stdout, /dev/fd/3, /proc/self/fd/3), -1 for any
// other name. Followed as a link it would lead to the file behind the descriptor, opened anew at
// its start and truncated, or to no file at all for a pipe.
int DescriptorNamed(const fs::path &path) {
#ifdef _WIN32
    (void)path;
    return -1;
#else
    std::string s = path.lexically_normal().generic_string();
    if (s == "/dev/stdout") return 1;
    if (s == "/dev/stderr") return 2;
    for (const std::string &folder : {std::string("/dev/fd/"), std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"),
                                      "/proc/" + std::to_string(getpid()) + "/fd/"}) {
        if (s.compare(0, folder.size(), folder) != 0) continue;
        std::string number = s.substr(folder.size());
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(number);
    }
    return -1;
#endif
}

// Where the bytes go: the file a chain of symbolic links ends at (a dangling link's target is
// created); `through` when any step is a stream's name rather than a file's; `descriptor` when
// a step names an open descriptor.
struct Destination {
    fs::path file;
    bool through = false;
    std::string why;
    int descriptor = -1;
};

Destination Resolve(const fs::path &file) {
    Destination d{file, IsStreamFolder(file), "", DescriptorNamed(file)};
    for (int hops = 0; hops < 40 && d.descriptor < 0; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(d.file, ec)) || ec) return d;
        fs::path to = fs::read_symlink(d.file, ec);
        if (ec) return {file, false, "cannot follow the link " + TextOf(d.file) + ": " + ec.message()};
        d.file = to.is_absolute() ? to : d.file.parent_path() / to;
        d.through = d.through || IsStreamFolder(d.file);
        d.descriptor = DescriptorNamed(d.file);
    }
    if (d.descriptor >= 0) return d;
    return {file, false, "cannot follow " + TextOf(file) + ": too many symbolic links"};
}

// The system's reason for the last failed file call: errno's, or on Windows the Win32 error
// (which the C runtime's errno never sees) as the errno that says the same.
int LastError(int otherwise) {
#ifdef _WIN32
    switch (GetLastError()) {
    case ERROR_SUCCESS: break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    default: return EIO;
    }
#endif
    return errno ? errno : otherwise;
}

void ClearLastError() {
    errno = 0;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
#endif
}

// Whether a shell's `>` could write the file: its own protection (mode bits, ACLs, a read-only
// attribute) decides, although a rename in a writable folder would bypass it. 0, or the errno.
int WriteRefusal(const fs::path &file) {
#ifdef _WIN32
    DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return EACCES;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError(EACCES);
    CloseHandle(handle);
    return 0;
#else
    // Opened for writing, never truncated: the content stays until the new one is whole.
    int fd = open(file.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    close(fd);
    return 0;
#endif
}

// Where a new file's mode comes from: the source's, less the umask, as a copy gets it.
bool GiveMode(FileReplacement &copy, const std::optional<fs::perms> &permissions) {
#ifdef _WIN32
    (void)copy;
    (void)permissions;
    return true;
#else
    if (!permissions) return true;
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fileno(copy.file), static_cast<mode_t>(*permissions) & 0777 & ~mask) == 0;
#endif
}

// `-o -`'s way with any descriptor: every byte at its current position, in its own mode, and
// the descriptor left open.
std::string WriteToDescriptor(int fd, const fs::path &name, std::string_view bytes) {
    int error = WriteAll(fd, bytes);
    return error ? Why("cannot write", name, error) : "";
}

std::string WriteThrough(const fs::path &file, std::string_view bytes) {
    int fd = OpenExisting(file);
    if (fd < 0) return Why("cannot open", file, errno);
    int error = WriteAll(fd, bytes);
    if (Close(fd) != 0 && error == 0) error = errno;
    return error ? Why("cannot write", file, error) : "";
}

// The plug-in's own replace (platform/ReplaceFile): a copy created new and exclusive beside the
// file, flushed to the disk, renamed over it; a new file's copy is renamed to a name still free,
// unflushed. zrf adds what a user's file must keep.
std::string ReplaceAtomically(const fs::path &file, std::string_view bytes, const OutputKeeps &keeps) {
    std::error_code ec;
    bool replacing = fs::is_regular_file(file, ec);
    if (replacing) {
        int refusal = WriteRefusal(file);
        if (refusal != 0) return Why("cannot write", file, refusal);
    }
    FileReplacement copy;
    ClearLastError();
    // Nothing is called when the name is too long for the copy's: no system error then.
    if (!BeginReplacement(copy, file.c_str())) return Why("cannot create a temporary file beside", file, LastError(ENAMETOOLONG));
    int error = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), copy.file) == bytes.size() ? 0 : errno;
    if (error == 0 && !replacing && !GiveMode(copy, keeps.permissions)) error = errno;
    if (error == 0 && replacing) {
        // The owner where allowed and the mode, or on Windows the hidden, system and archive attributes.
        ClearLastError();
        if (!KeepPermissions(copy)) error = LastError(EACCES);
    }
    if (error != 0) {
        AbandonReplacement(copy);
        return Why("cannot write", file, error);
    }
    ClearLastError();
    // A file replaced waits for the disk before the rename: a power cut then leaves the old file or
    // the new one. A new file does not wait: a cut can take it alone, and nothing stood there to lose.
    if (replacing && !CommitReplacement(copy)) return Why("cannot replace", file, LastError(EIO));
    if (!replacing && !CommitNewFile(copy)) return Why("cannot create", file, LastError(EIO));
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
    if (d.descriptor >= 0) return WriteToDescriptor(d.descriptor, file, bytes);
    std::error_code ec;
    fs::file_status status = fs::status(d.file, ec);
    if (fs::is_directory(status)) return TextOf(file) + " is a folder";
    if (d.through || (fs::exists(status) && !fs::is_regular_file(status))) return WriteThrough(d.file, bytes);
    return ReplaceAtomically(d.file, bytes, keeps);
}

std::string ExtensionRefusal(const fs::path &file, std::string_view wanted, const std::string &writer) {
    // zrf's own formats, and the pictures, documents and tracks a plot or an export might be
    // taken for.
    static const char *const kTelling[] = {".zrf", ".csv", ".gpx", ".kml", ".kmz", ".geojson", ".igc", ".acmi", ".fdr", ".svg", ".svgz",
                                           ".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".tif", ".tiff", ".pdf", ".tcx", ".fit"};
    std::string extension = TextOf(file.extension());
    for (char &c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension.empty() || extension == wanted) return "";
    for (const char *telling : kTelling)
        if (extension == telling)
            return TextOf(file) + " ends in " + extension + ", which is not what " + writer + " writes; name it " + std::string(wanted);
    return "";
}

bool SameFile(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

std::string RefusedTarget(const std::filesystem::path &target, const std::string &file, std::string_view extension,
                          const std::string &writer, const char *noun, std::set<std::filesystem::path> &written) {
    if (SameFile(target, PathOf(file))) return std::string("the ") + noun + " would overwrite the recording itself; choose another -o";
    std::string misnamed = ExtensionRefusal(target, extension, writer);
    if (!misnamed.empty()) return misnamed;
    if (!written.insert(std::filesystem::absolute(target).lexically_normal()).second)
        return TextOf(target) + " was already written from another recording of that name";
    return "";
}

}  // namespace zrf
