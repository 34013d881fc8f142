// The save-file dialog: Create File lists the recordings, OK creates the typed or picked name
// (completed to .zrf), Delete File removes it, Cancel does nothing; the flight loop closes it.
// Typed names are file names in the data folder, never paths.
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "support/Recorder.h"

using namespace zrtest;
namespace fs = std::filesystem;

namespace {

class SaveFileDialog : public RecorderTest {
protected:
    // The recorder running with the main window open and these files in the data folder.
    void openWith(const std::vector<std::string> &files) {
        for (const std::string &name : files) writeText(dataDirectory() / name, "old content");
        start(kVerboseIni);
        openRecorder();
    }
    void openDialog(const std::vector<std::string> &files = {}) {
        openWith(files);
        press(" Create File");
        ASSERT_TRUE(pilot.saveDialogShown());
    }
    void typeName(const std::string &typed) { ASSERT_TRUE(pilot.typeFileName(typed)); }
    // The names in the data folder, sorted.
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dataDirectory())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> rows = pilot.listedRows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool loggedAfter(const std::string &first, const std::string &second) const {
        std::vector<std::string> lines = logLines();
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == first && lines[i + 1] == second) return true;
        return false;
    }
    // A flight-loop call always comes within the next second while nothing records.
    void nextFlightLoop() { sim.runFor(1.0); }
};

TEST_F(SaveFileDialog, AnEmptyFolderGivesAnEmptyListAndFieldUntilAKeyIsReleased) {
    openDialog();
    EXPECT_TRUE(pilot.listedRows().empty());
    EXPECT_EQ(pilot.fileNameField(), "");
    EXPECT_FALSE(enabled(" OK"));
    EXPECT_FALSE(enabled(" Delete File"));
    EXPECT_TRUE(enabled(" Cancel"));
    typeName("c");
    EXPECT_TRUE(enabled(" OK")) << "the key's release enables OK";
    EXPECT_TRUE(enabled(" Delete File"));
    sim.pressKey(8, 0x08);   // backspace
    EXPECT_EQ(pilot.fileNameField(), "");
    EXPECT_FALSE(enabled(" OK"));
    EXPECT_FALSE(enabled(" Delete File"));
}

TEST_F(SaveFileDialog, OpensWithTheFirstRecordingInTheFieldAndEveryRecordingListedAndLogged) {
    openDialog({"circuit.zrf", "ZephraneRecorder.ini"});
    EXPECT_EQ(pilot.fileNameField(), "circuit.zrf");
    EXPECT_EQ(listed(), (std::vector<std::string>{"circuit.zrf"}));
    EXPECT_TRUE(enabled(" OK"));
    EXPECT_TRUE(enabled(" Delete File"));
    EXPECT_TRUE(loggedAfter("Contents of Zephrane directory :-", "circuit.zrf"));
    std::vector<std::string> lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZephraneRecorder.ini"), 0) << "only recordings are logged";
}

TEST_F(SaveFileDialog, ListsExactlyTheNamesWhoseRestFromTheFirstDotIsZrf) {
    openDialog({"a.zrf", "a.ZRF", "a.b.zrf", "a.zrf.old", "a", "flight.txtzrf", ".zrf"});
    EXPECT_EQ(listed(), (std::vector<std::string>{".zrf", "a.zrf"}));
}

