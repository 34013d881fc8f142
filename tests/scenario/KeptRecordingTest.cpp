// OK on an existing recording keeps it as it is: only Stop replaces it, and then whole, through
// a copy moved over it in one step. Whatever else comes between (another name, Cancel, Quit,
// X-Plane quitting, a crash during the run) finds the old recording byte for byte.
#include <cstdlib>
#include <regex>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/FileSizeLimit.h"
#include "support/Recorder.h"

using namespace zrtest;
namespace fs = std::filesystem;

namespace {

// Not a valid recording on purpose: nothing may read, trim or rewrite it before Stop.
const std::string kOldFlight = std::string(280, 'H') + std::string(144 * 3, 'R') + "an old flight";

class KeptRecording : public RecorderTest {
protected:
    fs::path kept() const { return dataDirectory() / "circuit.zrf"; }
    // circuit.zrf on disk, Create File opened on it (the first listed name is in the field), OK.
    void okOnTheOldRecording() {
        writeText(kept(), kOldFlight);
        start(kEveryFrameIni);
        openRecorder();
        press(" Create File");
        ASSERT_EQ(pilot.fileNameField(), "circuit.zrf");
        press(" OK");
        ASSERT_EQ(fileNameText(), "circuit.zrf");
        ASSERT_TRUE(enabled(" Record"));
        sim.runFor(1.0);   // the dialog goes
    }
};

TEST_F(KeptRecording, OkOnTheFilledInRecordingLeavesItAsItWas) {
    okOnTheOldRecording();
    EXPECT_EQ(readText(kept()), kOldFlight);
}

// What may follow OK before any Stop; none of it touches the old recording.
struct AfterOk {
    const char *story;
    void (*then)(RecorderDriver &pilot, xphost::SimulatedXPlane &sim);
};
ZR_PRINTS_STORY(AfterOk)

class BeforeStop : public KeptRecording, public ::testing::WithParamInterface<AfterOk> {};

TEST_P(BeforeStop, TheOldRecordingIsLeftByteForByte) {
    okOnTheOldRecording();
    GetParam().then(pilot, sim);
    EXPECT_EQ(readText(kept()), kOldFlight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BeforeStop,
    ::testing::Values(
        AfterOk{"OK on another name", [](RecorderDriver &p, xphost::SimulatedXPlane &) { p.createFile("other"); }},
        AfterOk{"Create File then Cancel",
                [](RecorderDriver &p, xphost::SimulatedXPlane &s) {
                    p.press(" Create File");
                    p.press(" Cancel");
                    s.runFor(1.0);
                }},
        AfterOk{"Quit from the menu", [](RecorderDriver &p, xphost::SimulatedXPlane &) { p.quit(); }},
        AfterOk{"X-Plane quitting with nothing recorded",
                [](RecorderDriver &, xphost::SimulatedXPlane &s) { s.unload(); }},
        AfterOk{"X-Plane quitting after Record with no sample kept",
                [](RecorderDriver &p, xphost::SimulatedXPlane &s) {
                    p.press(" Record");
                    s.unload();
                }},
        AfterOk{"a run whose safety net was written as a crash would find it",
                [](RecorderDriver &p, xphost::SimulatedXPlane &s) {
                    p.press(" Record");
                    s.runFor(3.0);
                }},
        AfterOk{"a run moved to another file before its Stop",
                [](RecorderDriver &p, xphost::SimulatedXPlane &s) {
                    p.press(" Record");
                    s.runFor(1.5);
                    p.quit();
                    p.run();
                    p.createFile("moved");
                    p.press(" Stop");
                }}),
    StoryName());

// Nothing recorded, nothing to save: a name made at OK stays as OK made it, and no journal waits
// for the next start.
TEST_F(KeptRecording, XPlaneQuittingAfterRecordWithNoSampleKeptLeavesANewNameEmpty) {
    start(kEveryFrameIni);
    openRecorder();
    createFile("fresh");
    press(" Record");
    sim.unload();
    EXPECT_EQ(fs::file_size(dataDirectory() / "fresh.zrf"), 0u);
    for (const auto &entry : fs::directory_iterator(dataDirectory()))
        EXPECT_NE(entry.path().filename().string().rfind("ZephraneRecorderSafetyNet", 0), 0u) << entry.path();
}

TEST_F(KeptRecording, StopReplacesItWithTheNewRecordingWhole) {
    okOnTheOldRecording();
    press(" Record");
    sim.runFor(1.5);
    const int samples = keptSamples();
    ASSERT_GT(samples, 10);
    press(" Stop");
    zrf::Recording r = readRecording(kept());
    EXPECT_EQ(r.fileSize, 280u + 144u * static_cast<size_t>(samples));
    EXPECT_EQ(r.records.size(), static_cast<size_t>(samples));
    std::vector<std::string> users;   // the recorder's own files (its log, a retired journal) aside
    for (const auto &entry : fs::directory_iterator(dataDirectory())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("ZephraneRecorderCopy-", 0), 0u) << "no copy is left beside it";
        if (name.rfind("ZephraneRecorder", 0) != 0) users.push_back(name);
    }
    EXPECT_EQ(users, (std::vector<std::string>{"circuit.zrf"}));
}

#ifndef _WIN32
// The story above once more, its system calls traced: every copy is synced to the disk before
// it is renamed over a name, so a power cut between the two finds the old recording or the
// whole new one, never a name over blocks that were not yet written.
TEST(KeptRecordingOnTheDisk, StopSyncsTheCopyBeforeItTakesTheRecordingsName) {
    const fs::path folder = makeTemporaryFolder("zr-stop-trace");
    ASSERT_FALSE(folder.empty());
    const fs::path trace = folder / "stop.trace", output = folder / "output.txt";
    // LeakSanitizer cannot work in a traced process; this run looks for the order alone.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -y -s 4096 -qq -e signal=none"
                                " -e trace=fsync,fdatasync,rename,renameat,renameat2 -o '" +
                                trace.string() + "' '" + fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=KeptRecording.StopReplacesItWithTheNewRecordingWhole > '" +
                                output.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "strace (scripts/bootstrap.sh installs it) or the story failed:\n"
                                                << readText(output);
    const std::regex sync(R"re((fsync|fdatasync)\([0-9]+<([^>]*)>)re");
    const std::regex rename(R"re(rename[a-z0-9]*\([^"]*"([^"]*)",[^"]*"([^"]*)".*= 0)re");
    std::set<std::string> synced;
    std::vector<std::string> renamed;
    for (const std::string &line : readLines(trace)) {
        std::smatch m;
        if (std::regex_search(line, m, sync)) synced.insert(m[2]);
        if (!std::regex_search(line, m, rename)) continue;
        const std::string from = m[1], to = m[2];
        if (fs::path(from).filename().string().rfind("ZephraneRecorderCopy-", 0) != 0) continue;
        EXPECT_EQ(synced.count(from), 1u) << from << " renamed over " << to << " before it was synced";
        renamed.push_back(fs::path(to).filename().string());
    }
    EXPECT_EQ(std::count(renamed.begin(), renamed.end(), "circuit.zrf"), 1) << "one Stop, one recording replaced";
    fs::remove_all(folder);
}
#endif

