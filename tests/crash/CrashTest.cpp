// X-Plane crashing for real: a child process flies a circuit with the recorder and is killed
// at a chosen moment (SIGKILL; TerminateProcess under wine); then a new X-Plane on the same
// folder starts the recorder, which completes the recording from its safety net. Each case
// checks the file byte for byte against the samples the child flew, the log and the message.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "ChildProcess.h"
#include "CrashFlight.h"

using namespace zrcrash;
namespace fs = std::filesystem;

namespace {

std::string childProgram() { return ZR_CRASH_CHILD; }

// What the recorder saves of the circuit when nothing goes wrong: the reference every
// recovered file must be the beginning of.
const zrf::Recording &fullCircuit() {
    static std::optional<zrf::Recording> recording;
    if (!recording) {
        xphost::SimulatedXPlane sim;
        zrtest::RecorderDriver pilot(sim);
        if (beginCircuit(sim, pilot)) {
            sim.runFor(600.0);
            pilot.press(" Stop");
        }
        recording = zrtest::readRecording(zrtest::dataDirectory(sim) / kRecording);
    }
    return *recording;
}

// An X-Plane folder that outlives the processes using it.
class CrashedXPlane : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(fullCircuit().records.size(), 600u * kSamplesPerSecond - 2 * kSamplesPerSecond);
        root = zrtest::makeTemporaryFolder("crashed-xplane");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(root, ignored);
        else std::cerr << "the crashed X-Plane folder is kept: " << root.string() << "\n";
    }

    // Starts the child; the samples it had kept when it reached its moment.
    int crash(const std::string &moment, double seconds, bool killsItself = false) {
        ChildProcess child(childProgram(), {root.string(), moment, std::to_string(seconds)});
        EXPECT_TRUE(child.started());
        std::string line;
        EXPECT_TRUE(child.readLine(&line)) << "the child never reached its moment";
        EXPECT_EQ(line.rfind("kept ", 0), 0u) << line;
        int kept = line.size() > 5 ? std::stoi(line.substr(5)) : -1;
        if (!killsItself) child.kill();
        EXPECT_TRUE(child.waitKilled()) << "the child was not killed";
        return kept;
    }

    // The next start of X-Plane on the folder: the recording is complete, `fewest` to `most`
    // samples, each the circuit's own, and the user is told. `besideKept`: the recording went
    // into a file beside it, which stays as it was, and `file` is that file.
    void expectRecovered(int fewest, int most, const std::string &file = kRecording, const std::string &besideKept = "") {
        xphost::SimulatedXPlane sim(onFolder(root));
        zrtest::RecorderDriver pilot(sim);
        ASSERT_EQ(zrtest::installRecorder(sim).startResult, 1);
        fs::path data = zrtest::dataDirectory(sim);
        zrf::Recording r = zrtest::readRecording(data / file);
        int n = static_cast<int>(r.records.size());
        EXPECT_EQ(r.fileSize, 280u + 144u * r.records.size()) << "a valid recording, nothing else";
        EXPECT_GE(n, fewest) << "more than the last second was lost";
        EXPECT_LE(n, most) << "samples the child never kept";
        const zrf::Recording &full = fullCircuit();
        EXPECT_EQ(std::memcmp(&r.header, &full.header, sizeof r.header), 0) << "the header the run would have written";
        for (int i = 0; i < n && i < static_cast<int>(full.records.size()); ++i)
            ASSERT_EQ(std::memcmp(&r.records[i], &full.records[i], sizeof r.records[i]), 0) << "sample " << i;
        std::string entry = "Zephrane Recorder recovered: " + std::to_string(n) + " samples into " + file;
        EXPECT_NE(pilot.logText().find(entry), std::string::npos) << pilot.logText();
        ASSERT_TRUE(pilot.run());
        EXPECT_TRUE(pilot.messageShown("Recording recovered: " + file));
        EXPECT_TRUE(pilot.messageShown(besideKept.empty() ? std::to_string(n) + " samples kept from X-Plane's stop."
                                                          : std::to_string(n) + " samples; " + besideKept +
                                                                " is kept as it was."));
        for (const auto &entry : fs::directory_iterator(data)) {
            std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == file || name == besideKept || name == "ZephraneRecorder.ini" ||
                        name == "ZephraneRecorderLog.txt")
                << "left behind: " << name;
        }
    }

