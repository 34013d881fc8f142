// zrf as typed into the system's shell: sh expands wildcards before zrf starts, cmd hands them
// over as typed and zrf.exe expands them, and either way the same files come in the same order;
// the command lines INSTALL.txt and the README give as examples run exactly as written.
#include <algorithm>

#include "ZrfTool.h"

using namespace zrftest;

namespace {

struct Wildcard {
    const char *story;
    const char *line;                // typed in a folder of c.zrf, a.zrf, b.zrf (made in that order) and more
    int exit;
    std::vector<std::string> said;   // on stdout
};
ZR_PRINTS_STORY(Wildcard)

const Wildcard kWildcards[] = {
    {"A star takes every recording, sorted", "zrf check *.zrf", 0,
     {"a.zrf: valid, 10 records", "b.zrf: valid, 10 records", "c.zrf: valid, 10 records", "x1.zrf: valid, 10 records"}},
    {"A question mark takes one character", "zrf check ?.zrf", 0,
     {"a.zrf: valid, 10 records", "b.zrf: valid, 10 records", "c.zrf: valid, 10 records"}},
    {"A pattern in a folder keeps the folder", "zrf check sub/*.zrf", 0, {"sub/d.zrf: valid, 10 records"}},
    {"A pattern among names", "zrf check b.zrf x*.zrf", 0, {"b.zrf: valid, 10 records", "x1.zrf: valid, 10 records"}},
    {"A pattern that matches nothing is named", "zrf check none*.zrf", 1, {"none*.zrf: no such file"}},
};

class Wildcards : public ZrfTest, public ::testing::WithParamInterface<Wildcard> {};

TEST_P(Wildcards, ReachZrfAsTheShellWouldExpandThem) {
    const Wildcard &c = GetParam();
    for (const char *name : {"c.zrf", "a.zrf", "b.zrf", "x1.zrf", "ab.zrf.txt"}) recording(name, Circle(10));
    fs::create_directory(scratch / "sub");
    recording("sub/d.zrf", Circle(10));
    Ran ran = typed(c.line);
    EXPECT_EQ(ran.exit, c.exit) << ran.err;
    EXPECT_EQ(Lines(ran.out), c.said) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(Zrf, Wildcards, ::testing::ValuesIn(kWildcards), zrtest::StoryName());

// The example lines of a document: INSTALL.txt's are indented under its zrf heading, each
// followed by what it does; the README's are the first sh block under its zrf heading.
std::vector<std::string> InstallExamples() {
    std::vector<std::string> examples;
    std::string text = zrtest::readText(fs::u8path(ZR_SOURCE_DIR) / "cmake" / "package" / "INSTALL.txt");
    std::vector<std::string> lines = Lines(text.substr(std::min(text.find("zrf, the command-line companion"), text.size())));
    for (const std::string &line : lines) {
        if (line.rfind("  zrf ", 0) != 0) continue;
        std::size_t said = line.find("  ", 2);   // the column of what it does
        examples.push_back(line.substr(2, said == std::string::npos ? std::string::npos : said - 2));
        while (!examples.back().empty() && examples.back().back() == ' ') examples.back().pop_back();
    }
    return examples;
}

std::vector<std::string> ReadmeExamples() {
    std::vector<std::string> examples;
    std::string text = zrtest::readText(fs::u8path(ZR_SOURCE_DIR) / "README.md");
    std::size_t at = text.find("```sh\n", std::min(text.find("### `zrf`, the command-line companion"), text.size()));
    if (at == std::string::npos) return examples;
    at += 6;
    for (const std::string &line : Lines(text.substr(at, text.find("```", at) - at))) examples.push_back(line);
    return examples;
}

std::vector<std::string> Recordings(const fs::path &folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(folder))
        if (e.path().extension() == ".zrf") names.push_back(e.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ZrfTest, TheDocumentsExamplesRunAsWritten) {
    std::vector<std::string> examples = InstallExamples();
    ASSERT_GE(examples.size(), 5u) << "INSTALL.txt's examples are no longer where this test reads them";
    std::vector<std::string> readme = ReadmeExamples();
    ASSERT_GE(readme.size(), 3u) << "the README's examples are no longer where this test reads them";
    examples.insert(examples.end(), readme.begin(), readme.end());

    // The recordings the examples name, and more: 10:00:00Z to 10:33:20Z, so a trim to 10:02Z .. 10:30Z keeps some.
    zrtest::writeText(scratch / "Recording_001.zrf", Bytes(Header(), Circle(401, 5.0)));
    zrtest::writeText(scratch / fs::u8path("Zürich Ölflug.zrf"), Bytes(Header(), Circle(40)));
    zrtest::writeText(scratch / fs::u8path("полёт.zrf"), Bytes(Header(), Circle(12)));
    for (const std::string &example : examples) {
        SCOPED_TRACE(example);
        std::vector<std::string> before = Recordings(scratch);
        Ran ran = typed(example);
        EXPECT_EQ(ran.exit, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        if (example.rfind("zrf check ", 0) == 0) {
            std::vector<std::string> lines = Lines(ran.out);
            ASSERT_EQ(lines.size(), before.size()) << ran.out;
            for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(before[i] + ": valid, ", 0), 0u) << lines[i];
        }
    }
    for (const char *made : {"Recording_001-repaired.zrf", "Recording_001-trimmed.zrf", "exports/Recording_001.gpx",
                             "exports/Zürich Ölflug.gpx", "exports/полёт.gpx", "Zürich Ölflug.gpx", "полёт.gpx", "flight.svg"})
        EXPECT_TRUE(fs::is_regular_file(scratch / fs::u8path(made))) << made;
}

}  // namespace
