// The next start after a crash, when what the crash left is not a clean journal: a journal cut
// mid-record, too short, not the recorder's, torn, naming a file outside the data folder or
// one the disk will not take, two of them, the traces of a recovery that itself died. Recovery
// keeps every whole record it can trust, refuses the rest with a log entry, never writes
// outside the data folder and always lets X-Plane start.
#include <cstring>

#include "files/SafetyNetFormat.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingFixture.h"
#include "support/Recorder.h"

using namespace zrtest;
namespace fs = std::filesystem;

namespace {

ZPR_DataPoint sample(int i) {
    ZPR_DataPoint p{};
    p.Latitude = 47.0 + i * 1e-4;
    p.Longitude = 8.0 - i * 1e-4;
    p.Altitude = 1500.0 + i;
    p.Heading = static_cast<float>(i % 360);
    p.ElapsedTime = 39600.0f + i / 25.0f;
    p.LandingLights = i & 1;
    return p;
}

// Written here from the format alone, check included, as a crashed recorder would have left it.
uint32_t fnv1a(const void *data, size_t n) {
    const unsigned char *b = static_cast<const unsigned char *>(data);
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < n; ++i) hash = (hash ^ b[i]) * 16777619u;
    return hash;
}

std::string journal(const std::string &target, int records) {
    ZPR_SafetyNetHeader h{};
    std::memcpy(h.Magic, "ZRNET\r\n\x1a", 8);
    h.Version = 1;
    h.RecordSize = 144;
    std::strncpy(h.TargetName, target.c_str(), sizeof h.TargetName - 1);
    h.Recording = recorderHeader();
    h.Check = fnv1a(&h, offsetof(ZPR_SafetyNetHeader, Check));
    std::string bytes(reinterpret_cast<const char *>(&h), sizeof h);
    for (int i = 0; i < records; ++i) {
        ZPR_DataPoint p = sample(i);
        bytes.append(reinterpret_cast<const char *>(&p), sizeof p);
    }
    return bytes;
}

// The recording Stop would have written of the journal's first `records` samples.
std::string recording(int records) {
    std::vector<ZPR_DataPoint> samples;
    for (int i = 0; i < records; ++i) samples.push_back(sample(i));
    return recordingBytes(recorderHeader(), samples);
}

const char kNet1[] = "ZephraneRecorderSafetyNet1.bin";
const char kNet3[] = "ZephraneRecorderSafetyNet3.bin";

struct Leftover {
    std::string name;       // in the data folder; a name ending in "/" is made a folder
    std::string bytes;
};
struct Outcome {
    std::string name;       // a recording the start must leave, holding `records` samples
    int records;
};
struct DamagedCase {
    const char *story;
    std::vector<Leftover> left;
    std::vector<Outcome> files;
    std::vector<std::string> logEntries;   // each must be in the log
    std::string message;                   // line 1 of the first Run's message; "" for none
};
ZR_PRINTS_STORY(DamagedCase)

std::string cut(std::string bytes, size_t n) { return bytes.substr(0, bytes.size() - n); }
std::string flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

