// The safety net while X-Plane runs normally and when the disk refuses it: it follows the run,
// changes nothing in what the recorder writes, switches itself off with one log entry when it
// cannot be written, and keeps a recording that could not be saved at quit for the next start.
#include <cstring>
#include <optional>

#include "files/SafetyNetFormat.h"
#include "support/FileSizeLimit.h"
#include "support/Recorder.h"
#include "support/StoryName.h"

using namespace zrtest;
namespace fs = std::filesystem;

namespace {

const char kLoggingIni[] = "[CONFIG]\nFRAMERATE = -1\n[DEBUG]\nLOGFILE = 1\nDEBUGVIEW = 1\nDEBUGVIEWLEVEL = 1\n";
const char kNetOff[] = "Crash protection is off for this recording";
constexpr int kPerSecond = 60;   // a sample every frame at the host's 60 frames a second

// The journals a crash now would leave for recovery (a saved run's journal, renamed ".old"
// until the next Record or quit deletes it, is none of them).
std::vector<std::string> journalsIn(const fs::path &data) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(data)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("ZephraneRecorderSafetyNet", 0) == 0 && entry.path().extension() != ".old") names.push_back(name);
    }
    return names;
}

#ifndef _WIN32
// The files of `data` this process holds open, by name.
std::vector<std::string> openFilesIn(const fs::path &data) {
    std::vector<std::string> names;
    std::error_code ignored;
    const fs::path folder = fs::canonical(data, ignored);
    for (const auto &fd : fs::directory_iterator("/proc/self/fd", ignored)) {
        fs::path target = fs::read_symlink(fd.path(), ignored);
        if (target.parent_path() == folder) names.push_back(target.filename().string());
    }
    return names;
}
#endif

bool anySafetyNetFileIn(const fs::path &data) {
    for (const auto &entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("ZephraneRecorderSafetyNet", 0) == 0) return true;
    return false;
}

size_t count(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}


class SafetyNet : public RecorderTest {
protected:
    void recordFor(double seconds, const std::string &ini = kLoggingIni) {
        RunStart how;
        how.ini = ini;
        startRun(how);
        pilot.flyBesideTheJournal(static_cast<int>(seconds * kPerSecond + 0.5));
    }
    // The slots filled by someone else's files once the recorder has started: no journal fits.
    void fillEverySlot() {
        for (int slot = 1; slot <= 8; ++slot) writeText(safetyNetFile(dataDirectory(), slot), "taken");
    }
};

TEST_F(SafetyNet, DuringARunItHoldsTheRunsHeaderAndEverySampleUpToTheLastSecond) {
    recordFor(5.5);
    int kept = keptSamples();
    std::string net = readText(safetyNetFile(dataDirectory()));
    ASSERT_GE(net.size(), sizeof(ZPR_SafetyNetHeader));
    ZPR_SafetyNetHeader h;
    std::memcpy(&h, net.data(), sizeof h);
    EXPECT_EQ(std::memcmp(h.Magic, kSafetyNetMagic, sizeof h.Magic), 0);
    EXPECT_EQ(h.Version, kSafetyNetVersion);
    EXPECT_STREQ(h.TargetName, "Recording_001.zrf");
    size_t records = (net.size() - sizeof h) / 144;
    EXPECT_EQ((net.size() - sizeof h) % 144, 0u) << "whole records only";
    EXPECT_GE(static_cast<int>(records), kept - kPerSecond);
    EXPECT_LE(static_cast<int>(records), kept);

    press(" Stop");
    zrf::Recording r = readRecording(recordingFile());
    EXPECT_EQ(std::memcmp(&r.header, &h.Recording, sizeof r.header), 0) << "the header Stop wrote";
    ASSERT_GE(r.records.size(), records);
    EXPECT_EQ(std::memcmp(r.records.data(), net.data() + sizeof h, records * 144), 0) << "the samples Stop wrote";
    EXPECT_TRUE(journalsIn(dataDirectory()).empty()) << "a successful Stop retires it";
    createFile();
    press(" Record");
    EXPECT_EQ(journalsIn(dataDirectory()), std::vector<std::string>{"ZephraneRecorderSafetyNet1.bin"})
        << "the next run's journal, the retired one deleted";
    EXPECT_FALSE(fs::exists(safetyNetFile(dataDirectory(), 1, ".old")));
    press(" Stop");
    sim.unload();
    EXPECT_FALSE(anySafetyNetFileIn(dataDirectory())) << "nothing is left once X-Plane has quit";
}