// A folder past what one page of the host's listing holds (names over 128,000 bytes) and past
// the first listing's room (more entries than a full list and a thousand others): every
// recording is listed, and the log holds the heading and each recording's line, in the host's
// order, byte for byte as entries written one at a time would leave it.
TEST_F(SaveFileDialog, AFolderOfManyNamesIsListedWholeAndLoggedAsEverBefore) {
    fs::create_directories(dataDirectory());
    constexpr int kRecordings = 2000, kOthers = 20000;
    for (int i = 0; i < kRecordings; ++i) writeText(dataDirectory() / ("long_flight_" + std::to_string(i) + ".zrf"), "");
    for (int i = 0; i < kOthers; ++i) writeText(dataDirectory() / ("note_" + std::to_string(i) + ".txt"), "");
    start(kVerboseIni);
    openRecorder();
#ifdef _WIN32
    const std::string lineEnd = "\r\n";
#else
    const std::string lineEnd = "\n";
#endif
    std::string expected = "Contents of Zephrane directory :-" + lineEnd;
    int recordings = 0;
    for (const auto &entry : fs::directory_iterator(dataDirectory())) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".zrf") continue;
        expected += name + lineEnd;
        ++recordings;
    }
    ASSERT_EQ(recordings, kRecordings);
    const std::string before = readText(dataDirectory() / "ZephraneRecorderLog.txt");
    press(" Create File");
    ASSERT_TRUE(pilot.saveDialogShown());
    const std::string log = readText(dataDirectory() / "ZephraneRecorderLog.txt");
    ASSERT_EQ(log.compare(0, before.size(), before), 0) << "the listing only appends";
    EXPECT_EQ(log.substr(before.size()), expected);
}

// The list holds 20,000 recordings at most: a folder of one fewer, exactly as many, and one
// more. Each listed recording has its line in the log under the heading.
TEST_F(SaveFileDialog, TheListHoldsTwentyThousandRecordingsAndNoMore) {
    fs::create_directories(dataDirectory());
    start(kVerboseIni);
    openRecorder();
    int made = 0;
    for (int inFolder : {19999, 20000, 20001}) {
        for (; made < inFolder; ++made) writeText(dataDirectory() / ("flight_" + std::to_string(made) + ".zrf"), "");
        const std::size_t before = logLines().size();
        press(" Create File");
        ASSERT_TRUE(pilot.saveDialogShown());
        const std::vector<std::string> lines = logLines();
        auto at = std::find(lines.begin() + static_cast<long>(before), lines.end(), "Contents of Zephrane directory :-");
        ASSERT_NE(at, lines.end());
        const auto listed = std::find_if(at + 1, lines.end(), [](const std::string &l) { return l.rfind("flight_", 0) != 0; }) - (at + 1);
        EXPECT_EQ(listed, std::min(inFolder, 20000)) << inFolder << " recordings in the folder";
        press(" Cancel");
        nextFlightLoop();
    }
}

struct Completion {
    const char *story;
    const char *typed;
    const char *created;
    bool listedAfterwards;
};
ZR_PRINTS_STORY(Completion)

class Completing : public SaveFileDialog, public ::testing::WithParamInterface<Completion> {};

