// Batch Change Aircraft Names worked through the main window: a list file of pairs and the
// recordings it names, against the bytes the recordings hold afterwards and the log's story.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/Recorder.h"

using namespace zrtest;

namespace {

const char kListName[] = "BatchAircraftNameChangeList.txt";
const char kBatch[] = " Batch Change Aircraft Names";
const char kOldPath[] = "Aircraft/Old/old.acf";

// A recording as a test lays it down: a header whose sizes are wrong on purpose (the rewrite
// must force them) and whose aircraft field has bytes after its terminator (the rewrite must
// keep them), whole records of patterned bytes, and maybe a cut record behind them.
struct Fixture {
    std::string name;                       // relative to the data folder; "../x" lies beside it
    int records = 3;                        // -1: not a recording at all, just `fragment` bytes
    int fragment = 0;                       // bytes of a cut record after the whole ones
    std::optional<std::string> renamedTo;   // the aircraft path after the run ('|' = the host's
                                            // separator); none: the file is byte for byte as it was
    int32_t version = 3, type = 1;          // what the header says the file is
};

std::string FixtureBytes(const Fixture &f) {
    std::string bytes;
    if (f.records >= 0) {
        ZPR_ZephraneConfig header;
        std::memset(&header, 0xA5, sizeof header);
        header.HeaderSize = 999;
        header.RecordSize = 77;
        header.FileVersion = f.version;
        header.FileType = f.type;
        header.FrameOffset = 7;
        header.RecordedFPS = 12.5f;
        std::memcpy(header.UserAircraftPath, kOldPath, sizeof kOldPath);
        bytes.assign(reinterpret_cast<const char *>(&header), sizeof header);
    }
    std::size_t body = static_cast<std::size_t>(f.records > 0 ? f.records : 0) * 144 + static_cast<std::size_t>(f.fragment);
    unsigned seed = static_cast<unsigned>(f.name.size()) * 31u;
    for (std::size_t i = 0; i < body; ++i) bytes += static_cast<char>((seed + i * 7u) & 0xFFu);
    return bytes;
}

std::string Native(const std::string &text, const std::string &separator) {
    std::string out;
    for (char c : text) out += c == '|' ? separator : std::string(1, c);
    return out;
}

// What the rewrite leaves: sizes forced, the new path and its terminator over the old one (the
// field's later bytes kept), every whole record, and no cut record.
std::string Renamed(const std::string &original, const std::string &path) {
    std::string bytes = original.substr(0, 280 + (original.size() - 280) / 144 * 144);
    ZPR_ZephraneConfig header;
    std::memcpy(&header, bytes.data(), sizeof header);
    header.HeaderSize = 280;
    header.RecordSize = 144;
    std::memcpy(header.UserAircraftPath, path.c_str(), path.size() + 1);
    bytes.replace(0, sizeof header, reinterpret_cast<const char *>(&header), sizeof header);
    return bytes;
}

class BatchRename : public RecorderTest {
protected:
    void lay(const std::vector<Fixture> &files) {
        for (const Fixture &f : files) {
            std::filesystem::create_directories((dataDirectory() / f.name).parent_path());
            writeText(dataDirectory() / f.name, FixtureBytes(f));
        }
    }
    void writeList(const std::string &text) { writeText(dataDirectory() / kListName, text); }
    // The data folder as the plug-in names it, for lists that give absolute names.
    std::string nativeDataFolder() const {
        std::string sep = sim.separator();
        return sim.systemPath() + "Resources" + sep + "plugins" + sep + "Zephrane" + sep;
    }
    std::string withDataFolder(std::string text) const {
        for (std::size_t at; (at = text.find("<data>")) != std::string::npos;) text.replace(at, 6, nativeDataFolder());
        return text;
    }
    // Runs the batch from a freshly started recorder, returning the log lines it wrote.
    std::vector<std::string> runBatch() {
        start(kVerboseIni);
        openRecorder();
        std::size_t before = logLines().size();
        press(kBatch);
        std::vector<std::string> lines = logLines();
        return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
    }
    void expectFiles(const std::vector<Fixture> &files, const char *story) {
        for (const Fixture &f : files) {
            std::string after = readText(dataDirectory() / f.name), before = FixtureBytes(f);
            if (f.renamedTo)
                EXPECT_TRUE(after == Renamed(before, Native(*f.renamedTo, sim.separator())))
                    << story << ": " << f.name << " holds " << after.size() << " bytes, aircraft '"
                    << readRecording(dataDirectory() / f.name).aircraftPath() << "'";
            else
                EXPECT_TRUE(after == before) << story << ": " << f.name << " changed";
        }
    }
    // `lines` ('|' = separator, "<data>" = the data folder) appear in the log in this order,
    // other lines allowed between them.
    void expectLog(const std::vector<std::string> &log, const std::vector<std::string> &lines, const char *story) {
        auto at = log.begin();
        for (const std::string &written : lines) {
            std::string line = withDataFolder(Native(written, sim.separator()));
            auto found = std::find(at, log.end(), line);
            if (found == log.end()) {
                std::string all;
                for (const std::string &l : log) all += "\n  " + l;
                ADD_FAILURE() << story << ": the log lacks (in order) \"" << line << "\"; it holds:" << all;
                return;
            }
            at = found + 1;
        }
    }
    // Nothing the run wrote stays behind beside the recordings.
    void expectNoTemporaryFiles(const char *story) {
        for (auto &entry : std::filesystem::directory_iterator(dataDirectory()))
            EXPECT_NE(entry.path().extension(), ".tmp") << story << ": " << entry.path().filename();
    }
};

std::string Done(const std::string &file, const std::string &path) {
    return "Aircraft name in file '" + file + "' successfully changed to '" + path + "'";
}

const std::string k255(255, 'p'), k256(256, 'p');

struct BatchCase {
    const char *story;
    std::string list;                  // "<data>" stands for the data folder's absolute path
    std::vector<Fixture> files;
    std::vector<std::string> log;      // the entries of the run, in order ('|' = separator, "<data>" too)
};
ZR_PRINTS_STORY(BatchCase)

class BatchTable : public BatchRename, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTable, RecordingsAndLogFollowTheList) {
    const BatchCase &c = GetParam();
    lay(c.files);
    writeList(withDataFolder(c.list));
    std::vector<std::string> log = runBatch();
    expectFiles(c.files, c.story);
    expectLog(log, c.log, c.story);
    EXPECT_TRUE(messageShown("Batch Change Operation Completed.")) << c.story;
    expectNoTemporaryFiles(c.story);
}