TEST_F(SafetyNet, NoFrameWritesMoreThanASecondsWorthAndWritesComeOnceASecond) {
    recordFor(1.0);
    std::uintmax_t before = fs::file_size(safetyNetFile(dataDirectory()));
    int writes = 0, framesSinceWrite = 0, shortestGap = 1 << 30;
    for (int frame = 0; frame < 10 * kPerSecond; ++frame) {
        pilot.flyBesideTheJournal(1);
        ++framesSinceWrite;
        std::uintmax_t now = fs::file_size(safetyNetFile(dataDirectory()));
        if (now == before) continue;
        EXPECT_LE(now - before, 144u * (kPerSecond + 1)) << "frame " << frame;
        if (writes++ > 0) shortestGap = std::min(shortestGap, framesSinceWrite);
        framesSinceWrite = 0;
        before = now;
    }
    EXPECT_GE(writes, 9);
    EXPECT_GE(shortestGap, kPerSecond) << "more than one write a second";
}

// A fresh X-Plane, three seconds of a run, Stop: the file's bytes. With `netOff` every journal
// slot is taken before Record, so the run has no safety net.
std::string threeSecondRecording(bool netOff) {
    xphost::SimulatedXPlane sim;
    RecorderDriver pilot(sim);
    createDataDirectory(sim);
    pilot.writeConfiguration(kEveryFrameIni);
    installRecorder(sim);
    sim.flight().start();
    if (!pilot.run() || !pilot.createFile("flight")) return "";
    if (netOff)
        for (int slot = 1; slot <= 8; ++slot) writeText(safetyNetFile(pilot.dataDirectory(), slot), "taken");
    if (!pilot.press(" Record")) return "";
    sim.runFor(3.0);
    if (!netOff && !fs::exists(safetyNetFile(pilot.dataDirectory()))) return "no net";
    pilot.press(" Stop");
    return readText(pilot.dataDirectory() / "flight.zrf");
}

TEST(SafetyNetOnOrOff, StopWritesTheSameBytesWithTheNetAsWithout) {
    std::string withNet = threeSecondRecording(false), withoutNet = threeSecondRecording(true);
    ASSERT_GT(withNet.size(), 280u + 144u * 100u);
    EXPECT_TRUE(withNet == withoutNet) << withNet.size() << " bytes with the net, " << withoutNet.size() << " without";
}

TEST_F(SafetyNet, AFileClosedUnwrittenStaysEmptyAndNoNetAppearsWithoutRecord) {
    start(kLoggingIni);
    openRecorder();
    createFile();
    sim.runFor(3.0);
    createFile();
    sim.runFor(1.0);
    EXPECT_EQ(fs::file_size(recordingFile(1)), 0u);
    EXPECT_FALSE(anySafetyNetFileIn(dataDirectory()));
}

TEST_F(SafetyNet, WithNoFreeNetFileTheRunGoesOnInMemoryAndOneEntrySaysProtectionIsOff) {
    start(kLoggingIni);
    openRecorder();
    fillEverySlot();
    createFile();
    press(" Record");
    sim.runFor(5.0);
    int kept = keptSamples();
    EXPECT_GT(kept, 3 * kPerSecond);
    EXPECT_EQ(count(logText(), kNetOff), 1u) << logText();
    EXPECT_EQ(count(sim.debugOutput(), kNetOff), 1u);
    EXPECT_FALSE(pilot.visible(" OK")) << "no message for it";
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile()).records.size(), static_cast<size_t>(kept));
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(readText(safetyNetFile(dataDirectory(), slot)), "taken");
}

TEST_F(SafetyNet, WithNoFreeNetFileARefusedStopAndTheQuitAfterItSayNothingMoreAboutProtection) {
#ifdef _WIN32
    GTEST_SKIP() << "the refused Stop is a POSIX file-size limit";
#else
    start(kLoggingIni);
    openRecorder();
    fillEverySlot();
    createFile();
    press(" Record");
    sim.runFor(2.0);
    {
        FileSizeLimit full(1000);
        press(" Stop");
    }
    ASSERT_TRUE(messageShown("Unable to write Data File."));
    sim.unload();
    // The debug channel, since the full disk also refused the log's later entries.
    std::string debug = sim.debugOutput();
    EXPECT_EQ(count(debug, kNetOff), 1u) << debug;
    EXPECT_NE(debug.find("samples could not be kept for the next start"), std::string::npos) << debug;
#endif
}

