// Where zrf writes, it harms nothing: a regular file is replaced whole, a link's target is
// written and the link stays, a device or a FIFO is written through, a refused write is an exit
// 3 that names the output, and what trim and repair write keeps the recording's date and mode.
#include "Output.h"
#include "ZrfTool.h"

#ifndef _WIN32
#include <atomic>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

using namespace zrftest;

#ifndef _WIN32
// Every fsync of this test program is counted on its way to the system's.
static std::atomic<int> gSyncs{0};
extern "C" int fsync(int fd) {
    ++gSyncs;
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
#endif

namespace {

#ifndef _WIN32

TEST_F(ZrfTest, ANewOutputIsNotWaitedForAndAReplacedOneIsHandedToTheDiskFirst) {
    fs::path out = scratch / "flight.gpx";
    int before = gSyncs;
    ASSERT_EQ(zrf::WriteOutput(out, "the first export"), "");
    EXPECT_EQ(gSyncs - before, 0) << "nothing stood there: no wait for the disk";
    EXPECT_EQ(zrtest::readText(out), "the first export");

    before = gSyncs;
    ASSERT_EQ(zrf::WriteOutput(out, "the second export"), "");
    EXPECT_EQ(gSyncs - before, 1) << "the file it replaces is safe until the new one is on the disk";
    EXPECT_EQ(zrtest::readText(out), "the second export");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1) << "no copy is left beside it";
}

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

// A descriptor's name is the descriptor as the shell set it up: at its position, in its mode,
// into a pipe too; what the shell wrote before and after stays.
struct DescriptorOutput {
    const char *story;
    const char *line;       // in the scratch folder; FILE stands for the recording, GPX is the export
    const char *expected;   // what log holds then
};
ZR_PRINTS_STORY(DescriptorOutput)

const DescriptorOutput kDescriptorOutputs[] = {
    {"Stdout appended to a log", "echo HEAD > log; zrf export --to gpx -o /dev/stdout FILE >> log", "HEAD\nGPX"},
    {"Stdout between the shell's own lines", "(echo HEAD; zrf export --to gpx -o /dev/stdout FILE; echo TAIL) > log",
     "HEAD\nGPXTAIL\n"},
    {"Stdout into a pipe", "zrf export --to gpx -o /dev/stdout FILE | cat > log", "GPX"},
    {"Stderr appended to a log", "echo HEAD > log; zrf export --to gpx -o /dev/stderr FILE 2>> log", "HEAD\nGPX"},
    {"A descriptor of its own by /dev/fd", "echo HEAD > log; zrf export --to gpx -o /dev/fd/5 FILE 5>> log", "HEAD\nGPX"},
    {"Stdout by /proc/self/fd", "echo HEAD > log; zrf export --to gpx -o /proc/self/fd/1 FILE >> log", "HEAD\nGPX"},
};

class DescriptorOutputs : public ZrfTest, public ::testing::WithParamInterface<DescriptorOutput> {};

TEST_P(DescriptorOutputs, WriteAtTheDescriptorsPositionAndKeepWhatWasThere) {
    const DescriptorOutput &c = GetParam();
    fs::path file = recording("flight.zrf", Circle(10));
    std::string gpx = zrf({"export", "--to", "gpx", "-o", "-", file.string()}).out;
    ASSERT_FALSE(gpx.empty());
    auto replaced = [&](std::string text, const std::string &mark, const std::string &by) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
            text.replace(at, mark.size(), by);
        return text;
    };
    std::string line = replaced(replaced(c.line, "zrf ", Quote(ZRF_BINARY) + " "), "FILE", Quote(file.string()));
    Ran ran = run({"sh", "-c", "cd " + Quote(scratch.string()) + " && " + line});
    EXPECT_EQ(ran.exit, 0) << ran.err;
    EXPECT_EQ(zrtest::readText(scratch / "log"), replaced(c.expected, "GPX", gpx));
}

INSTANTIATE_TEST_SUITE_P(Zrf, DescriptorOutputs, ::testing::ValuesIn(kDescriptorOutputs), zrtest::StoryName());

