// The plug-in's replace (platform/ReplaceFile) takes narrow names in the encoding of X-Plane's
// legacy paths, the ANSI code page on Windows: a name with "é" in it replaces the file the code
// page names, and is refused as a new file once that file stands there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/ReplaceFile.h"

#if IBM
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