#ifndef _WIN32
    // Recovery must write more than the host's copy of the plug-in before the limit stops it:
    // a flight long enough for that, killed; the samples it kept.
    int crashWithAJournalLongerThan(std::uintmax_t limit) {
        double seconds = 1.5 * static_cast<double>(limit) / (144.0 * kSamplesPerSecond) + 2.0;
        EXPECT_LT(seconds, 600.0);
        return crash("fly", seconds);
    }
    static std::uintmax_t recoveryKillLimit() { return fs::file_size(zrtest::recorderBinary()) + 64 * 1024; }

    // A start whose recovery dies at the first write past `limit` bytes of any file.
    void dieRecovering(std::uintmax_t limit) {
        ChildProcess child(childProgram(), {root.string(), "recover", std::to_string(limit)});
        std::string line;
        EXPECT_FALSE(child.readLine(&line, 30.0)) << line;
        EXPECT_TRUE(child.waitKilled()) << "recovery ran to its end: the limit did not stop it";
    }
#endif

    fs::path root;
};

struct CrashMoment {
    const char *story;
    const char *moment;
    double seconds;
    bool posixOnly;
    int lostAtMost;   // samples; a second's worth where the crash came between two writes
};
[[maybe_unused]] void PrintTo(const CrashMoment &c, std::ostream *os) { *os << c.story; }

const CrashMoment kMoments[] = {
    {"BeforeTheFirstSecond", "fly", 0.5, false, kSamplesPerSecond},
    {"MidRun", "fly", 30.4, false, kSamplesPerSecond},
    {"RightAfterAOneSecondWrite", "after-write", 10.0, false, 0},
    {"DuringStop", "stop", 10.0, true, kSamplesPerSecond},
    {"AfterARefusedStop", "refused-stop", 10.0, true, kSamplesPerSecond},
    // The last second and the write in flight, which holds the second before it.
    {"DuringASlowJournalWrite", "slow-disk", 3.0, true, 2 * kSamplesPerSecond},
};

class CrashAt : public CrashedXPlane, public ::testing::WithParamInterface<CrashMoment> {};

TEST_P(CrashAt, TheNextStartCompletesTheRecordingLosingAtMostTheLastSecond) {
    const CrashMoment &c = GetParam();
#ifdef _WIN32
    if (c.posixOnly) GTEST_SKIP() << "the moment is reached through a POSIX file-size limit";
#endif
    int kept = crash(c.moment, c.seconds, std::strcmp(c.moment, "stop") == 0);
    ASSERT_GE(kept, 0);
    expectRecovered(kept - c.lostAtMost, kept);
}

INSTANTIATE_TEST_SUITE_P(Moments, CrashAt, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<CrashMoment> &info) { return std::string(info.param.story); });


TEST_F(CrashedXPlane, ACrashDuringRecoveryIsRecoveredAgainWithNothingTwiceOrLost) {
#ifdef _WIN32
    GTEST_SKIP() << "the moment is reached through a POSIX file-size limit";
#else
    std::uintmax_t limit = recoveryKillLimit();
    int kept = crashWithAJournalLongerThan(limit);
    dieRecovering(limit);
    expectRecovered(kept - kSamplesPerSecond, kept);
#endif
}

// The recording's name holds another flight, so recovery writes beside it, and dies doing so:
// the journal it read is as it was, and the next start puts the flight beside the name once.
TEST_F(CrashedXPlane, AStartKilledWhileRecoveringBesideATakenNameLeavesTheJournalAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "the moment is reached through a POSIX file-size limit";
#else
    std::uintmax_t limit = recoveryKillLimit();
    int kept = crashWithAJournalLongerThan(limit);
    const fs::path data = root / "Resources" / "plugins" / "Zephrane";
    const std::string anotherFlight(5000, 'x');
    zrtest::writeText(data / kRecording, anotherFlight);
    const fs::path journal = zrtest::safetyNetFile(data);
    const std::string journalBytes = zrtest::readText(journal);
    dieRecovering(limit);
    EXPECT_TRUE(zrtest::readText(journal) == journalBytes) << "the journal was written to";
    expectRecovered(kept - kSamplesPerSecond, kept, "Recording_001_recovered.zrf", kRecording);
    EXPECT_TRUE(zrtest::readText(data / kRecording) == anotherFlight);
#endif
}

}  // namespace