// A copy of a recording is as private as the recording; a new export is an ordinary new file.
TEST_F(ZrfTest, TrimmedAndRepairedCopiesTakeTheRecordingsMode) {
    mode_t mask = umask(022);
    for (mode_t mode : {0640, 0600}) {
        SCOPED_TRACE(mode);
        fs::path file = recording("private.zrf", Circle(40));
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        for (const fs::path &made : {scratch / "private-trimmed.zrf", scratch / "private-repaired.zrf", scratch / "private.gpx"})
            fs::remove(made);
        ASSERT_EQ(zrf({"trim", file.string(), "--from", "5"}).exit, 0);
        ASSERT_EQ(zrf({"repair", file.string()}).exit, 0);
        ASSERT_EQ(zrf({"export", "--to", "gpx", file.string()}).exit, 0);
        struct stat trimmed{}, repaired{}, exported{};
        ASSERT_EQ(stat((scratch / "private-trimmed.zrf").c_str(), &trimmed), 0);
        ASSERT_EQ(stat((scratch / "private-repaired.zrf").c_str(), &repaired), 0);
        ASSERT_EQ(stat((scratch / "private.gpx").c_str(), &exported), 0);
        EXPECT_EQ(trimmed.st_mode & 07777, mode);
        EXPECT_EQ(repaired.st_mode & 07777, mode);
        EXPECT_EQ(exported.st_mode & 07777, 0644u);
    }
    umask(mask);
}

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

// A file the user may not write, by its own protection, is left as it is although its folder
// would let a rename replace it: zrf writes what the shell's `>` writes, as the same user.
struct Protection {
    const char *story;
    mode_t mode;
    bool ownedByUser;   // else by root
    bool shellWrites;   // `>` as the user
};
ZR_PRINTS_STORY(Protection)

const Protection kProtections[] = {
    {"A read-only file of the user's", 0444, true, false},
    {"Another's file the user may only read", 0644, false, false},
    {"Another's read-only file", 0444, false, false},
    {"A file of the user's", 0644, true, true},
    {"Another's file anyone may write", 0666, false, true},
};

class Protections : public ZrfTest, public ::testing::WithParamInterface<Protection> {};