const std::string kProblem = "File may be missing or in use by Zephrane.";

INSTANTIATE_TEST_SUITE_P(
    Lists, BatchTable,
    ::testing::Values(
        BatchCase{"one pair renames the aircraft and keeps every other byte",
                  "a.zrf\nAircraft/New/new.acf\n",
                  {{"a.zrf", 3, 0, "Aircraft|New|new.acf"}, {"b.zrf", 3, 0, std::nullopt}},
                  {Done("a.zrf", "Aircraft|New|new.acf")}},
        BatchCase{"Windows line ends pair the same way", "a.zrf\r\nA/a.acf\r\nb.zrf\r\nB/b.acf\r\n",
                  {{"a.zrf", 2, 0, "A|a.acf"}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {Done("a.zrf", "A|a.acf"), Done("b.zrf", "B|b.acf")}},
        BatchCase{"old Mac line ends pair the same way", "a.zrf\rA/a.acf\rb.zrf\rB/b.acf\r",
                  {{"a.zrf", 2, 0, "A|a.acf"}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {Done("a.zrf", "A|a.acf"), Done("b.zrf", "B|b.acf")}},
        BatchCase{"LF CR line ends pair the same way", "a.zrf\n\rA/a.acf\n\rb.zrf\n\rB/b.acf\n\r",
                  {{"a.zrf", 2, 0, "A|a.acf"}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {Done("a.zrf", "A|a.acf"), Done("b.zrf", "B|b.acf")}},
        BatchCase{"blank lines before a name and at the end are skipped", "\n\n\na.zrf\nA/a.acf\n\n\nb.zrf\nB/b.acf\n\n\n",
                  {{"a.zrf", 2, 0, "A|a.acf"}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {Done("a.zrf", "A|a.acf"), Done("b.zrf", "B|b.acf")}},
        BatchCase{"a last line without a line end still counts", "a.zrf\nA/a.acf",
                  {{"a.zrf", 2, 0, "A|a.acf"}}, {Done("a.zrf", "A|a.acf")}},
        BatchCase{"a trailing cut record is dropped", "a.zrf\nA/a.acf\n",
                  {{"a.zrf", 4, 100, "A|a.acf"}}, {Done("a.zrf", "A|a.acf")}},
        BatchCase{"a header-only recording stays a header alone", "a.zrf\nA/a.acf\n",
                  {{"a.zrf", 0, 0, "A|a.acf"}}, {Done("a.zrf", "A|a.acf")}},
        BatchCase{"a header with a cut record becomes a header alone", "a.zrf\nA/a.acf\n",
                  {{"a.zrf", 0, 143, "A|a.acf"}}, {Done("a.zrf", "A|a.acf")}},
        BatchCase{"the same recording named twice keeps the later path", "a.zrf\nFirst/1.acf\na.zrf\nSecond/2.acf\n",
                  {{"a.zrf", 2, 0, "Second|2.acf"}},
                  {Done("a.zrf", "First|1.acf"), Done("a.zrf", "Second|2.acf")}},
        BatchCase{"slash, backslash and colon all become the host's separator",
                  "a.zrf\nAircraft:Heavy\\B747/b747.acf\n",
                  {{"a.zrf", 2, 0, "Aircraft|Heavy|B747|b747.acf"}}, {Done("a.zrf", "Aircraft|Heavy|B747|b747.acf")}},
        BatchCase{"blanks belong to the path", "a.zrf\n  Spaced Out/x.acf \n",
                  {{"a.zrf", 2, 0, "  Spaced Out|x.acf "}}, {Done("a.zrf", "  Spaced Out|x.acf ")}},
        BatchCase{"a trailing blank names a different file", "a.zrf \nA/a.acf\nb.zrf\nB/b.acf\n",
                  {{"a.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Problem Accessing :- a.zrf ", kProblem, Done("b.zrf", "B|b.acf")}},
        BatchCase{"a trailing dot names a different file", "a.zrf.\nA/a.acf\n", {{"a.zrf", 2, 0, std::nullopt}},
                  {"Problem Accessing :- a.zrf.", kProblem}},
        BatchCase{"a missing file is reported and the next pair still runs", "gone.zrf\nX/x.acf\nb.zrf\nB/b.acf\n",
                  {{"b.zrf", 2, 0, "B|b.acf"}}, {"Problem Accessing :- gone.zrf", kProblem, Done("b.zrf", "B|b.acf")}},
        BatchCase{"a blank line after a name is its path: skipped, and the pairing goes on", "a.zrf\n\nb.zrf\nB/b.acf\n",
                  {{"a.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Skipped 'a.zrf': the list gives no new aircraft path for it.", Done("b.zrf", "B|b.acf")}},
        BatchCase{"a name on the list's last line has no path and is skipped", "b.zrf\nB/b.acf\na.zrf\n",
                  {{"a.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {Done("b.zrf", "B|b.acf"), "Skipped 'a.zrf': the list gives no new aircraft path for it."}},
        BatchCase{"a path of 255 characters fills the aircraft field", "a.zrf\n" + k255 + "\n",
                  {{"a.zrf", 2, 0, k255}}, {Done("a.zrf", k255)}},
        BatchCase{"a path of 256 characters is skipped, the file kept", "a.zrf\n" + k256 + "\nb.zrf\nB/b.acf\n",
                  {{"a.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Skipped 'a.zrf': its new aircraft path is longer than 255 characters.", Done("b.zrf", "B|b.acf")}},
        BatchCase{"a name climbing out of the data folder is refused, the list goes on",
                  "../outside.zrf\nX/x.acf\nsub/../../outside.zrf\nX/x.acf\nb.zrf\nB/b.acf\n",
                  {{"../outside.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Refused '../outside.zrf': a batch list names files inside the Zephrane folder only.",
                   "Refused 'sub/../../outside.zrf': a batch list names files inside the Zephrane folder only.",
                   Done("b.zrf", "B|b.acf")}},
        BatchCase{"a backslash climb is refused too", "..\\outside.zrf\nX/x.acf\n",
                  {{"../outside.zrf", 2, 0, std::nullopt}},
                  {"Refused '..\\outside.zrf': a batch list names files inside the Zephrane folder only."}},
        BatchCase{"a path line longer than 511 characters is one entry: skipped, and the pairing goes on",
                  "a.zrf\n" + std::string(600, 'p') + "\nb.zrf\nB/b.acf\n",
                  {{"a.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Skipped 'a.zrf': its new aircraft path is longer than 255 characters.", Done("b.zrf", "B|b.acf")}},
        BatchCase{"a name line longer than 511 characters is one entry", std::string(700, 'n') + "\nX/x.acf\nb.zrf\nB/b.acf\n",
                  {{"b.zrf", 2, 0, "B|b.acf"}}, {Done("b.zrf", "B|b.acf")}},
        BatchCase{"an absolute name is refused even inside the data folder", "<data>a.zrf\nX/x.acf\n",
                  {{"a.zrf", 2, 0, std::nullopt}},
                  {"Refused '<data>a.zrf': a batch list names files inside the Zephrane folder only."}},
        BatchCase{"a recording shorter than a header is left as it is", "short.zrf\nX/x.acf\nb.zrf\nB/b.acf\n",
                  {{"short.zrf", -1, 200, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Left 'short.zrf' unchanged: it is shorter than a recording's 280-byte header.",
                   Done("b.zrf", "B|b.acf")}},
        BatchCase{"an empty file is left as it is", "empty.zrf\nX/x.acf\n", {{"empty.zrf", -1, 0, std::nullopt}},
                  {"Left 'empty.zrf' unchanged: it is shorter than a recording's 280-byte header."}},
        BatchCase{"a name too long for a path is skipped", std::string(240, 'n') + ".zrf\nX/x.acf\nb.zrf\nB/b.acf\n",
                  {{"b.zrf", 2, 0, "B|b.acf"}},
                  {"Skipped '" + std::string(240, 'n') + ".zrf': its full path is longer than 255 characters.",
                   Done("b.zrf", "B|b.acf")}},
        BatchCase{"a text file is no recording and is left as it is", "notes.txt\nX/x.acf\nb.zrf\nB/b.acf\n",
                  {{"notes.txt", -1, 600, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}},
                  {"Left 'notes.txt' unchanged: its header is not a recording's (file version 3, type 1).",
                   Done("b.zrf", "B|b.acf")}},
        BatchCase{"a header of another version or type is left as it is", "v2.zrf\nX/x.acf\nt2.zrf\nX/x.acf\n",
                  {{"v2.zrf", 2, 0, std::nullopt, 2, 1}, {"t2.zrf", 2, 0, std::nullopt, 3, 2}},
                  {"Left 'v2.zrf' unchanged: its header is not a recording's (file version 3, type 1).",
                   "Left 't2.zrf' unchanged: its header is not a recording's (file version 3, type 1)."}},
        BatchCase{"a drive-letter name is refused", "C:a.zrf\nX/x.acf\nb:\\a.zrf\nX/x.acf\n",
                  {{"a.zrf", 2, 0, std::nullopt}},
                  {"Refused 'C:a.zrf': a batch list names files inside the Zephrane folder only.",
                   "Refused 'b:\\a.zrf': a batch list names files inside the Zephrane folder only."}},
        BatchCase{"a recording in a subfolder is found", "sub/a.zrf\nA/a.acf\n",
                  {{"sub/a.zrf", 2, 0, "A|a.acf"}}, {Done("sub/a.zrf", "A|a.acf")}}),
    StoryName{});

// --- the recorder's own files and their look-alikes ------------------------------------------

struct OwnName {
    const char *name;
    bool ours;   // refused and left as it is; otherwise a user's recording, rewritten
};

// Each name holds a recording's bytes (laid after the start, whose recovery clears the
// journal slots); only the recorder's exact names, in any case, are refused.
const OwnName kOwnNames[] = {
    {"ZephraneRecorderSafetyNet1.bin", true},
    {"ZephraneRecorderSafetyNet8.old", true},
    {"zephranerecordersafetynet3.TMP", true},
    {"zephranerecorder.INI", true},
    {"ZephraneRecorderCopy-0123456789abcdef.tmp", true},
    {"ZephraneRecorderCopy-89ABCDEFabcdef01.TMP", true},
    {"ZephraneRecorderSafetyNetA.zrf", false},
    {"ZephraneRecorderSafetyNet9.bin", false},
    {"ZephraneRecorderSafetyNet0.bin", false},
    {"ZephraneRecorderSafetyNet10.bin", false},
    {"ZephraneRecorderSafetyNet1.bin.zrf", false},
    {"ZephraneRecorderSafetyNet1.zrf", false},
    {"ZephraneRecorder.ini.zrf", false},
    {"ZephraneRecorderCopy-0123.tmp", false},
    {"ZephraneRecorderCopy-0123456789abcdef.tmp.zrf", false},
    {"ZephraneRecorderCopy-0123456789abcdeg.tmp", false},
};

TEST_F(BatchRename, OnlyTheRecordersExactOwnNamesAreRefusedTheirLookAlikesAreRenamed) {
    start(kVerboseIni);
    openRecorder();
    std::vector<Fixture> files;
    std::string list;
    for (const OwnName &n : kOwnNames) {
        files.push_back({n.name, 2, 0, n.ours ? std::nullopt : std::optional<std::string>("A|a.acf")});
        list += std::string(n.name) + "\nA/a.acf\n";
    }
    lay(files);
    writeList(list);
    std::size_t before = logLines().size();
    press(kBatch);
    std::vector<std::string> lines = logLines();
    std::vector<std::string> log(lines.begin() + static_cast<long>(before), lines.end());
    expectFiles(files, "own names");
    for (const OwnName &n : kOwnNames)
        expectLog(log,
                  {n.ours ? "Refused '" + std::string(n.name) + "': it is one of the recorder's own files, not a recording."
                          : Done(n.name, "A|a.acf")},
                  n.name);
}

TEST_F(BatchRename, TheListNamingItselfIsRefusedAndKeptAsWritten) {
    const std::string list = std::string(kListName) + "\nA/a.acf\n" + std::string(300, ' ') + "\n";
    writeList(list);
    std::vector<std::string> log = runBatch();
    EXPECT_EQ(readText(dataDirectory() / kListName), list);
    expectLog(log, {"Refused '" + std::string(kListName) + "': it is one of the recorder's own files, not a recording."},
              "the list itself");
}

// --- the run as the pilot sees it ---------------------------------------------------------------

TEST_F(BatchRename, WithoutAListTheErrorBoxStaysAndNothingIsTouched) {
    std::vector<Fixture> files = {{"a.zrf", 2, 0, std::nullopt}};
    lay(files);
    std::vector<std::string> log = runBatch();
    EXPECT_TRUE(messageShown("Unable to Load Batch File."));
    EXPECT_TRUE(messageShown("File may be missing."));
    EXPECT_FALSE(messageShown("Batch Change Operation Completed."));
    expectLog(log, {std::string("Problem Loading :- <data>") + kListName}, "no list");
    expectFiles(files, "no list");
}

TEST_F(BatchRename, AListThatIsAFolderIsReportedAsMissing) {
    std::filesystem::create_directory(dataDirectory() / kListName);
    std::vector<std::string> log = runBatch();
    EXPECT_TRUE(messageShown("Unable to Load Batch File."));
    EXPECT_FALSE(messageShown("Batch Change Operation Completed."));
    expectLog(log, {std::string("Problem Loading :- <data>") + kListName}, "a folder for a list");
}

TEST_F(BatchRename, ACompletedRunSaysSoAndLeavesCreateFileAndRecordOn) {
    std::vector<Fixture> files = {{"a.zrf", 2, 0, "A|a.acf"}};
    lay(files);
    writeList("a.zrf\nA/a.acf\n");
    runBatch();
    EXPECT_TRUE(messageShown("Batch Change Operation Completed."));
    EXPECT_TRUE(messageShown("Check ZPR log file for any errors."));
    EXPECT_TRUE(enabled(" Create File"));
    EXPECT_TRUE(enabled(" Record"));
    expectFiles(files, "completed");
}

TEST_F(BatchRename, AnEditedListRunsAgainWithoutARestart) {
    lay({{"a.zrf", 2, 0, std::nullopt}});
    writeList("a.zrf\nFirst/1.acf\n");
    runBatch();
    press(" OK");
    sim.runFor(1.0);
    writeList("a.zrf\nSecond/2.acf\n");
    press(kBatch);
    expectFiles({{"a.zrf", 2, 0, "Second|2.acf"}}, "second run");
}

TEST_F(BatchRename, IsRefusedWhileAFileIsOpenAndTouchesNothing) {
    std::vector<Fixture> files = {{"a.zrf", 2, 0, std::nullopt}};
    lay(files);
    writeList("a.zrf\nA/a.acf\nRecording_001.zrf\nA/a.acf\n");
    start(kVerboseIni);
    openRecorder();
    createFile();
    press(kBatch);
    EXPECT_TRUE(messageShown("Not Allowed When Recording"));
    expectFiles(files, "refused");
    EXPECT_EQ(std::filesystem::file_size(recordingFile(1)), 0u) << "the open data file is never rewritten";
}

TEST_F(BatchRename, ARecordingJustMadeIsRenamedAfterStop) {
    start(kVerboseIni);
    openRecorder();
    createFile();
    press(" Record");
    sim.runFor(2.0);
    press(" Stop");
    zrf::Recording before = readRecording(recordingFile(1));
    ASSERT_GT(before.records.size(), 0u);
    writeList("Recording_001.zrf\nAircraft/Renamed/renamed.acf\n");
    press(kBatch);
    zrf::Recording after = readRecording(recordingFile(1));
    EXPECT_EQ(after.aircraftPath(), Native("Aircraft|Renamed|renamed.acf", sim.separator()));
    EXPECT_EQ(after.fileSize, before.fileSize);
    EXPECT_EQ(after.header.RecordedFPS, before.header.RecordedFPS);
    ASSERT_EQ(after.records.size(), before.records.size());
    EXPECT_EQ(std::memcmp(after.records.data(), before.records.data(), before.records.size() * 144), 0);
}

// --- a rewrite that fails loses nothing ----------------------------------------------------------

TEST_F(BatchRename, AWriteTheDiskRefusesLeavesTheOriginalAndTheListGoesOn) {
#ifdef _WIN32
    GTEST_SKIP() << "the write failure is injected with a POSIX file-size limit";
#else
    std::vector<Fixture> files = {{"big.zrf", 20, 0, std::nullopt}, {"small.zrf", 0, 0, "S|s.acf"}};
    lay(files);
    writeList("big.zrf\nB/b.acf\nsmall.zrf\nS/s.acf\n");
    start(kVerboseIni);
    openRecorder();
    std::vector<std::string> log;
    {
        FileSizeLimit diskTakes(1000);   // the 3,160-byte copy of big.zrf fails, small.zrf fits
        press(kBatch);
        log = logLines();
    }
    expectFiles(files, "disk refuses");
    expectLog(log, {"Unable to write 'big.zrf'; the file is unchanged.", Done("small.zrf", "S|s.acf")},
                  "disk refuses");
    expectNoTemporaryFiles("disk refuses");
#endif
}

// The copy on its way has a name of the recorder's own, so what a user keeps beside a
// recording under the obvious names is never taken for it, overwritten or removed.
TEST_F(BatchRename, AUsersOwnTmpFilesBesideTheRecordingsSurviveTheRewrite) {
    std::vector<Fixture> files = {{"a.zrf", 2, 0, "A|a.acf"}, {"b.zrf", 2, 0, "B|b.acf"}};
    lay(files);
    writeText(dataDirectory() / "a.zrf.tmp", "the pilot's own notes");
    std::filesystem::create_directory(dataDirectory() / "b.zrf.tmp");
    writeList("a.zrf\nA/a.acf\nb.zrf\nB/b.acf\n");
    std::vector<std::string> log = runBatch();
    expectFiles(files, "a user's .tmp files");
    expectLog(log, {Done("a.zrf", "A|a.acf"), Done("b.zrf", "B|b.acf")}, "a user's .tmp files");
    EXPECT_EQ(readText(dataDirectory() / "a.zrf.tmp"), "the pilot's own notes");
    EXPECT_TRUE(std::filesystem::is_directory(dataDirectory() / "b.zrf.tmp"));
}

// --- permissions and links -----------------------------------------------------------------------

TEST_F(BatchRename, AReadOnlyRecordingIsRefusedAndStaysReadOnly) {
    std::vector<Fixture> files = {{"kept.zrf", 2, 0, std::nullopt}, {"b.zrf", 2, 0, "B|b.acf"}};
    lay(files);
    const auto file = dataDirectory() / "kept.zrf";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const auto mode = std::filesystem::status(file).permissions();
    writeList("kept.zrf\nK/k.acf\nb.zrf\nB/b.acf\n");
    std::vector<std::string> log = runBatch();
    expectLog(log, {"Left 'kept.zrf' unchanged: it is read-only.", Done("b.zrf", "B|b.acf")}, "read-only");
    EXPECT_EQ(std::filesystem::status(file).permissions(), mode);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    expectFiles(files, "read-only");
}

TEST_F(BatchRename, ARewrittenRecordingKeepsItsPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits";
#else
    std::vector<Fixture> files = {{"private.zrf", 2, 0, "P|p.acf"}, {"shared.zrf", 2, 0, "S|s.acf"}};
    lay(files);
    ASSERT_EQ(chmod((dataDirectory() / "private.zrf").c_str(), 0600), 0);
    ASSERT_EQ(chmod((dataDirectory() / "shared.zrf").c_str(), 0664), 0);
    writeList("private.zrf\nP/p.acf\nshared.zrf\nS/s.acf\n");
    runBatch();
    expectFiles(files, "permissions");
    struct stat info;
    ASSERT_EQ(stat((dataDirectory() / "private.zrf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(stat((dataDirectory() / "shared.zrf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
#endif
}

TEST_F(BatchRename, ARecordingWithTwoNamesIsLeftWholeUnderBoth) {
    std::vector<Fixture> files = {{"a.zrf", 2, 0, std::nullopt}};
    lay(files);
    std::error_code error;
    std::filesystem::create_hard_link(dataDirectory() / "a.zrf", dataDirectory() / "same.zrf", error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    writeList("a.zrf\nA/a.acf\nsame.zrf\nA/a.acf\n");
    std::vector<std::string> log = runBatch();
    expectLog(log,
              {"Left 'a.zrf' unchanged: it has 2 names (hard links), and a rewrite would change only this one.",
               "Left 'same.zrf' unchanged: it has 2 names (hard links), and a rewrite would change only this one."},
              "hard links");
    expectFiles(files, "hard links");
    EXPECT_TRUE(std::filesystem::equivalent(dataDirectory() / "a.zrf", dataDirectory() / "same.zrf"));
}

// Links lead outside the data folder: the batch neither writes through one nor replaces one by
// a copy of its target.
TEST_F(BatchRename, LinksInTheListAreRefusedAndNothingOutsideIsWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
    namespace fs = std::filesystem;
    const fs::path outside = sim.root() / "outside";
    fs::create_directories(outside / "folder");
    const Fixture outsider{"x", 2, 0, std::nullopt};
    writeText(outside / "target.zrf", FixtureBytes(outsider));
    writeText(outside / "folder" / "a.zrf", FixtureBytes(outsider));
    fs::create_symlink(outside / "target.zrf", dataDirectory() / "link.zrf");
    fs::create_symlink(outside / "nowhere.zrf", dataDirectory() / "dangling.zrf");
    fs::create_directory_symlink(outside / "folder", dataDirectory() / "linked");
    std::vector<Fixture> files = {{"b.zrf", 2, 0, "B|b.acf"}};
    lay(files);
    // Where a predictable copy of b.zrf would have gone.
    fs::create_symlink(outside / "target.zrf", dataDirectory() / "b.zrf.tmp");
    writeList("link.zrf\nX/x.acf\ndangling.zrf\nX/x.acf\nlinked/a.zrf\nX/x.acf\nb.zrf\nB/b.acf\n");
    std::vector<std::string> log = runBatch();
    const std::string why = "': it is a symbolic link or lies in a linked folder; the recorder never writes through a link.";
    expectLog(log,
              {"Refused 'link.zrf" + why, "Refused 'dangling.zrf" + why, "Refused 'linked/a.zrf" + why,
               Done("b.zrf", "B|b.acf")},
              "links");
    expectFiles(files, "links");
    EXPECT_EQ(readText(outside / "target.zrf"), FixtureBytes(outsider));
    EXPECT_EQ(readText(outside / "folder" / "a.zrf"), FixtureBytes(outsider));
    EXPECT_FALSE(fs::exists(outside / "nowhere.zrf"));
    EXPECT_TRUE(fs::is_symlink(dataDirectory() / "link.zrf"));
    EXPECT_TRUE(fs::is_symlink(dataDirectory() / "b.zrf.tmp"));
#endif
}

// A folder reads as nothing and a pipe might never end: neither is taken for a recording.
TEST_F(BatchRename, AFolderOrAPipeNamedLikeARecordingIsLeftAsItIs) {
    std::filesystem::create_directory(dataDirectory() / "folder.zrf");
    std::string list = "folder.zrf\nX/x.acf\n";
#ifndef _WIN32
    ASSERT_EQ(mkfifo((dataDirectory() / "pipe.zrf").c_str(), 0600), 0);
    list += "pipe.zrf\nX/x.acf\n";
#endif
    lay({{"b.zrf", 2, 0, std::nullopt}});
    writeList(list + "b.zrf\nB/b.acf\n");
    std::vector<std::string> log = runBatch();
    expectLog(log, {"Left 'folder.zrf' unchanged: it is not a plain file.", Done("b.zrf", "B|b.acf")}, "a folder");
#ifndef _WIN32
    expectLog(log, {"Left 'pipe.zrf' unchanged: it is not a plain file.", Done("b.zrf", "B|b.acf")}, "a pipe");
#endif
    EXPECT_TRUE(std::filesystem::is_directory(dataDirectory() / "folder.zrf"));
    expectFiles({{"b.zrf", 2, 0, "B|b.acf"}}, "a folder");
    expectNoTemporaryFiles("a folder");
}

}  // namespace