TEST_F(SafetyNet, APilotWhoStopsAndAtOnceRecordsAgainGetsTheNewRunsFirstWriteASecondAfterRecord) {
    recordFor(1.6);   // a write at the first call, then 0.6 s on the way to the next
    press(" Stop");
    createFile();
    press(" Record");   // before the next flight loop: no idle second in between
    const fs::path net = safetyNetFile(dataDirectory());
    ASSERT_TRUE(fs::exists(net));
    const std::uintmax_t atRecord = fs::file_size(net);
    int frames = 0;
    while (frames < 3 * kPerSecond && fs::file_size(net) == atRecord) {
        pilot.flyBesideTheJournal(1);
        ++frames;
    }
    EXPECT_GE(frames, kPerSecond - 1) << "the first run's part second counted towards the new run's write";
    EXPECT_LT(frames, 3 * kPerSecond) << "no write at all";
}

TEST_F(SafetyNet, ALinkPlantedAtTheJournalsNameNeverTakesTheJournalOutOfTheDataFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights a Windows user seldom has";
#else
    const fs::path outside = sim.root() / "Resources" / "outside.bin";
    for (bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "a link leading nowhere" : "a link to someone's file");
        fs::remove(outside);
        if (!dangling) writeText(outside, "someone's file");
        fs::remove(safetyNetFile(dataDirectory(), 1));
        fs::create_symlink(outside, safetyNetFile(dataDirectory(), 1));
        if (dangling) {
            recordFor(2.0);
        } else {
            createFile();
            press(" Record");
            sim.runFor(2.0);
        }
        pilot.waitForTheJournal();
        EXPECT_TRUE(fs::is_symlink(safetyNetFile(dataDirectory(), 1)));
        if (dangling) {
            EXPECT_FALSE(fs::exists(outside)) << "the journal was written through the link";
        } else {
            EXPECT_EQ(readText(outside), "someone's file");
        }
        EXPECT_GT(fs::file_size(safetyNetFile(dataDirectory(), 2)), sizeof(ZPR_SafetyNetHeader)) << "the next slot's journal";
        press(" Stop");
    }
#endif
}

TEST_F(SafetyNet, WithTheDataFolderRemovedTheRunGoesOnAndTheDebugChannelSaysProtectionIsOff) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps a folder that holds an open file";
#else
    start(kLoggingIni);
    openRecorder();
    createFile();
    sim.runFor(1.0);
    fs::remove_all(dataDirectory());
    press(" Record");
    sim.runFor(3.0);
    EXPECT_GT(keptSamples(), kPerSecond);
    EXPECT_EQ(count(sim.debugOutput(), kNetOff), 1u) << sim.debugOutput();
    EXPECT_FALSE(pilot.visible(" OK"));
#endif
}

TEST_F(SafetyNet, ADiskFullMidRunSwitchesItOffOnceAndTheStopStillSavesEverySample) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is a POSIX file-size limit";
#else
    recordFor(3.0);
    int kept = 0;
    {
        FileSizeLimit full(fs::file_size(safetyNetFile(dataDirectory())) + 144 * 10);
        pilot.flyBesideTheJournal(5 * kPerSecond);   // each refusal logged on the simulator's thread
        kept = keptSamples();
    }
    EXPECT_EQ(count(logText(), kNetOff), 1u) << logText();
    EXPECT_FALSE(pilot.visible(" OK"));
    press(" Stop");
    EXPECT_EQ(readRecording(recordingFile()).records.size(), static_cast<size_t>(kept));
    EXPECT_TRUE(journalsIn(dataDirectory()).empty()) << "the Stop retires what the net had written";
#endif
}

// Samples waiting for a file of their own, left by Quit or by a Stop whose file went: the
// journal names the file chosen for them within a second, so a crash before that file's Stop
// recovers them into it.
struct SamplesLeftWaiting {
    const char *story;
    void (*leave)(RecorderDriver &pilot, const fs::path &recording);
};
ZR_PRINTS_STORY(SamplesLeftWaiting)