TEST_P(Completing, OkCreatesTheCompletedNameAndShowsItInTheMainWindow) {
    const Completion &c = GetParam();
    openDialog();
    typeName(c.typed);
    press(" OK");
    EXPECT_TRUE(fs::exists(dataDirectory() / c.created));
    EXPECT_EQ(fileNameText(), c.created);
    EXPECT_TRUE(enabled(" Record"));
    EXPECT_TRUE(loggedAfter("Recorded data will be written to :-", (dataDirectory() / c.created).string()));
    nextFlightLoop();
    EXPECT_FALSE(pilot.saveDialogShown());
    press(" Create File");
    std::vector<std::string> rows = pilot.listedRows();
    EXPECT_EQ(std::find(rows.begin(), rows.end(), c.created) != rows.end(), c.listedAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Completing,
    ::testing::Values(Completion{"a bare name gets the extension", "flight", "flight.zrf", true},
                      Completion{"a trailing dot gets zrf", "flight.", "flight.zrf", true},
                      Completion{"another extension keeps its text", "flight.txt", "flight.txtzrf", false},
                      Completion{"a complete name stays", "flight.zrf", "flight.zrf", true},
                      Completion{"zrf anywhere counts", "a.zrf.old", "a.zrf.old", false},
                      Completion{"the search is case sensitive", "FLIGHT.ZRF", "FLIGHT.ZRFzrf", false},
                      Completion{"a look-alike of a journal's name is a recording", "ZephraneRecorderSafetyNetA",
                                 "ZephraneRecorderSafetyNetA.zrf", true},
                      Completion{"a journal's name without its extension is a recording", "zephranerecordersafetynet1",
                                 "zephranerecordersafetynet1.zrf", true},
                      Completion{"a journal's name with .zrf after it is a recording", "ZephraneRecorderSafetyNet1.bin.zrf",
                                 "ZephraneRecorderSafetyNet1.bin.zrf", false},
                      Completion{"the settings file's name with .zrf after it is a recording", "ZephraneRecorder.zrf",
                                 "ZephraneRecorder.zrf", true}),
    StoryName());

// Erasing with the key held down sends no key-up, so OK and Delete File stay enabled over an
// empty field.
struct EmptyField {
    const char *story;
    const char *button;
    const char *line1, *line2;
    bool dialogCloses;
};
ZR_PRINTS_STORY(EmptyField)

class PressedOverAnEmptyField : public SaveFileDialog, public ::testing::WithParamInterface<EmptyField> {};

TEST_P(PressedOverAnEmptyField, SaysWhatIsMissingAndTouchesNoFile) {
    const EmptyField &c = GetParam();
    openDialog({"circuit.zrf"});
    const std::vector<std::string> before = folder();
    typeName("x");
    sim.holdKey(8, 0x08);
    ASSERT_EQ(pilot.fileNameField(), "");
    press(c.button);
    EXPECT_TRUE(messageShown(c.line1));
    EXPECT_TRUE(messageShown(c.line2));
    nextFlightLoop();
    EXPECT_EQ(pilot.saveDialogShown(), !c.dialogCloses);
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_EQ(folder(), before);
    EXPECT_EQ(readText(dataDirectory() / "circuit.zrf"), "old content");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PressedOverAnEmptyField,
    ::testing::Values(EmptyField{"OK asks for a name and closes", " OK", "Unable to create Data File.",
                                 "Please Type In A File Name", true},
                      EmptyField{"Delete File asks for a name and stays", " Delete File", "Unable to delete Data File.",
                                 "Please select a File Name", false}),
    StoryName());

TEST_F(SaveFileDialog, OkWithoutTheDataFolderSaysToCheckIt) {
    openDialog();
    fs::remove_all(dataDirectory());
    typeName("flight");
    press(" OK");
    EXPECT_TRUE(messageShown("Check that Zephrane directory exists"));
    press(" OK");   // the message, which covers the main window's caption
    nextFlightLoop();
    EXPECT_EQ(fileNameText(), "") << "the main window stays as it was";
    EXPECT_FALSE(enabled(" Record"));
}

TEST_F(SaveFileDialog, CancelChangesNothingAndClosesAtTheNextFlightLoop) {
    openDialog({"circuit.zrf"});
    press(" Cancel");
    EXPECT_TRUE(pilot.saveDialogShown()) << "dialogs never destroy themselves";
    nextFlightLoop();
    EXPECT_FALSE(pilot.saveDialogShown());
    EXPECT_EQ(sim.findWidget(kSaveDialogTitle, false), nullptr);
    EXPECT_EQ(fs::file_size(dataDirectory() / "circuit.zrf"), 11u);
    EXPECT_FALSE(enabled(" Record"));
}

TEST_F(SaveFileDialog, CreateFileJustAfterOkGivesADialogTheOldRequestDoesNotClose) {
    openDialog();
    typeName("first");
    press(" OK");
    press(" Create File");   // within the same flight-loop interval
    nextFlightLoop();
    EXPECT_TRUE(pilot.saveDialogShown());
    EXPECT_EQ(pilot.fileNameField(), "first.zrf") << "the new dialog lists the new recording";
}

TEST_F(SaveFileDialog, CreateFileAgainReplacesTheDialogOnScreen) {
    openDialog();
    typeName("half typed");
    press(" Create File");
    EXPECT_EQ(pilot.fileNameField(), "");
    int dialogs = 0;
    for (void *root : sim.rootWidgets()) dialogs += sim.descriptorOf(root) == kSaveDialogTitle;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(SaveFileDialog, PickingARecordingPutsItInTheFieldAndLogsIt) {
    openDialog({"circuit.zrf"});
    typeName("something else");
    ASSERT_TRUE(pilot.pickRow(0));
    EXPECT_EQ(pilot.fileNameField(), "circuit.zrf");
    EXPECT_TRUE(enabled(" OK"));
    EXPECT_TRUE(loggedAfter("Listbox Selection :-", "circuit.zrf"));
}

TEST_F(SaveFileDialog, ADialogLeftOpenAcrossRecordStillOpensItsFile) {
    openDialog();
    typeName("second");
    // The main window's own Create File was used earlier; the dialog does not look at the run.
    createFile("first");
    press(" Create File");
    typeName("second");
    press(" Record");
    press(" OK");
    EXPECT_EQ(fileNameText(), "second.zrf");
    EXPECT_TRUE(enabled(" Record"));
    EXPECT_FALSE(enabled(" Stop"));
}

// --- Delete File ---------------------------------------------------------------------------------

TEST_F(SaveFileDialog, DeleteFileRemovesTheRecordingAndListsTheRestWithOkAndDeleteOff) {
    openDialog({"a.zrf", "b.zrf"});
    typeName("a");
    press(" Delete File");
    EXPECT_EQ(folder(), (std::vector<std::string>{"ZephraneRecorder.ini", "ZephraneRecorderLog.txt", "b.zrf"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"b.zrf"}));
    EXPECT_EQ(pilot.fileNameField(), "b.zrf");
    EXPECT_FALSE(enabled(" OK"));
    EXPECT_FALSE(enabled(" Delete File"));
    EXPECT_TRUE(pilot.saveDialogShown());
    nextFlightLoop();
    EXPECT_TRUE(pilot.saveDialogShown()) << "Delete File keeps the dialog";
    std::string log = logText();
    EXPECT_NE(log.find("a deleted\n"), std::string::npos) << "the name as typed";
}

TEST_F(SaveFileDialog, TheOpenRecordingIsKeptUntilStopThenDeletedAndTheCaptionCleared) {
    start(kVerboseIni);
    openRecorder();
    createFile("circuit.zrf");
    press(" Record");
    press(" Stop");
    createFile("circuit.zrf");   // open again: the recording now open for the next run
    nextFlightLoop();
    press(" Create File");
    typeName("circuit.zrf");
    press(" Delete File");
    EXPECT_TRUE(messageShown("File may be in use."));
    EXPECT_TRUE(fs::exists(dataDirectory() / "circuit.zrf"));
    EXPECT_NE(logText().find("Problem deleting :- circuit.zrf"), std::string::npos);
    press(" OK");   // the message
    nextFlightLoop();
    press(" Record");
    press(" Stop");
    press(" Delete File");
    EXPECT_FALSE(fs::exists(dataDirectory() / "circuit.zrf"));
    EXPECT_EQ(fileNameText(), "") << "the caption showed exactly the name typed";
}

TEST_F(SaveFileDialog, DeletingTheShownRecordingByItsShortNameClearsTheCaption) {
    openWith({"a.zrf"});
    createFile("b");
    press(" Record");
    press(" Stop");
    press(" Create File");
    typeName("b");   // completes to b.zrf, the name the caption shows
    press(" Delete File");
    EXPECT_FALSE(fs::exists(dataDirectory() / "b.zrf"));
    EXPECT_EQ(fileNameText(), "") << "the caption must not name a file that is gone";
}

TEST_F(SaveFileDialog, DeletingAnotherRecordingKeepsTheCaption) {
    openWith({"a.zrf"});
    createFile("b");
    press(" Create File");
    typeName("a");
    press(" Delete File");
    EXPECT_FALSE(fs::exists(dataDirectory() / "a.zrf"));
    EXPECT_EQ(fileNameText(), "b.zrf");
}

TEST_F(SaveFileDialog, DeletingAMissingFileSaysItMayBeInUse) {
    openDialog();
    typeName("never-made");
    press(" Delete File");
    EXPECT_TRUE(messageShown("Unable to delete Data File."));
    EXPECT_TRUE(messageShown("File may be in use."));
    EXPECT_TRUE(pilot.saveDialogShown());
}

// --- names that are not plain file names -------------------------------------------------------

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// A name written in UTF-8 as the recorder gets it here: UTF-8, or on Windows the code page of the
// narrow file calls (1252 writes the superscript digits as 0xB9, 0xB2, 0xB3).
std::string AsTyped(const char *utf8) {
#ifdef _WIN32
    wchar_t wide[64];
    char narrow[64];
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 64);
    const UINT page = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    return n > 0 && WideCharToMultiByte(page, 0, wide, -1, narrow, 64, nullptr, nullptr) > 0 ? narrow : "";
#else
    return utf8;
#endif
}

struct RefusedName {
    const char *story;
    std::string typed;
    const char *why;
    const char *reaches;   // the file the name could reach, from the data folder; must survive
    bool onlyOnWindows = false;   // refused for new recordings only because Windows would not keep
                                  // it: elsewhere Delete File looks for exactly that name
};
ZR_PRINTS_STORY(RefusedName)

const std::string kLongestRecording = std::string(251, 'n') + ".zrf";   // 255 characters

class RefusedNames : public SaveFileDialog, public ::testing::WithParamInterface<RefusedName> {
protected:
    void SetUp() override {
        openDialog();
        reached = dataDirectory() / GetParam().reaches;
        writeText(reached, "precious");
        before = folder();
        typeName(GetParam().typed);
    }
    // Nothing created, emptied or deleted, here or beside the data folder.
    void expectNothingTouched() {
        EXPECT_EQ(folder(), before);
        EXPECT_EQ(readText(reached), "precious");
    }
    fs::path reached;
    std::vector<std::string> before;
};

TEST_P(RefusedNames, AreRefusedByOkWhichTouchesNoFile) {
    press(" OK");
    EXPECT_TRUE(messageShown("Unable to create Data File."));
    EXPECT_TRUE(messageShown(GetParam().why));
    EXPECT_FALSE(enabled(" Record"));
    expectNothingTouched();
}

TEST_P(RefusedNames, AreRefusedByDeleteFileWhichDeletesNothing) {
    press(" Delete File");
    EXPECT_TRUE(messageShown("Unable to delete Data File."));
    EXPECT_TRUE(messageShown(GetParam().onlyOnWindows && !kWindows ? "File may be in use." : GetParam().why));
    expectNothingTouched();
}

const char kSeparators[] = "A File Name may not hold / \\ or :";
const char kDots[] = "A File Name may not be . or ..";
const char kDevice[] = "A File Name may not be a device such as NUL or COM1";
const char kEnding[] = "A File Name may not end in a blank or a dot";
const char kTooLong[] = "The File Name is too long";
const char kOwn[] = "That name belongs to one of the recorder's own files";

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedNames,
    ::testing::Values(RefusedName{"a slash climbs out", "../victim.zrf", kSeparators, "../victim.zrf"},
                      RefusedName{"a backslash climbs out on Windows", "..\\victim.zrf", kSeparators, "../victim.zrf"},
                      RefusedName{"a colon names a drive or a stream", "C:victim", kSeparators, "../victim.zrf"},
                      RefusedName{"the parent folder itself", "..", kDots, "keep.zrf"},
                      RefusedName{"the data folder itself", ".", kDots, ".zrf"},
                      RefusedName{"a name longer than a file name may be once completed", std::string(252, 'n'),
                                  kTooLong, "keep.zrf"},
                      RefusedName{"a name the field would cut to an existing recording", kLongestRecording + "x",
                                  kTooLong, kLongestRecording.c_str()},
                      RefusedName{"the null device", "NUL", kDevice, "keep.zrf", true},
                      RefusedName{"a device in lower case with an extension", "com1.zrf", kDevice, "keep.zrf", true},
                      RefusedName{"a printer port with blanks before the extension", "LPT9  .log", kDevice, "keep.zrf", true},
                      RefusedName{"the console", "con", kDevice, "keep.zrf", true},
                      RefusedName{"a port numbered with a superscript", AsTyped("COM\u00b9"), kDevice, "keep.zrf", true},
                      RefusedName{"a printer port with a superscript, in lower case, with an extension",
                                  AsTyped("lpt\u00b3.txt"), kDevice, "keep.zrf", true},
                      RefusedName{"the second superscript", AsTyped("Com\u00b2.zrf"), kDevice, "keep.zrf", true},
                      RefusedName{"a trailing blank Windows cuts to another recording", "keep.zrf ", kEnding, "keep.zrf", true},
                      RefusedName{"a trailing dot Windows cuts to another recording", "keep.zrf.", kEnding, "keep.zrf", true},
                      RefusedName{"the recorder's log", "ZephraneRecorderLog.txt", kOwn, "keep.zrf"},
                      RefusedName{"a safety net journal in another case", "zephranerecordersafetynet3.BIN", kOwn,
                                  "keep.zrf"}),
    StoryName());

