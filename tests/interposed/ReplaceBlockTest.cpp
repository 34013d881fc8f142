// A recording written from one aligned block (platform/ReplaceFile's WriteReplacementBlock):
// on Linux its aligned front goes to the disk unbuffered and the rest through the page cache,
// and where the filesystem refuses unbuffered writes, when asked or on the write itself,
// everything goes through the page cache. The file is the same byte for byte every way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <string>

#include "platform/ReplaceFile.h"
#include "support/StoryName.h"

#if !IBM
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

enum class Disk { TakesUnbuffered, RefusesWhenAsked, RefusesOnTheWrite };

Disk TheDisk = Disk::TakesUnbuffered;
int UnbufferedWrites = 0;   // writes made while the copy was unbuffered, refused ones included

}  // namespace

#if !IBM
// This binary's own fcntl and write stand in for the C library's: they play a filesystem that
// refuses unbuffered writes, and count the unbuffered writes that reached the disk.
extern "C" int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    const long argument = va_arg(arguments, long);
    va_end(arguments);
    if (command == F_SETFL && (argument & O_DIRECT) != 0 && TheDisk == Disk::RefusesWhenAsked) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fcntl, fd, command, argument));
}

extern "C" ssize_t write(int fd, const void *bytes, size_t size) {
    if ((syscall(SYS_fcntl, fd, F_GETFL) & O_DIRECT) != 0) {
        ++UnbufferedWrites;
        if (TheDisk == Disk::RefusesOnTheWrite) {
            errno = EINVAL;
            return -1;
        }
    }
    return syscall(SYS_write, fd, bytes, size);
}
#endif

namespace {

namespace fs = std::filesystem;

struct BlockCase {
    const char *story;
    Disk disk;
    std::size_t size;
};
ZR_PRINTS_STORY(BlockCase)

constexpr std::size_t kTenThousandRecords = 280 + 144 * 10000;

// A header only, sizes about one alignment, and recordings of many pages with a tail.
const BlockCase kBlockCases[] = {
    {"a header only", Disk::TakesUnbuffered, 280},
    {"one byte short of a page", Disk::TakesUnbuffered, kBlockAlignment - 1},
    {"exactly a page", Disk::TakesUnbuffered, kBlockAlignment},
    {"a page and a byte", Disk::TakesUnbuffered, kBlockAlignment + 1},
    {"a thousand records", Disk::TakesUnbuffered, 280 + 144 * 1000},
    {"ten thousand records", Disk::TakesUnbuffered, kTenThousandRecords},
    {"a header only, refused when asked", Disk::RefusesWhenAsked, 280},
    {"a page and a byte, refused when asked", Disk::RefusesWhenAsked, kBlockAlignment + 1},
    {"ten thousand records, refused when asked", Disk::RefusesWhenAsked, kTenThousandRecords},
    {"a page and a byte, refused on the write", Disk::RefusesOnTheWrite, kBlockAlignment + 1},
    {"ten thousand records, refused on the write", Disk::RefusesOnTheWrite, kTenThousandRecords},
};

struct AlignedBlock {
    explicit AlignedBlock(std::size_t size)
        : bytes(static_cast<unsigned char *>(::operator new(size, std::align_val_t{kBlockAlignment}))) {
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 4096);
    }
    ~AlignedBlock() { ::operator delete(bytes, std::align_val_t{kBlockAlignment}); }
    AlignedBlock(const AlignedBlock &) = delete;
    AlignedBlock &operator=(const AlignedBlock &) = delete;
    std::string text(std::size_t size) const { return std::string(reinterpret_cast<const char *>(bytes), size); }
    unsigned char *bytes;
};

std::string ReadAll(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the folder's filesystem has unbuffered writes at all (/tmp may be one without).
bool TakesUnbufferedWrites(const fs::path &folder) {
#if IBM
    (void)folder;
    return false;
#else
    const fs::path probe = folder / "probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_DIRECT, 0600);
    if (fd >= 0) close(fd);
    fs::remove(probe);
    return fd >= 0;
#endif
}

class ReplaceBlock : public ::testing::TestWithParam<BlockCase> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zr-block-" + std::to_string(std::random_device{}()));
        ASSERT_TRUE(fs::create_directory(folder));
        target = folder / "Recording.zrf";
        std::ofstream(target, std::ios::binary) << "the old recording";
        UnbufferedWrites = 0;
    }
    void TearDown() override {
        TheDisk = Disk::TakesUnbuffered;
        fs::remove_all(folder);
    }
    fs::path folder, target;
};

TEST_P(ReplaceBlock, TheRecordingIsTheBlockByteForByteAndNoCopyStays) {
    const BlockCase &c = GetParam();
    const bool unbufferedHere = TakesUnbufferedWrites(folder);
    AlignedBlock content(c.size);
    FileReplacement copy{};
    ASSERT_TRUE(BeginReplacement(copy, target.string().c_str()));
    TheDisk = c.disk;
    const bool written = WriteReplacementBlock(copy, content.bytes, c.size);
    TheDisk = Disk::TakesUnbuffered;
    ASSERT_TRUE(written) << std::strerror(errno);
    ASSERT_TRUE(CommitReplacement(copy));

    EXPECT_EQ(ReadAll(target), content.text(c.size));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no copy left beside it";
    // The unbuffered path is taken wherever the disk has it, and never once refused when asked.
    if (c.disk == Disk::RefusesWhenAsked) {
        EXPECT_EQ(UnbufferedWrites, 0);
    } else if (unbufferedHere && c.size >= kTenThousandRecords) {
        EXPECT_GE(UnbufferedWrites, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReplaceBlock, ::testing::ValuesIn(kBlockCases), zrtest::StoryName());

}  // namespace
