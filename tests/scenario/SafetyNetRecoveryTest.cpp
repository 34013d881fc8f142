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

std::string samples(int records, int first) {
    std::string bytes;
    for (int i = first; i < first + records; ++i) {
        ZPR_DataPoint p = sample(i);
        bytes.append(reinterpret_cast<const char *>(&p), sizeof p);
    }
    return bytes;
}

// A journal of `records` samples from sample(first) on, naming `target`.
std::string journal(const std::string &target, int records, int first = 0) {
    ZPR_SafetyNetHeader h{};
    std::memcpy(h.Magic, "ZRNET\r\n\x1a", 8);
    h.Version = 1;
    h.RecordSize = 144;
    std::strncpy(h.TargetName, target.c_str(), sizeof h.TargetName - 1);
    h.Recording = recorderHeader();
    h.Check = fnv1a(&h, offsetof(ZPR_SafetyNetHeader, Check));
    return std::string(reinterpret_cast<const char *>(&h), sizeof h) + samples(records, first);
}

// The recording Stop would have written of such a journal.
std::string recording(int records, int first = 0, const ZPR_ZephraneConfig &h = recorderHeader()) {
    return recordingBytes(h, {}) + samples(records, first);
}

const std::string kNet1 = safetyNetFile("", 1).string();
const std::string kNet3 = safetyNetFile("", 3).string();

struct Leftover {
    std::string name;       // in the data folder; a name ending in "/" is made a folder
    std::string bytes;
};
struct Outcome {
    std::string name;       // a recording the start must leave, holding `records` samples
    int records;
    int first = 0;          // from sample(first) on
};
struct Moved {
    std::string from, to;   // a leftover that must now stand at `to`, byte for byte
};
struct DamagedCase {
    const char *story;
    std::vector<Leftover> left;
    std::vector<Outcome> files;
    std::vector<std::string> logEntries;     // each must be in the log
    std::vector<std::string> messageLines;   // the first Run's message; none for no message
    std::vector<std::string> untouched = {}; // leftovers that keep their bytes
    bool saysNothing = false;                // the log names no safety net and no recovery
    std::vector<Moved> moved = {};
};
ZR_PRINTS_STORY(DamagedCase)

std::string cut(std::string bytes, size_t n) { return bytes.substr(0, bytes.size() - n); }
std::string flipped(std::string bytes, size_t at, char with = 0x20) {
    bytes[at] = static_cast<char>(bytes[at] ^ with);
    return bytes;
}

const char kDamaged1[] = "ZephraneRecorderDamagedNet_001.bin";
const std::vector<std::string> kDamagedMessage = {"Recording not recovered: its safety net is damaged.",
                                                  "Its samples are kept in ZephraneRecorderDamagedNet_001.bin; more in the log."};