class JournalOfWaitingSamples : public SafetyNet, public ::testing::WithParamInterface<SamplesLeftWaiting> {};

TEST_P(JournalOfWaitingSamples, TheJournalNamesTheFileChosenForThemWithinASecond) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows deletes no file that is open";
#else
    recordFor(2.0);
    const int kept = keptSamples();
    GetParam().leave(pilot, recordingFile());
    ASSERT_TRUE(pilot.run());
    createFile("Second");
    sim.runFor(1.5);
    pilot.waitForTheJournal();
    std::string net = readText(safetyNetFile(dataDirectory()));
    ASSERT_GE(net.size(), sizeof(ZPR_SafetyNetHeader));
    ZPR_SafetyNetHeader h;
    std::memcpy(&h, net.data(), sizeof h);
    EXPECT_STREQ(h.TargetName, "Second.zrf");
    EXPECT_EQ(net.size(), sizeof h + 144u * static_cast<size_t>(kept)) << "every waiting sample";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Stories, JournalOfWaitingSamples,
    ::testing::Values(SamplesLeftWaiting{"after Quit", [](RecorderDriver &p, const fs::path &) { ASSERT_TRUE(p.quit()); }},
                      SamplesLeftWaiting{"after a Stop refused because its file was deleted",
                                         [](RecorderDriver &p, const fs::path &recording) {
                                             fs::remove(recording);
                                             ASSERT_TRUE(p.press(" Stop"));
                                             ASSERT_TRUE(p.messageShown("Unable to write Data File."));
                                             ASSERT_TRUE(p.press(" OK"));
                                         }}),
    StoryName{});

TEST_F(SafetyNet, TheSaveFileListAndTheBatchRenameLeaveTheNetsAlone) {
    start(kLoggingIni);
    openRecorder();
    createFile("flight");
    sim.runFor(1.0);
    const std::string journal = "a journal kept for the next start";
    writeText(safetyNetFile(dataDirectory(), 1), journal);
    writeText(safetyNetFile(dataDirectory(), 2), journal);
    writeText(dataDirectory() / "BatchAircraftNameChangeList.txt",
              "ZephraneRecorderSafetyNet1.bin\nAircraft/Other/Other.acf\n"
              "./zephranerecordersafetynet2.BIN\nAircraft/Other/Other.acf\n"
              "flight.zrf\nAircraft/Other/Other.acf\n");
    press(" Record");
    sim.runFor(1.0);
    press(" Stop");
    press(" Batch Change Aircraft Names");
    EXPECT_EQ(readText(safetyNetFile(dataDirectory(), 1)), journal);
    EXPECT_EQ(readText(safetyNetFile(dataDirectory(), 2)), journal);
    EXPECT_NE(logText().find("Refused 'ZephraneRecorderSafetyNet1.bin': it is one of the recorder's own files"),
              std::string::npos)
        << logText();
    EXPECT_NE(logText().find("Refused './zephranerecordersafetynet2.BIN'"), std::string::npos);
    const std::string sep = sim.separator();
    EXPECT_EQ(readRecording(dataDirectory() / "flight.zrf").aircraftPath(), "Aircraft" + sep + "Other" + sep + "Other.acf")
        << "the list's recordings are renamed";

    press(" OK");
    sim.runFor(1.0);
    press(" Create File");
    std::vector<std::string> rows = pilot.listedRows();
    EXPECT_EQ(rows, std::vector<std::string>{"flight.zrf"});
}

// --- X-Plane quitting with samples it could not save, and the start after it ---------------

