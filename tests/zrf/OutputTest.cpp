// Where zrf writes, it harms nothing: a regular file is replaced whole, a link's target is
// written and the link stays, a device or a FIFO is written through, a refused write is an exit
// 3 that names the output, and what trim and repair write keeps the recording's date and mode.
#include "ZrfTool.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

using namespace zrftest;

namespace {

#ifndef _WIN32

TEST_F(ZrfTest, AnExportThroughASymbolicLinkWritesItsTargetAndTheLinkStays) {
    fs::path file = recording("flight.zrf", Circle(10));
    fs::create_directory(scratch / "exports");
    zrtest::writeText(scratch / "exports" / "latest.gpx", "an older export");
    fs::create_symlink("exports/latest.gpx", scratch / "latest.gpx");
    fs::create_symlink("exports/new.gpx", scratch / "dangling.gpx");

    for (const char *link : {"latest.gpx", "dangling.gpx"}) {
        Ran ran = zrf({"export", "--to", "gpx", "-o", (scratch / link).string(), file.string()});
        ASSERT_EQ(ran.exit, 0) << ran.err;
        EXPECT_TRUE(fs::is_symlink(scratch / link)) << link << " is still a link";
    }
    Ran direct = zrf({"export", "--to", "gpx", "-o", "-", file.string()});
    EXPECT_EQ(zrtest::readText(scratch / "exports" / "latest.gpx"), direct.out);
    EXPECT_EQ(zrtest::readText(scratch / "exports" / "new.gpx"), direct.out) << "a dangling link's target is created";
}

TEST_F(ZrfTest, AnExportIntoAFifoIsWrittenThroughIt) {
    fs::path file = recording("flight.zrf", Circle(10));
    fs::path fifo = scratch / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader gives up after a minute, so a zrf that never opens the FIFO fails the test.
    Ran ran = run({"sh", "-c", "timeout 60 cat " + Quote(fifo.string()) + " > " + Quote((scratch / "got.gpx").string()) + " & " +
                                   Quote(ZRF_BINARY) + " export --to gpx -o " + Quote(fifo.string()) + " " +
                                   Quote(file.string()) + "; status=$?; wait; exit $status"});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO is still a FIFO";
    EXPECT_EQ(zrtest::readText(scratch / "got.gpx"), zrf({"export", "--to", "gpx", "-o", "-", file.string()}).out);
}

TEST_F(ZrfTest, DevicesTakeTheExportAndStayDevices) {
    fs::path file = recording("flight.zrf", Circle(10));
    std::string expected = zrf({"export", "--to", "kml", "-o", "-", file.string()}).out;
    Ran toNull = zrf({"export", "--to", "kml", "-o", "/dev/null", file.string()});
    EXPECT_EQ(toNull.exit, 0) << toNull.err;
    Ran toStdout = zrf({"export", "--to", "kml", "-o", "/dev/stdout", file.string()});
    EXPECT_EQ(toStdout.exit, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, expected);
    struct stat null{};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    // A device node of the test's own (as root), so a fault here harms no system device.
    fs::path node = scratch / "null-device";
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        Ran ran = zrf({"export", "--to", "kml", "-o", node.string(), file.string()});
        EXPECT_EQ(ran.exit, 0) << ran.err;
        struct stat after{};
        ASSERT_EQ(stat(node.c_str(), &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device node was replaced by a file";
    }
}

// Outputs that refuse their bytes, each run through the shell: the exit is 3, the output is named.
struct RefusedOutput {
    const char *story;
    const char *command;   // after "zrf", FILE stands for the recording
    const char *says;      // on stderr
};
ZR_PRINTS_STORY(RefusedOutput)

const RefusedOutput kRefusedOutputs[] = {
    {"An export to a full disk through stdout", "export --to gpx -o - FILE > /dev/full",
     "zrf: cannot write standard output: No space left on device"},
    {"An export into a full device", "export --to gpx -o /dev/full FILE",
     "zrf: FILE: cannot write /dev/full: No space left on device"},
    {"Info into a full disk", "info FILE > /dev/full", "zrf: cannot write standard output: No space left on device"},
    {"Check with stdout closed", "check FILE >&-", "zrf: cannot write standard output: Bad file descriptor"},
};

class RefusedOutputs : public ZrfTest, public ::testing::WithParamInterface<RefusedOutput> {};

TEST_P(RefusedOutputs, ExitWithThreeNamingTheOutput) {
    const RefusedOutput &c = GetParam();
    fs::path file = recording("flight.zrf", Circle(2000));
    std::string before = zrtest::readText(file);
    auto withFile = [&](std::string text) {
        for (std::size_t at; (at = text.find("FILE")) != std::string::npos;) text.replace(at, 4, file.string());
        return text;
    };
    Ran ran = run({"sh", "-c", Quote(ZRF_BINARY) + " " + withFile(c.command)});
    EXPECT_EQ(ran.exit, 3) << ran.err;
    EXPECT_NE(ran.err.find(withFile(c.says)), std::string::npos) << ran.err;
    EXPECT_EQ(zrtest::readText(file), before) << "the recording is untouched";
    struct stat full{};
    ASSERT_EQ(stat("/dev/full", &full), 0);
    EXPECT_TRUE(S_ISCHR(full.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Zrf, RefusedOutputs, ::testing::ValuesIn(kRefusedOutputs), zrtest::StoryName());

TEST_F(ZrfTest, RepairInPlaceKeepsTheFilesModeAndOwner) {
    std::string bytes = Bytes(Header(), Circle(3)) + std::string(20, '\x55');
    fs::path file = write("private.zrf", bytes);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown(file.c_str(), 4321, 4321), 0);
    }
    Ran ran = zrf({"repair", "--in-place", file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    struct stat after{};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    if (asRoot) {
        EXPECT_EQ(after.st_uid, 4321u);
    }
    EXPECT_EQ(fs::file_size(file), 280u + 3 * 144u) << "the repair itself happened";
}

#else

// What a Windows user sets on a file is its hidden and archive attributes: a rewrite keeps them.
TEST_F(ZrfTest, ARewriteKeepsTheFilesHiddenAndArchiveAttributes) {
    constexpr DWORD kSet = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    fs::path file = write("private.zrf", Bytes(Header(), Circle(3)) + std::string(20, '\x55'));
    fs::path gpx = scratch / "private.gpx";
    ASSERT_EQ(zrf({"export", "--to", "gpx", file.string()}).exit, 0);
    for (const fs::path &f : {file, gpx}) ASSERT_NE(SetFileAttributesW(f.c_str(), kSet), 0);
    Ran repaired = zrf({"repair", "--in-place", file.string()});
    ASSERT_EQ(repaired.exit, 0) << repaired.err;
    Ran exported = zrf({"export", "--to", "gpx", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(exported.exit, 0) << exported.err;
    for (const fs::path &f : {file, gpx}) EXPECT_EQ(GetFileAttributesW(f.c_str()) & kSet, kSet) << f.string();
    EXPECT_EQ(fs::file_size(file), 280u + 3 * 144u) << "the repair itself happened";
    EXPECT_NE(zrtest::readText(gpx).find("2026-07-14"), std::string::npos) << "the export itself happened";
}

#endif

TEST_F(ZrfTest, TrimAndRepairKeepTheRecordingsDate) {
    fs::path file = write("old.zrf", Bytes(Header(), Circle(40)) + std::string(20, '\x55'));
    auto date = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(file, date);
    ASSERT_EQ(zrf({"trim", file.string(), "--from", "5"}).exit, 0);
    ASSERT_EQ(zrf({"repair", file.string()}).exit, 0);
    for (const char *made : {"old-trimmed.zrf", "old-repaired.zrf"})
        EXPECT_EQ(fs::last_write_time(scratch / made), fs::last_write_time(file)) << made;
    ASSERT_EQ(zrf({"repair", "--in-place", file.string()}).exit, 0);
    EXPECT_EQ(fs::last_write_time(file), fs::last_write_time(scratch / "old-trimmed.zrf"));
}

TEST_F(ZrfTest, OneFileNameForTwoRecordingsIsRefusedAndNoFolderMade) {
    fs::path a = recording("a.zrf", Circle(10)), b = recording("b.zrf", Circle(12));
    Ran ran = zrf({"export", "--to", "gpx", "-o", (scratch / "one.gpx").string(), a.string(), b.string()});
    EXPECT_EQ(ran.exit, 2);
    EXPECT_NE(ran.err.find("-o names one file and 2 recordings were given"), std::string::npos) << ran.err;
    EXPECT_FALSE(fs::exists(scratch / "one.gpx"));

    fs::create_directory(scratch / "existing");
    EXPECT_EQ(zrf({"export", "--to", "gpx", "-o", (scratch / "existing").string(), a.string(), b.string()}).exit, 0);
    EXPECT_TRUE(fs::exists(scratch / "existing" / "b.gpx"));
}

}  // namespace