// --- what the user set on the recording ---------------------------------------------------------

class KeptRecordingReplaced : public KeptRecording {
protected:
    // A second and a half recorded after OK on circuit.zrf, then Stop; true when it was saved.
    bool recordAndStop() {
        press(" Record");
        sim.runFor(1.5);
        samples = keptSamples();
        press(" Stop");
        return !messageShown("Unable to write Data File.") &&
               readRecording(kept()).records.size() == static_cast<size_t>(samples);
    }
    int samples = 0;
};

#ifndef _WIN32
TEST_F(KeptRecordingReplaced, StopKeepsTheRecordingsModeAndOwner) {
    okOnTheOldRecording();
    ASSERT_EQ(chmod(kept().c_str(), 0640), 0);   // a fresh file would get 0644 from the usual umask
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown(kept().c_str(), 4321, 4321), 0);
    }
    ASSERT_TRUE(recordAndStop());
    struct stat after{};
    ASSERT_EQ(stat(kept().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (asRoot) {
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4321u);
    }
}
#else
TEST_F(KeptRecordingReplaced, StopKeepsTheRecordingsHiddenAndArchiveAttributes) {
    okOnTheOldRecording();
    constexpr DWORD kSet = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_NE(SetFileAttributesW(kept().c_str(), kSet), 0);
    ASSERT_TRUE(recordAndStop());
    EXPECT_EQ(GetFileAttributesW(kept().c_str()) & kSet, kSet);
}
#endif