const DamagedCase kCases[] = {
    {"ACleanJournalBecomesItsFile",
     {{kNet1, journal("circuit.zrf", 40)}},
     {{"circuit.zrf", 40}},
     {"Zephrane Recorder recovered: 40 samples into circuit.zrf"},
     "Recording recovered: circuit.zrf"},
    {"AJournalCutMidRecordGivesEveryWholeRecord",
     {{kNet1, cut(journal("circuit.zrf", 40), 100)}},
     {{"circuit.zrf", 39}},
     {"ends in a cut record; its 44 bytes are left out", "recovered: 39 samples into circuit.zrf"},
     "Recording recovered: circuit.zrf"},
    {"AJournalShorterThanAHeaderIsRefusedAndRemoved",
     {{kNet1, journal("circuit.zrf", 0).substr(0, 100)}},
     {},
     {"Safety net ZephraneRecorderSafetyNet1.bin refused, shorter than its header; removed."},
     ""},
    {"AFileThatIsNotTheRecordersIsRefused",
     {{kNet1, std::string(556, 'P') + recording(3)}},
     {},
     {"refused, not a safety net this recorder wrote; removed."},
     ""},
    {"ATornHeaderIsRefused",
     {{kNet1, flipped(journal("circuit.zrf", 10), 20)}},
     {},
     {"refused, not a safety net this recorder wrote"},
     ""},
    {"AnEmptiedJournalIsDroppedWithoutAWord",
     {{kNet1, ""}},
     {},
     {},
     ""},
    {"ANameClimbingOutOfTheDataFolderIsRefusedAndTheSamplesKept",
     {{kNet1, journal("../../escaped.zrf", 12)}},
     {{"Recovered_001.zrf", 12}},
     {"Safety net names '../../escaped.zrf', not a file of the Zephrane folder; recovering into Recovered_001.zrf."},
     "Recording recovered: Recovered_001.zrf"},
    {"AnAbsoluteNameIsRefused",
     {{kNet1, journal("/tmp/escaped.zrf", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"not a file of the Zephrane folder"},
     "Recording recovered: Recovered_001.zrf"},
    {"TheSettingsFileIsNeverOverwritten",
     {{kNet1, journal("ZephraneRecorder.ini", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'ZephraneRecorder.ini', not a file of the Zephrane folder"},
     "Recording recovered: Recovered_001.zrf"},
    {"TheSettingsFileInAnotherCaseIsNeverOverwritten",
     {{kNet1, journal("zephranerecorder.INI", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'zephranerecorder.INI', not a file of the Zephrane folder"},
     "Recording recovered: Recovered_001.zrf"},
    {"AJournalNeverRecoversOverAnotherJournal",
     {{kNet1, journal("ZephraneRecorderSafetyNet2.old", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'ZephraneRecorderSafetyNet2.old', not a file of the Zephrane folder"},
     "Recording recovered: Recovered_001.zrf"},
    {"ARecordingNamedLikeAJournalIsRecoveredUnderItsOwnName",
     {{kNet1, journal("ZephraneRecorderSafetyNetA.zrf", 6)}},
     {{"ZephraneRecorderSafetyNetA.zrf", 6}},
     {"recovered: 6 samples into ZephraneRecorderSafetyNetA.zrf"},
     "Recording recovered: ZephraneRecorderSafetyNetA.zrf"},
    {"ARecordingNamedLikeAJournalWithZrfAfterItIsRecoveredUnderItsOwnName",
     {{kNet1, journal("ZephraneRecorderSafetyNet1.bin.zrf", 6)}},
     {{"ZephraneRecorderSafetyNet1.bin.zrf", 6}},
     {"recovered: 6 samples into ZephraneRecorderSafetyNet1.bin.zrf"},
     "Recording recovered: ZephraneRecorderSafetyNet1.bin.zrf"},
    {"ACopyLeftByACrashOnItsWayOverARecordingIsRemoved",
     {{"circuit.zrf", recording(3)}, {"ZephraneRecorderCopy-00112233445566ff.tmp", recording(7).substr(0, 500)}},
     {{"circuit.zrf", 3}},
     {},
     ""},
    {"AFileThatCannotBeWrittenGetsANewFileBesideIt",
     {{"circuit.zrf/", ""}, {kNet1, journal("circuit.zrf", 8)}},
     {{"circuit_recovered.zrf", 8}},
     {"circuit.zrf cannot be written; recovering into circuit_recovered.zrf beside it.",
      "recovered: 8 samples into circuit_recovered.zrf"},
     "Recording recovered: circuit_recovered.zrf"},
    {"TwoJournalsGiveTwoRecordings",
     {{kNet1, journal("first.zrf", 4)}, {kNet3, journal("second.zrf", 9)}},
     {{"first.zrf", 4}, {"second.zrf", 9}},
     {"recovered: 4 samples into first.zrf", "recovered: 9 samples into second.zrf"},
     "Recording recovered: first.zrf"},
    {"ARecoveryThatDiedBeforeItsRenameIsDoneAgain",
     {{"ZephraneRecorderSafetyNet1.tmp", recording(7).substr(0, 500)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     "Recording recovered: circuit.zrf"},
    {"ARecoveryThatDiedAfterWritingTheFileRecordsNothingTwice",
     {{"circuit.zrf", recording(20)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     "Recording recovered: circuit.zrf"},
    {"AStopCutOffByTheCrashGivesItsLongerStart",
     {{"circuit.zrf", cut(recording(30), 50)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 29}},
     {"recovered: 29 samples into circuit.zrf"},
     "Recording recovered: circuit.zrf"},
    {"AnOlderFileOfTheSameNameIsReplaced",
     {{"circuit.zrf", std::string(5000, 'x')}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     "Recording recovered: circuit.zrf"},
};

class DamagedJournal : public RecorderTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedJournal, RecoveryKeepsWhatItCanTrustAndXPlaneStarts) {
    const DamagedCase &c = GetParam();
    for (const Leftover &l : c.left) {
        if (!l.name.empty() && l.name.back() == '/') fs::create_directories(dataDirectory() / l.name);
        else writeText(dataDirectory() / l.name, l.bytes);
    }
    ASSERT_EQ(start(kVerboseIni).startResult, 1);

    for (const Outcome &o : c.files) {
        std::string bytes = readText(dataDirectory() / o.name);
        EXPECT_EQ(bytes, recording(o.records)) << o.name << ": the recording Stop would have written";
    }
    std::string log = logText();
    for (const std::string &entry : c.logEntries) EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
    for (const auto &entry : fs::directory_iterator(dataDirectory())) {
        std::string name = entry.path().filename().string();
        for (int slot = 1; slot <= 8; ++slot)
            for (const char *extension : {".bin", ".tmp", ".old"})
                EXPECT_NE(name, "ZephraneRecorderSafetyNet" + std::to_string(slot) + extension) << "left behind";
        EXPECT_EQ(name.rfind("ZephraneRecorderCopy-", 0), std::string::npos) << "left behind: " << name;
    }
    EXPECT_FALSE(fs::exists(sim.root() / "Resources" / "escaped.zrf"));
    EXPECT_FALSE(fs::exists(dataDirectory() / ".." / ".." / "escaped.zrf"));
    EXPECT_EQ(readText(dataDirectory() / "ZephraneRecorder.ini"), kVerboseIni);

    openRecorder();
    if (c.message.empty()) {
        EXPECT_FALSE(pilot.visible(" OK")) << "no message";
    } else {
        EXPECT_TRUE(messageShown(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Leftovers, DamagedJournal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.story); });

class Recovery : public RecorderTest {};

TEST_F(Recovery, ARecoveryTheDiskRefusesKeepsTheJournalAndTheNextStartCompletesIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is a POSIX file-size limit";
#else
    // The host's copy of the plug-in and the log fit on the disk, the recording does not.
    std::uintmax_t room = fs::file_size(recorderBinary()) + 64 * 1024;
    int records = static_cast<int>(room / 144) + 100;
    writeText(dataDirectory() / kNet1, journal("circuit.zrf", records));
    {
        FileSizeLimit full(room);
        ASSERT_EQ(start(kVerboseIni).startResult, 1);
    }
    EXPECT_NE(logText().find("could not recover circuit.zrf from ZephraneRecorderSafetyNet1.bin now; it is kept"),
              std::string::npos)
        << logText();
    EXPECT_TRUE(fs::exists(dataDirectory() / kNet1));
    EXPECT_FALSE(fs::exists(dataDirectory() / "circuit_recovered.zrf")) << "no half-made file beside it";
    openRecorder();
    EXPECT_TRUE(messageShown("Recording not recovered: circuit.zrf"));

    sim.unload();
    ASSERT_EQ(start().startResult, 1);
    EXPECT_EQ(readText(dataDirectory() / "circuit.zrf"), recording(records)) << "into the file it named, as before";
    EXPECT_FALSE(fs::exists(dataDirectory() / kNet1));
#endif
}

}  // namespace