const DamagedCase kCases[] = {
    {"ACleanJournalBecomesItsFile",
     {{kNet1, journal("circuit.zrf", 40)}},
     {{"circuit.zrf", 40}},
     {"Zephrane Recorder recovered: 40 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf", "40 samples kept from X-Plane's stop."}},
    {"AJournalCutMidRecordGivesEveryWholeRecord",
     {{kNet1, cut(journal("circuit.zrf", 40), 100)}},
     {{"circuit.zrf", 39}},
     {"ends in a cut record; its 44 bytes are left out", "recovered: 39 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"AJournalShorterThanAHeaderIsRefusedAndRemoved",
     {{kNet1, journal("circuit.zrf", 0).substr(0, 100)}},
     {},
     {"Safety net ZephraneRecorderSafetyNet1.bin refused, shorter than its header; removed."},
     {}},
    {"AFileThatIsNotTheRecordersIsMovedAsideWhole",
     {{kNet1, std::string(556, 'P') + recording(3)}},
     {},
     {"Safety net ZephraneRecorderSafetyNet1.bin is damaged (its header fails its check); its 4 samples are kept as "
      "ZephraneRecorderDamagedNet_001.bin."},
     kDamagedMessage, {}, false,
     {{kNet1, kDamaged1}}},
    {"OneDamagedByteInTheMagicIsMendedAndTheFlightRecovered",
     {{kNet1, flipped(journal("circuit.zrf", 10), 2)}},
     {{"circuit.zrf", 10}},
     {"Safety net ZephraneRecorderSafetyNet1.bin has one damaged byte in its header; mended.",
      "recovered: 10 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf", "10 samples kept from X-Plane's stop."}},
    {"OneDamagedByteInTheNameIsMended",
     {{kNet1, flipped(journal("circuit.zrf", 10), 20, 0x7f)}},
     {{"circuit.zrf", 10}},
     {"has one damaged byte in its header; mended.", "recovered: 10 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"OneDamagedByteInTheRecordingsHeaderIsMended",
     {{kNet1, flipped(journal("circuit.zrf", 10), 272 + 30, 0x01)}},
     {{"circuit.zrf", 10}},
     {"has one damaged byte in its header; mended.", "recovered: 10 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"OneDamagedByteInTheCheckItselfIsMended",
     {{kNet1, flipped(journal("circuit.zrf", 10), 554, 0xff)}},
     {{"circuit.zrf", 10}},
     {"has one damaged byte in its header; mended.", "recovered: 10 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"ATornHeaderIsMovedAsideWithItsRecords",
     {{kNet1, flipped(flipped(journal("circuit.zrf", 10), 20), 300)}},
     {},
     {"Safety net ZephraneRecorderSafetyNet1.bin is damaged (its header fails its check); its 10 samples are kept as "
      "ZephraneRecorderDamagedNet_001.bin."},
     kDamagedMessage, {}, false,
     {{kNet1, kDamaged1}}},
    {"ADamagedJournalNeverTakesTheNameOfAnEarlierOne",
     {{kDamaged1, "an earlier damaged journal"}, {kNet3, flipped(flipped(journal("circuit.zrf", 10), 20), 21)}},
     {},
     {"Safety net ZephraneRecorderSafetyNet3.bin is damaged (its header fails its check); its 10 samples are kept as "
      "ZephraneRecorderDamagedNet_002.bin."},
     {"Recording not recovered: its safety net is damaged.",
      "Its samples are kept in ZephraneRecorderDamagedNet_002.bin; more in the log."},
     {kDamaged1}, false,
     {{kNet3, "ZephraneRecorderDamagedNet_002.bin"}}},
    {"ADamagedJournalBesideARecoveredOneIsNamedInTheLog",
     {{kNet1, journal("first.zrf", 4)}, {kNet3, flipped(flipped(journal("second.zrf", 9), 20), 300)}},
     {{"first.zrf", 4}},
     {"recovered: 4 samples into first.zrf", "its 9 samples are kept as ZephraneRecorderDamagedNet_001.bin."},
     {"Recording recovered: first.zrf", "4 samples; more in the log."}, {}, false,
     {{kNet3, kDamaged1}}},
    {"ATornHeaderWithNoRecordBehindItIsRemoved",
     {{kNet1, flipped(flipped(journal("circuit.zrf", 0), 20), 300) + "cut"}},
     {},
     {"Safety net ZephraneRecorderSafetyNet1.bin refused, not a safety net this recorder wrote; removed."},
     {}},
    {"AnEmptiedJournalIsDroppedWithoutAWord", {{kNet1, ""}}, {}, {}, {}, {}, true},
    {"AStaleCopyAndARetiredJournalWithoutAJournalAreRemovedWithoutAWord",
     {{safetyNetFile("", 2, ".tmp").string(), recording(7).substr(0, 500)},
      {safetyNetFile("", 2, ".old").string(), journal("circuit.zrf", 9)}},
     {},
     {},
     {},
     {},
     true},
    {"ARetiredJournalBesideAWaitingOneIsRemovedAndOnlyTheWaitingOneRecovered",
     {{safetyNetFile("", 1, ".old").string(), journal("old.zrf", 9)}, {kNet1, journal("circuit.zrf", 6)}},
     {{"circuit.zrf", 6}},
     {"recovered: 6 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"ANameClimbingOutOfTheDataFolderIsRefusedAndTheSamplesKept",
     {{kNet1, journal("../../escaped.zrf", 12)}},
     {{"Recovered_001.zrf", 12}},
     {"Safety net names '../../escaped.zrf', not a recording of the Zephrane folder; recovering into "
      "Recovered_001.zrf."},
     {"Recording recovered: Recovered_001.zrf"}},
    {"AnAbsoluteNameIsRefused",
     {{kNet1, journal("/tmp/escaped.zrf", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"not a recording of the Zephrane folder"},
     {"Recording recovered: Recovered_001.zrf"}},
    {"ATextFileIsNoRecordingAndStaysAsItWas",
     {{"notes.txt", "my own notes"}, {kNet1, journal("notes.txt", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'notes.txt', not a recording of the Zephrane folder; recovering into Recovered_001.zrf."},
     {"Recording recovered: Recovered_001.zrf"},
     {"notes.txt"}},
    {"ANameTheDialogWouldCompleteIsNoRecordingsName",
     {{"circuit", "a file without an extension"}, {kNet1, journal("circuit", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'circuit', not a recording"},
     {"Recording recovered: Recovered_001.zrf"},
     {"circuit"}},
    {"AWindowsDeviceNameIsNoRecordingsName",
     {{kNet1, journal("NUL.zrf", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'NUL.zrf', not a recording of the Zephrane folder; recovering into Recovered_001.zrf."},
     {"Recording recovered: Recovered_001.zrf"}},
    {"TheSettingsFileIsNeverOverwritten",
     {{kNet1, journal("ZephraneRecorder.ini", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'ZephraneRecorder.ini', not a recording of the Zephrane folder"},
     {"Recording recovered: Recovered_001.zrf"}},
    {"TheSettingsFileInAnotherCaseIsNeverOverwritten",
     {{kNet1, journal("zephranerecorder.INI", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'zephranerecorder.INI', not a recording of the Zephrane folder"},
     {"Recording recovered: Recovered_001.zrf"}},
    {"TheBatchListIsNeverOverwritten",
     {{"BatchAircraftNameChangeList.txt", "circuit.zrf\nAircraft/Other/Other.acf\n"},
      {kNet1, journal("BatchAircraftNameChangeList.txt", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'BatchAircraftNameChangeList.txt', not a recording"},
     {"Recording recovered: Recovered_001.zrf"},
     {"BatchAircraftNameChangeList.txt"}},
    {"AJournalNeverRecoversOverAnotherJournal",
     {{kNet1, journal("ZephraneRecorderSafetyNet2.old", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"Safety net names 'ZephraneRecorderSafetyNet2.old', not a recording of the Zephrane folder"},
     {"Recording recovered: Recovered_001.zrf"}},
    {"AnotherSlotsWaitingJournalIsNeverOverwritten",
     {{kNet3, journal("circuit.zrf", 4)}, {kNet1, journal(kNet3, 5, 100)}},
     {{"Recovered_001.zrf", 5, 100}, {"circuit.zrf", 4}},
     {"Safety net names 'ZephraneRecorderSafetyNet3.bin', not a recording"},
     {"Recording recovered: Recovered_001.zrf, circuit.zrf"}},
    {"ARecordingNamedLikeAJournalIsRecoveredUnderItsOwnName",
     {{kNet1, journal("ZephraneRecorderSafetyNetA.zrf", 6)}},
     {{"ZephraneRecorderSafetyNetA.zrf", 6}},
     {"recovered: 6 samples into ZephraneRecorderSafetyNetA.zrf"},
     {"Recording recovered: ZephraneRecorderSafetyNetA.zrf"}},
    {"ARecordingNamedLikeAJournalWithZrfAfterItIsRecoveredUnderItsOwnName",
     {{kNet1, journal("ZephraneRecorderSafetyNet1.bin.zrf", 6)}},
     {{"ZephraneRecorderSafetyNet1.bin.zrf", 6}},
     {"recovered: 6 samples into ZephraneRecorderSafetyNet1.bin.zrf"},
     {"Recording recovered: ZephraneRecorderSafetyNet1.bin.zrf"}},
    {"ACopyLeftByACrashOnItsWayOverARecordingIsRemoved",
     {{"circuit.zrf", recording(3)}, {"ZephraneRecorderCopy-00112233445566ff.tmp", recording(7).substr(0, 500)}},
     {{"circuit.zrf", 3}},
     {},
     {},
     {"circuit.zrf"},
     true},
    {"AFileThatCannotBeWrittenGetsANewFileBesideIt",
     {{"circuit.zrf/", ""}, {kNet1, journal("circuit.zrf", 8)}},
     {{"circuit_recovered.zrf", 8}},
     {"circuit.zrf cannot be written; recovering into circuit_recovered.zrf beside it.",
      "recovered: 8 samples into circuit_recovered.zrf"},
     {"Recording recovered: circuit_recovered.zrf", "8 samples; circuit.zrf is kept as it was."}},
    {"TwoJournalsGiveTwoRecordings",
     {{kNet1, journal("first.zrf", 4)}, {kNet3, journal("second.zrf", 9)}},
     {{"first.zrf", 4}, {"second.zrf", 9}},
     {"recovered: 4 samples into first.zrf", "recovered: 9 samples into second.zrf"},
     {"Recording recovered: first.zrf, second.zrf", "13 samples; more in the log."}},
    {"TheLastSlotsJournalIsRecoveredLikeTheFirsts",
     {{safetyNetFile("", 8).string(), journal("eighth.zrf", 12)}},
     {{"eighth.zrf", 12}},
     {"Zephrane Recorder recovered: 12 samples into eighth.zrf"},
     {"Recording recovered: eighth.zrf", "12 samples kept from X-Plane's stop."}},
    {"TwoJournalsForOneNameBothSurviveTheSecondBesideTheFirst",
     {{kNet1, journal("circuit.zrf", 4)}, {kNet3, journal("circuit.zrf", 9, 1000)}},
     {{"circuit.zrf", 4}, {"circuit_recovered.zrf", 9, 1000}},
     {"recovered: 4 samples into circuit.zrf",
      "circuit.zrf holds another recording; recovering into circuit_recovered.zrf beside it.",
      "recovered: 9 samples into circuit_recovered.zrf"},
     {"Recording recovered: circuit.zrf, circuit_recovered.zrf", "13 samples; more in the log."}},
    {"ARecoveryThatDiedBeforeItsRenameIsDoneAgain",
     {{safetyNetFile("", 1, ".tmp").string(), recording(7).substr(0, 500)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"ARecoveryThatDiedAfterWritingTheFileRecordsNothingTwice",
     {{"circuit.zrf", recording(20)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"AStopCutOffByTheCrashGivesItsLongerStart",
     {{"circuit.zrf", cut(recording(30), 50)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 29}},
     {"recovered: 29 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"AStopCutShorterThanTheJournalIsCompletedFromIt",
     {{"circuit.zrf", cut(recording(10), 50)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"AStopCutInsideItsHeaderIsCompletedFromTheJournal",
     {{"circuit.zrf", recording(20).substr(0, 100)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf"}},
    {"AnEmptyFileOfTheNameTakesTheRecording",
     {{"circuit.zrf", ""}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit.zrf", 20}},
     {"recovered: 20 samples into circuit.zrf"},
     {"Recording recovered: circuit.zrf", "20 samples kept from X-Plane's stop."}},
    {"AnotherFlightSavedUnderTheNameStaysWholeAndTheRecordingGoesBesideIt",
     {{"circuit.zrf", recording(30, 5000)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit_recovered.zrf", 20}},
     {"circuit.zrf holds another recording; recovering into circuit_recovered.zrf beside it.",
      "recovered: 20 samples into circuit_recovered.zrf"},
     {"Recording recovered: circuit_recovered.zrf", "20 samples; circuit.zrf is kept as it was."},
     {"circuit.zrf"}},
    {"TheJournalsSamplesBehindAnotherAircraftsHeaderAreAnotherRecording",
     {{"circuit.zrf", recording(20, 0, recorderHeader("Aircraft/General Aviation/Baron 58/Baron_58.acf"))},
      {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit_recovered.zrf", 20}},
     {"circuit.zrf holds another recording; recovering into circuit_recovered.zrf beside it."},
     {"Recording recovered: circuit_recovered.zrf"},
     {"circuit.zrf"}},
    {"AFileOfTheNameHoldingAnythingElseStays",
     {{"circuit.zrf", std::string(5000, 'x')}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit_recovered.zrf", 20}},
     {"circuit.zrf holds another recording; recovering into circuit_recovered.zrf beside it."},
     {"Recording recovered: circuit_recovered.zrf"},
     {"circuit.zrf"}},
    {"ARecoveryBesideThatDiedBeforeRemovingTheJournalRecordsNothingTwice",
     {{"circuit.zrf", recording(30, 5000)}, {"circuit_recovered.zrf", recording(20)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit_recovered.zrf", 20}},
     {"circuit.zrf holds another recording; recovering into circuit_recovered.zrf beside it.",
      "recovered: 20 samples into circuit_recovered.zrf"},
     {"Recording recovered: circuit_recovered.zrf", "20 samples; circuit.zrf is kept as it was."},
     {"circuit.zrf"}},
    {"ANameBesideHoldingThisRunIsCompletedAndTheNamedFileGetsNoSecondCopy",
     {{"circuit_recovered.zrf", recording(20)}, {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit_recovered.zrf", 20}},
     {"recovered: 20 samples into circuit_recovered.zrf"},
     {"Recording recovered: circuit_recovered.zrf"}},
    {"ANewFileThatHoldsThisRunAlreadyGetsNoSecondCopy",
     {{"Recovered_001.zrf", recording(5)}, {kNet1, journal("notes.txt", 5)}},
     {{"Recovered_001.zrf", 5}},
     {"recovered: 5 samples into Recovered_001.zrf"},
     {"Recording recovered: Recovered_001.zrf"}},
    {"ABesideNameAlreadyTakenGivesTheNextOne",
     {{"circuit.zrf", recording(30, 5000)}, {"circuit_recovered.zrf", recording(3, 7000)},
      {kNet1, journal("circuit.zrf", 20)}},
     {{"circuit_recovered_2.zrf", 20}},
     {"circuit.zrf holds another recording; recovering into circuit_recovered_2.zrf beside it."},
     {"Recording recovered: circuit_recovered_2.zrf"},
     {"circuit.zrf", "circuit_recovered.zrf"}},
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
        EXPECT_TRUE(bytes == recording(o.records, o.first)) << o.name << ": the recording Stop would have written";
    }
    for (const std::string &name : c.untouched)
        for (const Leftover &l : c.left)
            if (l.name == name) {
                EXPECT_TRUE(readText(dataDirectory() / name) == l.bytes) << name << " changed";
            }
    std::string log = logText();
    for (const std::string &entry : c.logEntries) EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
    if (c.saysNothing) {
        EXPECT_EQ(log.find("Safety net"), std::string::npos) << log;
        EXPECT_EQ(log.find("recover"), std::string::npos) << log;
    }
    for (const auto &entry : fs::directory_iterator(dataDirectory())) {
        std::string name = entry.path().filename().string();
        for (int slot = 1; slot <= 8; ++slot)
            for (const char *extension : {".bin", ".tmp", ".old"})
                EXPECT_NE(name, "ZephraneRecorderSafetyNet" + std::to_string(slot) + extension) << "left behind";
        EXPECT_EQ(name.rfind("ZephraneRecorderCopy-", 0), std::string::npos) << "left behind: " << name;
    }
    for (const Moved &m : c.moved)
        for (const Leftover &l : c.left)
            if (l.name == m.from) {
                EXPECT_TRUE(readText(dataDirectory() / m.to) == l.bytes) << m.to << ": the journal, whole";
            }
    EXPECT_FALSE(fs::exists(sim.root() / "Resources" / "escaped.zrf"));
    EXPECT_FALSE(fs::exists(dataDirectory() / ".." / ".." / "escaped.zrf"));
    EXPECT_EQ(readText(dataDirectory() / "ZephraneRecorder.ini"), kVerboseIni);

    openRecorder();
    if (c.messageLines.empty()) {
        EXPECT_FALSE(pilot.visible(" OK")) << "no message";
    }
    for (const std::string &line : c.messageLines) EXPECT_TRUE(messageShown(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(Leftovers, DamagedJournal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.story); });

class Recovery : public RecorderTest {
protected:
#ifndef _WIN32
    // A journal for circuit.zrf, and a start whose recovery the full disk refuses: the host's
    // copy of the plug-in and the log fit on the disk, the recording does not. Its samples.
    int startWithARecoveryTheDiskRefuses(const std::string &ini) {
        std::uintmax_t room = fs::file_size(recorderBinary()) + 64 * 1024;
        int records = static_cast<int>(room / 144) + 100;
        writeText(dataDirectory() / kNet1, journal("circuit.zrf", records));
        FileSizeLimit full(room);
        EXPECT_EQ(start(ini).startResult, 1);
        return records;
    }
#endif
};

TEST_F(Recovery, ARecoveryTheDiskRefusesKeepsTheJournalAndTheNextStartCompletesIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is a POSIX file-size limit";
#else
    int records = startWithARecoveryTheDiskRefuses(kVerboseIni);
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

TEST_F(Recovery, AJournalThatWaitedNeverReplacesTheFlightThePilotSavedUnderItsNameMeanwhile) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is a POSIX file-size limit";
#else
    int records = startWithARecoveryTheDiskRefuses(kEveryFrameIni);
    openRecorder();
    ASSERT_TRUE(messageShown("Recording not recovered: circuit.zrf"));
    press(" OK");
    sim.runFor(1.0);
    createFile("circuit");
    press(" Record");
    sim.runFor(3.0);
    press(" Stop");
    const std::string saved = readText(dataDirectory() / "circuit.zrf");
    ASSERT_GT(saved.size(), 280u + 144u * 60u) << "the pilot's flight";

    sim.unload();
    ASSERT_EQ(start(kVerboseIni).startResult, 1);
    EXPECT_TRUE(readText(dataDirectory() / "circuit.zrf") == saved) << "the saved flight, whole";
    EXPECT_TRUE(readText(dataDirectory() / "circuit_recovered.zrf") == recording(records)) << "the crash's flight";
    EXPECT_NE(logText().find("circuit.zrf holds another recording; recovering into circuit_recovered.zrf beside it."),
              std::string::npos)
        << logText();
    openRecorder();
    EXPECT_TRUE(messageShown("Recording recovered: circuit_recovered.zrf"));
    EXPECT_TRUE(messageShown(std::to_string(records) + " samples; circuit.zrf is kept as it was."));
#endif
}

// A name recovered beside a thousand times over, and a thousand new files: the next name is
// there still, and the journal does not wait in its slot for a free one.
TEST_F(Recovery, NamesBesideNeverRunOut) {
    writeText(dataDirectory() / "circuit.zrf", recording(3, 5000));
    writeText(dataDirectory() / "circuit_recovered.zrf", "");
    for (int i = 1; i <= 1000; ++i) {
        writeText(dataDirectory() / ("circuit_recovered_" + std::to_string(i) + ".zrf"), "");
        char name[32];
        std::snprintf(name, sizeof name, "Recovered_%03d.zrf", i);
        writeText(dataDirectory() / name, "");
    }
    writeText(dataDirectory() / kNet1, journal("circuit.zrf", 6));
    writeText(dataDirectory() / kNet3, journal("../outside.zrf", 7));
    ASSERT_EQ(start(kVerboseIni).startResult, 1);
    EXPECT_TRUE(readText(dataDirectory() / "circuit_recovered_1001.zrf") == recording(6)) << logText();
    EXPECT_TRUE(readText(dataDirectory() / "Recovered_1001.zrf") == recording(7)) << logText();
    EXPECT_FALSE(fs::exists(dataDirectory() / kNet1));
    EXPECT_FALSE(fs::exists(dataDirectory() / kNet3));
}

// Links in the data folder, each planted before the start: recovery reads and writes through none.
struct LinkCase {
    const char *story;
    std::vector<Leftover> left;          // written before the links are made
    std::vector<std::string> links;      // names in the data folder, each a link to `outside`
    std::string outsideBytes;            // the outside file; "" for none (a dangling link)
    std::string recovered;               // the file the journal's 6 samples go into; "" for none
    std::string logEntry;
};
ZR_PRINTS_STORY(LinkCase)

const LinkCase kLinkCases[] = {
    {"AJournalSlotThatIsALinkIsLeftAlone", {}, {kNet1}, journal("circuit.zrf", 6), "",
     "Safety net ZephraneRecorderSafetyNet1.bin refused, a link; left alone."},
    {"ATargetThatIsALinkIsNeverWrittenThroughNorReplaced", {{kNet1, journal("circuit.zrf", 6)}}, {"circuit.zrf"}, "",
     "circuit_recovered.zrf", "circuit.zrf is a link; recovering into circuit_recovered.zrf beside it."},
    {"ATargetLinkToAFileBeginningLikeTheJournalStaysALink", {{kNet1, journal("circuit.zrf", 6)}}, {"circuit.zrf"},
     recording(3), "circuit_recovered.zrf", "circuit.zrf is a link; recovering into circuit_recovered.zrf beside it."},
    {"ALinkLeadingNowhereTakesABesideName",
     {{"circuit.zrf", recording(4, 9000)}, {kNet1, journal("circuit.zrf", 6)}}, {"circuit_recovered.zrf"}, "",
     "circuit_recovered_2.zrf", "recovering into circuit_recovered_2.zrf beside it."},
};

class RecoveryAndLinks : public RecorderTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(RecoveryAndLinks, NothingOutsideTheDataFolderIsReadOrChanged) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights a Windows user seldom has";
#else
    const LinkCase &c = GetParam();
    const fs::path outside = sim.root() / "Resources" / "outside.bin";
    if (!c.outsideBytes.empty()) writeText(outside, c.outsideBytes);
    for (const Leftover &l : c.left) writeText(dataDirectory() / l.name, l.bytes);
    for (const std::string &name : c.links) fs::create_symlink(outside, dataDirectory() / name);
    ASSERT_EQ(start(kVerboseIni).startResult, 1);
    for (const std::string &name : c.links) EXPECT_TRUE(fs::is_symlink(dataDirectory() / name)) << name;
    if (c.outsideBytes.empty()) {
        EXPECT_FALSE(fs::exists(outside)) << "written through a link";
    } else {
        EXPECT_TRUE(readText(outside) == c.outsideBytes) << "changed through a link";
    }
    if (!c.recovered.empty()) {
        EXPECT_TRUE(readText(dataDirectory() / c.recovered) == recording(6)) << c.recovered;
    }
    EXPECT_NE(logText().find(c.logEntry), std::string::npos) << logText();
#endif
}

INSTANTIATE_TEST_SUITE_P(Planted, RecoveryAndLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.story); });

TEST_F(Recovery, AJournalLongerThanARunCanMakeGivesWhatARunHoldsAndSaysSo) {
    const std::string bytes = journal("circuit.zrf", 3);
    writeText(dataDirectory() / kNet1, bytes);
    fs::resize_file(dataDirectory() / kNet1, bytes.size() + 144u * (250000u + 7u));   // zeros after the third sample
    ASSERT_EQ(start(kVerboseIni).startResult, 1);
    EXPECT_NE(logText().find("Safety net ZephraneRecorderSafetyNet1.bin holds 250010 records, more than a recording run "
                             "can make; only its first 250000 are recovered."),
              std::string::npos)
        << logText();
    const std::string file = readText(dataDirectory() / "circuit.zrf");
    EXPECT_EQ(file.size(), 280u + 144u * 250000u);
    EXPECT_TRUE(file.compare(0, 280 + 3 * 144, recording(3)) == 0);
    EXPECT_EQ(file.find_first_not_of('\0', 280 + 3 * 144), std::string::npos);
    EXPECT_FALSE(fs::exists(dataDirectory() / kNet1));
    openRecorder();
    EXPECT_TRUE(messageShown("250000 samples kept from X-Plane's stop."));
}

}  // namespace