class QuitWithUnsavedSamples : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeTemporaryFolder("xplane-twice");
        ASSERT_FALSE(root.empty());
        startXPlane();
        createDataDirectory(*sim);
    }
    void TearDown() override {
        pilot.reset();
        sim.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void startXPlane() {
        pilot.reset();
        sim.reset();
        xphost::SimOptions options;
        options.existingRoot = root;
        sim.emplace(options);
        pilot.emplace(*sim);
    }
    fs::path data() const { return dataDirectory(*sim); }
    int recordFor(double seconds, const std::string &ini) {
        pilot->writeConfiguration(ini);
        installRecorder(*sim);
        EXPECT_TRUE(pilot->run());
        EXPECT_TRUE(pilot->createFile("Recording_001"));
        EXPECT_TRUE(pilot->press(" Record"));
        pilot->flyBesideTheJournal(static_cast<int>(seconds * kPerSecond + 0.5));
        return pilot->keptSamples();
    }
    // The next start: the recording in its file, and the first Run says so.
    void expectRecoveredAtNextStart(size_t fewest, size_t most) {
        startXPlane();
        installRecorder(*sim);
        zrf::Recording r = readRecording(data() / "Recording_001.zrf");
        EXPECT_GE(r.records.size(), fewest);
        EXPECT_LE(r.records.size(), most);
        EXPECT_EQ(r.fileSize, 280u + 144u * r.records.size());
        EXPECT_NE(pilot->logText().find("recovered: " + std::to_string(r.records.size()) + " samples into Recording_001.zrf"),
                  std::string::npos)
            << pilot->logText();
        ASSERT_TRUE(pilot->run());
        EXPECT_TRUE(pilot->messageShown("Recording recovered: Recording_001.zrf"));
        EXPECT_TRUE(!anySafetyNetFileIn(data()));
    }

    fs::path root;
    std::optional<xphost::SimulatedXPlane> sim;
    std::optional<RecorderDriver> pilot;
};

TEST_F(QuitWithUnsavedSamples, AfterARefusedStopTheSamplesAreKeptAndTheNextStartSavesThemAll) {
#ifdef _WIN32
    GTEST_SKIP() << "the refused Stop is a POSIX file-size limit";
#else
    int kept = recordFor(3.0, kLoggingIni);
    {
        FileSizeLimit full(1000);
        pilot->press(" Stop");
    }
    ASSERT_TRUE(pilot->messageShown("Unable to write Data File."));
    sim->unload();   // X-Plane quits, no new file created
    std::string log = pilot->logText();
    EXPECT_NE(log.find(std::to_string(kept) + " samples not saved are kept in ZephraneRecorderSafetyNet1.bin; "
                                              "the next start saves them into Recording_001.zrf."),
              std::string::npos)
        << log;
    expectRecoveredAtNextStart(static_cast<size_t>(kept), static_cast<size_t>(kept));
#endif
}

TEST_F(QuitWithUnsavedSamples, AFailedSaveAtQuitReachesTheLogAndTheDebugChannelWhateverTheSettings) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is a POSIX file-size limit";
#else
    recordFor(3.0, "[CONFIG]\nFRAMERATE = -1\n[DEBUG]\nDEBUGLOGGINGLEVEL = 0\n");
    pilot->flyBesideTheJournal(kPerSecond / 2);   // half a second kept since the journal's last write
    int kept = pilot->keptSamples();
    std::string debug;
    {
        FileSizeLimit full(1000);   // neither the recording nor the rest of the journal fits
        sim->unload();
        debug = sim->debugOutput();
    }
    const char kFailed[] = "X-Plane is quitting and the recording could not be saved into Recording_001.zrf.";
    EXPECT_NE(pilot->logText().find(kFailed), std::string::npos) << pilot->logText();
    EXPECT_NE(debug.find(kFailed), std::string::npos) << debug;
    EXPECT_NE(debug.find("samples could not be kept for the next start"), std::string::npos) << debug;
    expectRecoveredAtNextStart(static_cast<size_t>(kept - kPerSecond), static_cast<size_t>(kept));
#endif
}

TEST_F(QuitWithUnsavedSamples, APlaneLoadedDuringTheRunIsTheAircraftTheNextStartSavesWithEverySample) {
#ifdef _WIN32
    GTEST_SKIP() << "the refused Stop is a POSIX file-size limit";
#else
    recordFor(2.0, kLoggingIni);
    sim->loadUserAircraft("Aircraft/General Aviation/Baron 58/Baron_58.acf");
    pilot->flyBesideTheJournal(2 * kPerSecond);
    int kept = pilot->keptSamples();
    {
        FileSizeLimit full(1000);
        pilot->press(" Stop");
    }
    ASSERT_TRUE(pilot->messageShown("Unable to write Data File."));
    sim->unload();
    startXPlane();
    installRecorder(*sim);
    zrf::Recording r = readRecording(data() / "Recording_001.zrf");
    const std::string sep = sim->separator();
    EXPECT_EQ(r.aircraftPath(), "Aircraft" + sep + "General Aviation" + sep + "Baron 58" + sep + "Baron_58.acf");
    EXPECT_EQ(r.records.size(), static_cast<size_t>(kept)) << "every sample, those after the new header included";
    EXPECT_EQ(r.fileSize, 280u + 144u * r.records.size());
#endif
}

