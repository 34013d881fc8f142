// The plug-in's replace (platform/ReplaceFile): its copy is made beside the file it replaces,
// never one folder up; a commit that fails leaves no copy; a path as long as it may be is
// replaced, one character longer is refused. It takes narrow names in the encoding of X-Plane's
// legacy paths, the ANSI code page on Windows: a name with "é" in it replaces the file the code
// page names, and is refused as a new file once that file stands there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "platform/ReplaceFile.h"
#include "support/StoryName.h"

#if IBM
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path NewFolder() {
    fs::path folder = fs::temp_directory_path() / ("zr-replace-" + std::to_string(std::random_device{}()));
    EXPECT_TRUE(fs::create_directory(folder));
    return folder;
}

std::set<std::string> NamesIn(const fs::path &folder) {
    std::set<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

bool IsCopyName(const std::string &name) {
    return name.rfind(kReplacementPrefix, 0) == 0 && name.size() > sizeof kReplacementSuffix &&
           name.compare(name.size() - (sizeof kReplacementSuffix - 1), std::string::npos, kReplacementSuffix) == 0;
}

// A recording in a folder of its own, inside an outer folder that holds nothing else: a copy
// that strays one folder up is seen there.
TEST(PlugInReplace, TheCopyIsWrittenInTheTargetsOwnFolderAndTakesItsName) {
    const fs::path outer = NewFolder(), data = outer / "data", target = data / "flight.zrf";
    fs::create_directory(data);
    std::ofstream(target, std::ios::binary) << "the old recording";

    FileReplacement copy{};
    ASSERT_TRUE(BeginReplacement(copy, target.string().c_str()));
    ASSERT_GE(std::fputs("the new recording", copy.file), 0);
    EXPECT_EQ(NamesIn(outer), std::set<std::string>{"data"}) << "nothing beside the data folder";
    const std::set<std::string> during = NamesIn(data);
    ASSERT_EQ(during.size(), 2u);
    EXPECT_TRUE(IsCopyName(*during.begin())) << *during.begin() << ": the copy, beside flight.zrf";
    EXPECT_TRUE(CommitReplacement(copy));

    EXPECT_EQ(NamesIn(outer), std::set<std::string>{"data"});
    EXPECT_EQ(NamesIn(data), std::set<std::string>{"flight.zrf"});
    EXPECT_EQ(ReadAll(target), "the new recording");
    fs::remove_all(outer);
}

// A folder (not empty) stands at the name: no file is moved over it, and the copy goes.
TEST(PlugInReplace, ACommitThatCannotTakeTheNameRemovesItsCopy) {
    const fs::path folder = NewFolder(), target = folder / "flight.zrf";
    fs::create_directory(target);
    std::ofstream(target / "inside.txt", std::ios::binary) << "kept";

    FileReplacement copy{};
    ASSERT_TRUE(BeginReplacement(copy, target.string().c_str()));
    ASSERT_GE(std::fputs("the new recording", copy.file), 0);
    EXPECT_FALSE(CommitReplacement(copy));

    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"flight.zrf"}) << "no copy is left behind";
    EXPECT_EQ(ReadAll(target / "inside.txt"), "kept");
    fs::remove_all(folder);
}

constexpr std::size_t kPathRoom = sizeof FileReplacement::targetPath / sizeof(SystemChar);   // the NUL included

struct PathLength {
    const char *story;
    std::size_t length;   // of the whole target path
    bool replaced;
};
ZR_PRINTS_STORY(PathLength)

class PlugInReplaceLength : public ::testing::TestWithParam<PathLength> {};

// Folders of 100 characters down to where the file's name (under 255, and leaving room for
// the copy's name beside it) makes the whole path exactly as long as the case says.
TEST_P(PlugInReplaceLength, APathAsLongAsTheRoomIsReplacedOneLongerIsRefused) {
#if IBM
    GTEST_SKIP() << "the test's own std::filesystem makes and lists no path past MAX_PATH here; the check is the same code";
#endif
    const PathLength &c = GetParam();
    const fs::path top = NewFolder();
    std::string folder = top.string();
    while (folder.size() + 1 + 200 < c.length) folder += static_cast<char>(fs::path::preferred_separator) + std::string(100, 'd');
    fs::create_directories(folder);
    const std::string target = folder + static_cast<char>(fs::path::preferred_separator) +
                               std::string(c.length - folder.size() - 1, 'f');
    ASSERT_EQ(target.size(), c.length);
    std::ofstream(target, std::ios::binary) << "the old recording";
    ASSERT_EQ(ReadAll(target), "the old recording") << "this system takes no path of " << c.length << " characters";

    FileReplacement copy{};
    ASSERT_EQ(BeginReplacement(copy, target.c_str()), c.replaced);
    if (c.replaced) {
        ASSERT_GE(std::fputs("the new recording", copy.file), 0);
        EXPECT_TRUE(CommitReplacement(copy));
    }
    EXPECT_EQ(ReadAll(target), c.replaced ? "the new recording" : "the old recording");
    EXPECT_EQ(NamesIn(folder).size(), 1u) << "no copy is left beside it";
    fs::remove_all(top);
}

INSTANTIATE_TEST_SUITE_P(Table, PlugInReplaceLength,
                         ::testing::Values(PathLength{"one under the room", kPathRoom - 2, true},
                                           PathLength{"exactly the room", kPathRoom - 1, true},
                                           PathLength{"one over the room", kPathRoom, false}),
                         zrtest::StoryName{});

TEST(PlugInReplace, ANarrowNameInTheCodePageReplacesTheFileItNames) {
#if IBM
    if (GetACP() != 1252) GTEST_SKIP() << "the name below is written in code page 1252";
    const fs::path named = fs::u8path("caf\xc3\xa9 \xc3\x89t\xc3\xa9.zrf");   // "café Été" as the system lists it
#else
    const fs::path named = "caf\xe9 \xc9t\xe9.zrf";                           // the bytes, as they are
#endif
    const std::string narrowName = "caf\xe9 \xc9t\xe9.zrf";                   // Latin-1 / code page 1252
    fs::path folder = fs::temp_directory_path() / ("zr-replace-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(folder));
    std::ofstream(folder / named, std::ios::binary) << "the old recording";
    const std::string narrowPath = folder.string()   // ASCII: the system's temporary folder
                                    + static_cast<char>(fs::path::preferred_separator) + narrowName;

    bool taken = false;
    EXPECT_EQ(CreateNewFile(narrowPath.c_str(), taken), nullptr);
    EXPECT_TRUE(taken) << "a new file is never made over the one the name stands for";

    FileReplacement copy{};
    ASSERT_TRUE(BeginReplacement(copy, narrowPath.c_str()));
    ASSERT_GE(std::fputs("the new recording", copy.file), 0);
    EXPECT_TRUE(CommitReplacement(copy));

    EXPECT_EQ(ReadAll(folder / named), "the new recording");
    std::size_t entries = 0;
    for (const fs::directory_entry &e : fs::directory_iterator(folder)) entries += e.path().filename() == named ? 1 : 100;
    EXPECT_EQ(entries, 1u) << "one file, under its own name: no second name, no copy left";
    fs::remove_all(folder);
}

}  // namespace