TEST_P(Protections, DecideAsTheShellsRedirectionDoes) {
    const Protection &c = GetParam();
    // A normal user: the tests' own, or as root nobody (the folder then open to all).
    std::string asUser;
    uid_t user = geteuid();
    if (user == 0) {
        if (std::system("setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null") != 0)
            GTEST_SKIP() << "no way to run as a normal user here";
        asUser = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
        user = 65534;
        ASSERT_EQ(chmod(scratch.c_str(), 0777), 0);
    } else if (!c.ownedByUser) {
        GTEST_SKIP() << "only root can give a file to another";
    }
    fs::path file = recording("flight.zrf", Circle(10));
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    const std::string before = "an older export\n";
    for (const char *name : {"probe.gpx", "out.gpx"}) {
        fs::path f = write(name, before);
        ASSERT_EQ(chown(f.c_str(), c.ownedByUser ? user : 0, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(f.c_str(), c.mode), 0);
    }
    Ran shell = run({"sh", "-c", asUser + "sh -c 'echo new > " + (scratch / "probe.gpx").string() + "'"});
    ASSERT_EQ(shell.exit == 0, c.shellWrites) << "the shell itself decides otherwise: " << shell.err;

    fs::path out = scratch / "out.gpx";
    Ran ran = run({"sh", "-c", asUser + Quote(ZRF_BINARY) + " export --to gpx -o " + Quote(out.string()) + " " + Quote(file.string())});
    struct stat after{};
    ASSERT_EQ(stat(out.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode) << "the output keeps its mode either way";
    if (c.shellWrites) {
        EXPECT_EQ(ran.exit, 0) << ran.err;
        EXPECT_NE(zrtest::readText(out), before);
        return;
    }
    EXPECT_EQ(ran.exit, 3);
    EXPECT_NE(ran.err.find("cannot write " + out.string() + ": Permission denied"), std::string::npos) << ran.err;
    EXPECT_EQ(zrtest::readText(out), before);
}

INSTANTIATE_TEST_SUITE_P(Zrf, Protections, ::testing::ValuesIn(kProtections), zrtest::StoryName());

// Root's `>` writes a read-only file, and so does root's zrf; the file stays read-only.
TEST_F(ZrfTest, RootReplacesAReadOnlyOutputAsItsShellWould) {
    if (geteuid() != 0) GTEST_SKIP() << "runs as root";
    fs::path file = recording("flight.zrf", Circle(10));
    fs::path out = write("flight.gpx", "an older export\n");
    ASSERT_EQ(chmod(out.c_str(), 0444), 0);
    Ran ran = zrf({"export", "--to", "gpx", "-o", out.string(), file.string()});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    EXPECT_EQ(zrtest::readText(out), zrf({"export", "--to", "gpx", "-o", "-", file.string()}).out);
    struct stat after{};
    ASSERT_EQ(stat(out.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
}

#else

// The read-only attribute protects a file from everyone, as cmd's `>` finds: zrf.exe leaves it
// whole and read-only, although a rename would replace it.
TEST_F(ZrfTest, AReadOnlyOutputIsRefusedAndKeepsItsAttribute) {
    fs::path file = recording("flight.zrf", Circle(10));
    const std::string before = "an older export\n";
    fs::path out = write("flight.gpx", before);
    ASSERT_NE(SetFileAttributesW(out.c_str(), FILE_ATTRIBUTE_READONLY), 0);
    Ran ran = zrf({"export", "--to", "gpx", "-o", out.string(), file.string()});
    DWORD attributes = GetFileAttributesW(out.c_str());
    std::string after = zrtest::readText(out);
    SetFileAttributesW(out.c_str(), FILE_ATTRIBUTE_NORMAL);   // so the scratch folder can go
    EXPECT_EQ(ran.exit, 3);
    EXPECT_NE(ran.err.find("cannot write " + out.string() + ": Permission denied"), std::string::npos) << ran.err;
    EXPECT_EQ(after, before);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
}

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

TEST_F(ZrfTest, AnOutputIntoAMissingFolderIsSaidToBeMissing) {
    fs::path file = recording("flight.zrf", Circle(40));
    const std::string out = (scratch / "missing" / "flight").string();
    for (const std::vector<std::string> &command : std::vector<std::vector<std::string>>{
             {"export", "--to", "gpx", "-o", out + ".gpx", file.string()},
             {"trim", file.string(), "--from", "5", "-o", out + ".zrf"},
             {"plot", file.string(), "-o", out + ".svg"}}) {
        SCOPED_TRACE(command.front());
        Ran ran = zrf(command);
        EXPECT_EQ(ran.exit, 3);
        EXPECT_NE(ran.err.find("No such file or directory"), std::string::npos) << ran.err;
        EXPECT_FALSE(fs::exists(scratch / "missing"));
    }
}

// An output's name says what it holds: one that says another format than the command writes is
// refused before anything is read or written; a name that says nothing is taken as it is.
struct OutputName {
    const char *story;
    std::vector<std::string> args;   // FILE stands for the recording, OUT for the output in the scratch folder
    const char *out;
    int exit;
    const char *says;                // on stderr, when refused
};
ZR_PRINTS_STORY(OutputName)

const OutputName kOutputNames[] = {
    {"A plot named as a PNG", {"plot", "FILE", "-o", "OUT"}, "track.png", 2,
     "track.png ends in .png, which is not what plot writes; name it .svg"},
    {"A GPX export named as KML", {"export", "--to", "gpx", "FILE", "-o", "OUT"}, "flight.kml", 2,
     "flight.kml ends in .kml, which is not what --to gpx writes; name it .gpx"},
    {"A trim named as a GPX track", {"trim", "FILE", "--from", "5", "-o", "OUT"}, "cut.gpx", 2,
     "cut.gpx ends in .gpx, which is not what trim writes; name it .zrf"},
    {"A plot named SVG in capitals", {"plot", "FILE", "-o", "OUT"}, "TRACK.SVG", 0, ""},
    {"A plot named without an extension", {"plot", "FILE", "-o", "OUT"}, "track", 0, ""},
    {"A CloudAhoy export named as CSV", {"export", "--to", "cloudahoy", "--tail", "N12345", "FILE", "-o", "OUT"}, "flight.csv", 0, ""},
    {"A CSV export named as text", {"export", "--to", "csv", "FILE", "-o", "OUT"}, "flight.txt", 0, ""},
    {"An FDR export named as CSV", {"export", "--to", "fdr", "FILE", "-o", "OUT"}, "flight.csv", 2,
     "flight.csv ends in .csv, which is not what --to fdr writes; name it .fdr"},
    {"A KML export named as FDR", {"export", "--to", "kml", "FILE", "-o", "OUT"}, "flight.fdr", 2,
     "flight.fdr ends in .fdr, which is not what --to kml writes; name it .kml"},
};

class OutputNames : public ZrfTest, public ::testing::WithParamInterface<OutputName> {};

TEST_P(OutputNames, AreRefusedWhenTheySayAnotherFormat) {
    const OutputName &c = GetParam();
    fs::path file = recording("flight.zrf", Circle(40));
    std::vector<std::string> args;
    for (const std::string &a : c.args) args.push_back(a == "FILE" ? file.string() : a == "OUT" ? (scratch / c.out).string() : a);
    Ran ran = zrf(args);
    EXPECT_EQ(ran.exit, c.exit) << ran.err;
    EXPECT_EQ(fs::exists(scratch / c.out), c.exit == 0);
    if (c.exit != 0) {
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Zrf, OutputNames, ::testing::ValuesIn(kOutputNames), zrtest::StoryName());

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