TEST_F(QuitWithUnsavedSamples, ARefusedStopThenANewFileThenAQuitOnAFullDiskSavesTheSamplesIntoTheNewFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is a POSIX file-size limit";
#else
    recordFor(3.0, kLoggingIni);
    pilot->flyBesideTheJournal(kPerSecond / 2);   // half a second the journal does not hold yet
    int kept = pilot->keptSamples();
    {
        FileSizeLimit full(1000);   // neither the recording nor the journal's rest fits
        pilot->press(" Stop");
    }
    ASSERT_TRUE(pilot->messageShown("Unable to write Data File."));
    ASSERT_TRUE(pilot->press(" OK"));
    sim->runFor(1.0);
    ASSERT_TRUE(pilot->createFile("Second"));   // the message's advice: another file, Stop again
    pilot->waitForTheJournal();
    {
        FileSizeLimit full(1000);   // X-Plane quits before that Stop, and the disk is still full
        sim->unload();
    }
    // The debug channel: the full disk cut the log short.
    EXPECT_NE(sim->debugOutput().find("the recording could not be saved into Second.zrf."), std::string::npos)
        << sim->debugOutput();
    startXPlane();
    installRecorder(*sim);
    zrf::Recording r = readRecording(data() / "Second.zrf");
    EXPECT_GE(r.records.size(), static_cast<size_t>(kept - kPerSecond));
    EXPECT_LE(r.records.size(), static_cast<size_t>(kept));
    EXPECT_EQ(r.fileSize, 280u + 144u * r.records.size());
    EXPECT_EQ(fs::file_size(data() / "Recording_001.zrf"), 0u) << "the file the samples left";
    ASSERT_TRUE(pilot->run());
    EXPECT_TRUE(pilot->messageShown("Recording recovered: Second.zrf"));
#endif
}

// Stop at once after Record, before the first sample, on a disk that refuses the file: the
// run's journal is still open, with nothing in it but its header.
TEST_F(QuitWithUnsavedSamples, AStopRefusedBeforeTheFirstSampleThenAQuitClosesTheJournal) {
#ifdef _WIN32
    GTEST_SKIP() << "the refused Stop is a POSIX file-size limit; the open files are read from /proc";
#else
    recordFor(0.0, kLoggingIni);
    ASSERT_EQ(pilot->keptSamples(), 0);
    {
        FileSizeLimit full(100);   // not even the recording's header fits
        pilot->press(" Stop");
    }
    ASSERT_TRUE(pilot->messageShown("Unable to write Data File."));
    sim->unload();
    EXPECT_EQ(openFilesIn(data()), std::vector<std::string>{}) << "X-Plane has quit and the recorder still holds them";
    EXPECT_NE(pilot->logText().find("0 samples not saved are kept in ZephraneRecorderSafetyNet1.bin; "
                                    "the next start saves them into Recording_001.zrf."),
              std::string::npos)
        << pilot->logText();
    expectRecoveredAtNextStart(0, 0);   // the header-only file the Stop would have written
#endif
}

TEST_F(QuitWithUnsavedSamples, AQuitThatSavesLeavesNoNetAndTheNextStartRecoversNothing) {
    int kept = recordFor(3.0, kLoggingIni);
    sim->unload();
    EXPECT_EQ(readRecording(data() / "Recording_001.zrf").records.size(), static_cast<size_t>(kept));
    EXPECT_TRUE(!anySafetyNetFileIn(data()));
    startXPlane();
    installRecorder(*sim);
    EXPECT_EQ(pilot->logText().find("recovered"), std::string::npos);
    ASSERT_TRUE(pilot->run());
    EXPECT_FALSE(pilot->visible(" OK")) << "nothing to tell";
}

}  // namespace