// Stop replaces the name it was given, as a copy moved over it: a second name of the same file
// (a hard link, as a backup made with links has) keeps the old recording.
TEST_F(KeptRecordingReplaced, StopGivesTheNewRecordingToTheChosenNameAndItsOtherNamesKeepTheOld) {
    okOnTheOldRecording();
    std::error_code linked;
    fs::create_hard_link(kept(), dataDirectory().parent_path() / "backup.zrf", linked);
    if (linked) GTEST_SKIP() << "no hard links here: " << linked.message();
    ASSERT_TRUE(recordAndStop());
    EXPECT_EQ(readText(dataDirectory().parent_path() / "backup.zrf"), kOldFlight);
    EXPECT_EQ(fs::hard_link_count(kept()), 1u);
}

TEST_F(KeptRecording, AStopTheDiskRefusesLeavesTheOldRecordingWholeAndTheSamplesWait) {
#ifdef _WIN32
    GTEST_SKIP() << "the write failure is injected with a POSIX file-size limit";
#else
    okOnTheOldRecording();
    press(" Record");
    sim.runFor(1.5);
    const int samples = keptSamples();
    {
        FileSizeLimit diskTakes(1000);   // less than the new recording, more than the old
        press(" Stop");
    }
    EXPECT_TRUE(messageShown("Unable to write Data File."));
    EXPECT_EQ(readText(kept()), kOldFlight) << "a refused Stop must not cost the old recording";
    press(" OK");
    // The advice: create another file and press Stop again; the field offers circuit.zrf again.
    press(" Create File");
    press(" OK");
    EXPECT_EQ(readText(kept()), kOldFlight);
    createFile("saved");
    press(" Stop");
    EXPECT_EQ(readRecording(dataDirectory() / "saved.zrf").records.size(), static_cast<size_t>(samples));
    EXPECT_EQ(readText(kept()), kOldFlight);
#endif
}

// --- links: the recorder never writes through one ----------------------------------------------

class ThroughALink : public KeptRecording {
protected:
    // outside.zrf beside the data folder, and `name` in the data folder a link to it (or to
    // nothing when dangling). False when this system makes no links.
    bool linkOutside(const std::string &name, bool dangling = false) {
        if (!dangling) writeText(outside(), kOldFlight);
        std::error_code made;
        fs::create_symlink(outside(), dataDirectory() / name, made);
        return !made;
    }
    fs::path outside() const { return dataDirectory().parent_path() / "outside.zrf"; }
};

TEST_F(ThroughALink, OkOnALinkIsRefusedAndItsTargetLeftAlone) {
    start();
    if (!linkOutside("linked.zrf")) GTEST_SKIP() << "no symbolic links here";
    openRecorder();
    createFile("linked");
    EXPECT_TRUE(messageShown("Unable to create Data File."));
    EXPECT_TRUE(messageShown("The File Name is a link; the recorder never writes through one"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_EQ(readText(outside()), kOldFlight);
}

TEST_F(ThroughALink, OkOnADanglingLinkCreatesNothingOutside) {
    start();
    if (!linkOutside("dangling.zrf", true)) GTEST_SKIP() << "no symbolic links here";
    openRecorder();
    createFile("dangling");
    EXPECT_TRUE(messageShown("The File Name is a link; the recorder never writes through one"));
    EXPECT_FALSE(fs::exists(outside()));
}

// A link is no recording: Delete File removes neither it nor its target.
TEST_F(ThroughALink, DeleteFileLeavesTheLinkAndItsTarget) {
    start();
    if (!linkOutside("linked.zrf")) GTEST_SKIP() << "no symbolic links here";
    openRecorder();
    press(" Create File");
    ASSERT_TRUE(pilot.typeFileName("linked"));
    press(" Delete File");
    EXPECT_TRUE(messageShown("The File Name is a link, not a recording"));
    EXPECT_TRUE(fs::is_symlink(dataDirectory() / "linked.zrf"));
    EXPECT_EQ(readText(outside()), kOldFlight);
}

// A link put at the name between OK and Stop: Stop moves its copy over the name, or refuses.
TEST_F(ThroughALink, StopNeverWritesThroughALinkPutAtItsName) {
    start(kEveryFrameIni);
    if (!linkOutside("probe.zrf")) GTEST_SKIP() << "no symbolic links here";
    fs::remove(dataDirectory() / "probe.zrf");
    openRecorder();
    createFile("flight");
    std::error_code removed;
    fs::remove(dataDirectory() / "flight.zrf", removed);
    if (removed) GTEST_SKIP() << "this system keeps a file that is open from being deleted";
    ASSERT_TRUE(linkOutside("flight.zrf"));
    press(" Record");
    sim.runFor(1.5);
    press(" Stop");
    EXPECT_EQ(readText(outside()), kOldFlight);
}

}  // namespace
