#include "batch/BatchRename.h"

#include <climits>
#include <cstdarg>
#include <cstring>
#include <new>

#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "files/RecordingFormat.h"
#include "platform/FileChecks.h"
#include "platform/FileNames.h"
#include "platform/ReplaceFile.h"
#include "platform/XPlaneSdk.h"
#include "settings/Log.h"
#include "text/BoundedText.h"
#include "text/ReadLine.h"

namespace {

constexpr int kLineSize = 512;                 // lines of up to 511 characters
constexpr std::size_t kRecordingPathSize = 256;  // the data directory and the file name
constexpr std::size_t kAircraftPathSize = sizeof(ZPR_ZephraneConfig::UserAircraftPath);

void Report(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Entries longer than the log holds are cut by the log itself; this buffer only has to hold
// the longest name and path a list line can carry.
void Report(const char *format, ...) {
    char text[3 * kLineSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    LogToFile(text, kLogEvent);
}

// A list names files inside the data folder only: nothing from the root, no drive or stream
// (":"), no ".." step up, whichever separator the list uses.
bool StaysInDataFolder(const char *name) {
    if (name[0] == '/' || name[0] == '\\' || std::strchr(name, ':')) return false;
    for (const char *part = name;; ++part) {
        std::size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.') return false;
        part += length;
        if (*part == '\0') return true;
    }
}

// One of the recorder's own files, however the list spells the folder before it: a journal's
// header is no recording's, and rewriting the settings, the log or the list would spoil them.
bool NamesOwnFile(const char *name) {
    const char *last = name;
    for (const char *c = name; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\') last = c + 1;
    return IsOwnFileName(last);
}

// One recording at a time is held whole, header and records in one block, so each is read and
// written in one call. Within a batch the block is kept from one recording to the next (they
// are mostly of a size, and a fresh block would be paged in anew each time); the batch's end
// releases it.
unsigned char *Block = nullptr;
std::size_t BlockSize = 0;

void ReleaseBlock() {
    delete[] Block;
    Block = nullptr;
    BlockSize = 0;
}

unsigned char *BlockOfAtLeast(std::size_t size) {
    if (size > BlockSize) {
        ReleaseBlock();
        Block = new (std::nothrow) unsigned char[size];
        BlockSize = Block ? size : 0;
    }
    return Block;
}

enum class Load { Ok, ShorterThanHeader, NotARecording, Failed };

// The header and every whole record, into Block; `bytes` is how many that is. The header is
// read first, so a file that is no recording is never read whole.
Load LoadRecording(std::FILE *file, std::size_t &bytes) {
    ZPR_ZephraneConfig header;
    if (std::fread(&header, 1, sizeof header, file) < sizeof header)
        return std::ferror(file) ? Load::Failed : Load::ShorterThanHeader;
    // The sizes are forced anyway (older writers got them wrong); version and type say what it is.
    if (header.FileVersion != kFileVersion || header.FileType != kFileType) return Load::NotARecording;
    bytes = kHeaderSize + static_cast<std::size_t>(CountRecords(file)) * kRecordSize;
    if (std::fseek(file, 0, SEEK_SET) != 0) return Load::Failed;
    unsigned char *block = BlockOfAtLeast(bytes);
    if (!block) return Load::Failed;
    return std::fread(block, 1, bytes, file) == bytes ? Load::Ok : Load::Failed;
}

// The new path and its terminator over the old one (the field's later bytes stay), and the
// sizes the format fixes whatever the file said.
void RewriteHeader(unsigned char *block, const char *newPath) {
    ZPR_ZephraneConfig header;
    std::memcpy(&header, block, sizeof header);
    std::memcpy(header.UserAircraftPath, newPath, std::strlen(newPath) + 1);
    header.HeaderSize = kHeaderSize;
    header.RecordSize = kRecordSize;
    std::memcpy(block, &header, sizeof header);
}

// Writes the whole new content into a fresh copy and moves it over the original only when
// every byte reached the disk; otherwise the copy goes and the original stays as it was.
int ReplaceRecording(const char *path, const unsigned char *bytes, std::size_t size) {
    FileReplacement copy;
    if (!BeginReplacement(copy, path)) return 0;
    if (!KeepPermissions(copy) || std::fwrite(bytes, 1, size, copy.file) != size) {
        AbandonReplacement(copy);
        return 0;
    }
    return CommitReplacement(copy) ? 1 : 0;
}

// Rewrites an opened recording; its outcome is logged here.
int RenameOpened(std::FILE *in, const char *fileName, const char *path, char *newPath) {
    std::size_t bytes = 0;
    Load load = LoadRecording(in, bytes);
    std::fclose(in);
    if (load == Load::ShorterThanHeader) {
        Report("Left '%s' unchanged: it is shorter than a recording's %d-byte header.", fileName, kHeaderSize);
        return 0;
    }
    if (load == Load::NotARecording) {
        Report("Left '%s' unchanged: its header is not a recording's (file version %d, type %d).", fileName,
               kFileVersion, kFileType);
        return 0;
    }
    if (load == Load::Failed) {
        Report("Left '%s' unchanged: it could not be read whole.", fileName);
        return 0;
    }
    NormaliseSeparators(newPath);
    RewriteHeader(Block, newPath);
    if (!ReplaceRecording(path, Block, bytes)) {
        Report("Unable to write '%s'; the file is unchanged.", fileName);
        return 0;
    }
    Report("Aircraft name in file '%s' successfully changed to '%s'", fileName, newPath);
    return 1;
}

}  // namespace

int32_t CountRecords(std::FILE *file) {
    // Only regular files reach the batch, and each can tell its size: the count is the one
    // reading record by record would give, without reading every record twice.
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return 0;
    long size = std::ftell(file);
    if (size < kHeaderSize) return 0;
    long records = (size - kHeaderSize) / kRecordSize;
    return records <= INT32_MAX ? static_cast<int32_t>(records) : 0;
}

void NormaliseSeparators(char *path) {
    const char *separator = XPLMGetDirectorySeparator();
    if (!separator || separator[0] == '\0') return;
    for (char *c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == ':' || *c == '\\') *c = separator[0];
}

namespace {

// One recording of a batch: the block stays for the next.
int RenameKeepingBlock(const char *fileName, char *newPath) {
    if (!StaysInDataFolder(fileName)) {
        Report("Refused '%s': a batch list names files inside the Zephrane folder only.", fileName);
        return 0;
    }
    if (NamesOwnFile(fileName)) {
        Report("Refused '%s': it is one of the recorder's own files, not a recording.", fileName);
        return 0;
    }
    char path[kRecordingPathSize];
    if (!ComposeDataPath(path, sizeof path, fileName)) {
        Report("Skipped '%s': its full path is longer than %d characters.", fileName,
               static_cast<int>(kRecordingPathSize - 1));
        return 0;
    }
    std::size_t pathLength = std::strlen(newPath);
    if (pathLength == 0) {
        Report("Skipped '%s': the list gives no new aircraft path for it.", fileName);
        return 0;
    }
    if (pathLength >= kAircraftPathSize) {
        Report("Skipped '%s': its new aircraft path is longer than %d characters.", fileName,
               static_cast<int>(kAircraftPathSize - 1));
        return 0;
    }

    // The copy replaces the name, so a link would silently become a copy of its target, and a
    // linked folder would lead the rewrite elsewhere: neither is followed.
    if (IsLinkOrThroughLink(DataDirectory, fileName)) {
        Report("Refused '%s': it is a symbolic link or lies in a linked folder; the recorder never writes through a "
               "link.",
               fileName);
        return 0;
    }
    // A name the platform would read as another file's names no file of its own. A folder
    // would read as nothing, a device or a pipe might never end.
    FileKind kind = NameKeptAsWritten(fileName) ? KindOfFile(path) : kNoSuchFile;
    if (kind == kOtherFile) {
        Report("Left '%s' unchanged: it is not a plain file.", fileName);
        return 0;
    }
    FileAccess access;
    if (kind == kRegularFile && ReadFileAccess(path, access)) {
        if (access.readOnly) {
            Report("Left '%s' unchanged: it is read-only.", fileName);
            return 0;
        }
        if (access.names > 1) {
            Report("Left '%s' unchanged: it has %lu names (hard links), and a rewrite would change only this one.",
                   fileName, access.names);
            return 0;
        }
    }
    std::FILE *in = kind == kRegularFile ? std::fopen(path, "rb") : nullptr;
    if (!in) {
        Report("Problem Accessing :- %s", fileName);
        Report("File may be missing or in use by Zephrane.");
        return 0;
    }
    return RenameOpened(in, fileName, path, newPath);
}

}  // namespace

int RenameAircraftInFile(const char *fileName, char *newPath) {
    const int renamed = RenameKeepingBlock(fileName, newPath);
    ReleaseBlock();
    return renamed;
}

int BatchChangeAircraftNames() {
    char path[512];
    // Only a plain file is a list: a folder would read as an empty one, a pipe might never end.
    bool found = ComposeDataPath(path, sizeof path, kBatchListFileName) && KindOfFile(path) == kRegularFile;
    std::FILE *list = found ? std::fopen(path, "rt") : nullptr;
    if (!list) {
        Report("Problem Loading :- %s", path);
        return 0;
    }
    // A line longer than these keeps what fits: one entry, too long for any name or path.
    char fileName[kLineSize], newPath[kLineSize];
    while (!std::feof(list)) {
        if (!ReadWholeLine(fileName, kLineSize, list)) break;
        if (fileName[0] == '\0') continue;
        newPath[0] = '\0';
        ReadWholeLine(newPath, kLineSize, list);
        RenameKeepingBlock(fileName, newPath);
    }
    ReleaseBlock();
    std::fclose(list);
    return 1;
}