// A recording made on Linux may carry a name only Windows refuses: it is listed, and Delete File
// removes it (and nothing else), while OK still refuses it for a new recording.
struct ListedName {
    const char *story;
    std::string name;
};
ZR_PRINTS_STORY(ListedName)

class ListedUnderANameWindowsRefuses : public SaveFileDialog, public ::testing::WithParamInterface<ListedName> {
protected:
    void SetUp() override {
        if (kWindows) GTEST_SKIP() << "Windows keeps no file under such a name";
        writeText(dataDirectory() / GetParam().name, "precious");
        openDialog({"keep.zrf"});
        ASSERT_EQ(listed(), (std::vector<std::string>{GetParam().name, "keep.zrf"}));
        typeName(GetParam().name);
    }
};

TEST_P(ListedUnderANameWindowsRefuses, IsDeletedByDeleteFile) {
    press(" Delete File");
    EXPECT_FALSE(messageShown("Unable to delete Data File."));
    EXPECT_EQ(listed(), (std::vector<std::string>{"keep.zrf"}));
    EXPECT_EQ(readText(dataDirectory() / "keep.zrf"), "old content");
    EXPECT_FALSE(fs::exists(dataDirectory() / GetParam().name));
}

TEST_P(ListedUnderANameWindowsRefuses, IsRefusedByOkAndKept) {
    press(" OK");
    EXPECT_TRUE(messageShown("A File Name may not be a device such as NUL or COM1"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_EQ(readText(dataDirectory() / GetParam().name), "precious");
}

INSTANTIATE_TEST_SUITE_P(Table, ListedUnderANameWindowsRefuses,
                         ::testing::Values(ListedName{"the console", "con.zrf"},
                                           ListedName{"a port in capitals", "COM1.zrf"},
                                           ListedName{"the null device with a blank before the extension", "NUL .zrf"},
                                           ListedName{"a port numbered with a superscript", "COM\u00b2.zrf"}),
                         StoryName());

// Delete File removes recordings only: whatever else stands at the name gets the message and stays.
struct NotARecording {
    const char *story;
    bool (*make)(const fs::path &at);   // false when this system makes no such thing
    const char *why;
};
ZR_PRINTS_STORY(NotARecording)

class StandingAtTheName : public SaveFileDialog, public ::testing::WithParamInterface<NotARecording> {};

TEST_P(StandingAtTheName, IsLeftByDeleteFileWithTheMessage) {
    start(kVerboseIni);
    const fs::path at = dataDirectory() / "x.zrf";
    if (!GetParam().make(at)) GTEST_SKIP() << "this system makes no such thing";
    openRecorder();
    press(" Create File");
    typeName("x");
    press(" Delete File");
    EXPECT_TRUE(messageShown("Unable to delete Data File."));
    EXPECT_TRUE(messageShown(GetParam().why));
    EXPECT_TRUE(fs::exists(fs::symlink_status(at)));
    EXPECT_NE(logText().find("Problem deleting :- x"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StandingAtTheName,
    ::testing::Values(
        NotARecording{"an empty folder", [](const fs::path &at) { return fs::create_directory(at); },
                      "Something other than a file has that name"},
        NotARecording{"a pipe",
                      [](const fs::path &at) {
#ifdef _WIN32
                          (void)at;
                          return false;
#else
                          return mkfifo(at.c_str(), 0644) == 0;
#endif
                      },
                      "Something other than a file has that name"},
        NotARecording{"a link to an empty folder",
                      [](const fs::path &at) {
                          std::error_code made;
                          fs::create_directory(at.parent_path().parent_path() / "folder", made);
                          fs::create_directory_symlink(at.parent_path().parent_path() / "folder", at, made);
                          return !made;
                      },
                      "The File Name is a link, not a recording"}),
    StoryName());

// Names the device and own-file rules must leave alone.
TEST_F(SaveFileDialog, NamesThatOnlyLookLikeDevicesOrTheRecordersFilesAreCreated) {
    openDialog();
    for (const std::string &typed : {std::string("NULL"), std::string("console"), std::string("COM10"),
                                     std::string("LPT0"), std::string("AUXILIARY.zrf"), std::string("my nul"),
                                     std::string("ZephraneRecorderSafetyNetA.zrf"),
                                     std::string("ZephraneRecorderSafetyNet9.bin"), AsTyped("LPT\u00b9\u00b9")}) {
        typeName(typed);
        press(" OK");
        EXPECT_FALSE(messageShown("Unable to create Data File.")) << typed;
        nextFlightLoop();
        press(" Create File");
    }
    EXPECT_TRUE(fs::exists(dataDirectory() / "COM10.zrf"));
    EXPECT_TRUE(fs::exists(dataDirectory() / "AUXILIARY.zrf"));
    EXPECT_TRUE(fs::exists(dataDirectory() / "my nul.zrf"));
    EXPECT_TRUE(fs::exists(dataDirectory() / "ZephraneRecorderSafetyNetA.zrf"));
    EXPECT_TRUE(fs::exists(dataDirectory() / "ZephraneRecorderSafetyNet9.binzrf"));
}

// The field takes no control characters, but a name on disk may hold one (Linux allows it),
// and a pick puts it in the field.
struct ControlCharacter {
    const char *story;
    const char *name;
};
ZR_PRINTS_STORY(ControlCharacter)

class ListedWithAControlCharacter : public SaveFileDialog, public ::testing::WithParamInterface<ControlCharacter> {
protected:
    void SetUp() override {
        std::error_code made;
        writeText(dataDirectory() / GetParam().name, "precious");
        if (!fs::exists(dataDirectory() / GetParam().name, made)) GTEST_SKIP() << "this file system takes no such name";
        openDialog();
        ASSERT_TRUE(pilot.pickRow(0));
    }
};

TEST_P(ListedWithAControlCharacter, IsRefusedByOkAndLeftAsItWas) {
    press(" OK");
    EXPECT_TRUE(messageShown("A File Name may not hold control characters"));
    EXPECT_FALSE(enabled(" Record"));
    EXPECT_EQ(readText(dataDirectory() / GetParam().name), "precious");
}

TEST_P(ListedWithAControlCharacter, IsRefusedByDeleteFileAndKept) {
    press(" Delete File");
    EXPECT_TRUE(messageShown("A File Name may not hold control characters"));
    EXPECT_TRUE(fs::exists(dataDirectory() / GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Table, ListedWithAControlCharacter,
                         ::testing::Values(ControlCharacter{"a tab", "bad\tname.zrf"},
                                           ControlCharacter{"the first control character", "\x01start.zrf"},
                                           ControlCharacter{"the last one below a blank", "end\x1f.zrf"},
                                           ControlCharacter{"delete", "rub\x7fout.zrf"}),
                         StoryName());

TEST_F(SaveFileDialog, TheLongestNameThatFitsIsCreated) {
    openDialog();
    const std::string typed(251, 'n');   // 255 characters with ".zrf"
#ifdef _WIN32
    if ((dataDirectory() / (typed + ".zrf")).string().size() >= 260)
        GTEST_SKIP() << "Windows' file calls take no path of 260 characters or more";
#endif
    typeName(typed);
    press(" OK");
    EXPECT_TRUE(fs::exists(dataDirectory() / (typed + ".zrf")));
}

}  // namespace
