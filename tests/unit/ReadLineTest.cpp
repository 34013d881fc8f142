// The line reader shared by the configuration and the batch list: every line-end convention a
// text file may have been saved with splits lines the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "text/ReadLine.h"
#include "support/StoryName.h"

namespace {

std::vector<std::string> ReadAll(const std::string &bytes, int size) {
    std::FILE *file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 1), 'Z');
    while (!std::feof(file)) {
        if (!ReadLine(buffer.data(), size, file)) break;
        lines.emplace_back(buffer.data());
    }
    std::fclose(file);
    return lines;
}

struct LineCase {
    const char *story;
    std::string bytes;
    int size;
    std::vector<std::string> lines;
};

class ReadLineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineEnds, SplitsLinesKeepingTheFirstCharacterOfTheLineEnd) {
    const LineCase &c = GetParam();
    EXPECT_EQ(ReadAll(c.bytes, c.size), c.lines) << c.story;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadLineEnds,
    ::testing::Values(
        LineCase{"CR LF (Windows)", "a\r\nb\r\n", 256, {"a\r", "b\r"}},
        LineCase{"LF (Unix)", "a\nb\n", 256, {"a\n", "b\n"}},
        LineCase{"CR (old Mac)", "a\rb\r", 256, {"a\r", "b\r"}},
        LineCase{"LF CR", "a\n\rb\n\r", 256, {"a\n", "b\n"}},
        LineCase{"CR CR is two line ends", "a\r\rb", 256, {"a\r", "\r", "b"}},
        LineCase{"a last line without a line end", "a\nlast", 256, {"a\n", "last"}},
        LineCase{"an empty file", "", 256, {}},
        LineCase{"a long line is read in pieces of size - 1", "abcdefg\n", 4, {"abc", "def", "g\n"}}),
    zrtest::StoryName());

// Whole lines for the settings and the batch list: a line longer than the buffer keeps what fits
// and is still one line, so the line after it is read as it was written.
struct WholeLineCase {
    const char *story;
    std::string bytes;
    std::vector<std::pair<std::string, bool>> lines;   // each line's text and whether it fitted
};

class ReadWholeLines : public ::testing::TestWithParam<WholeLineCase> {};

TEST_P(ReadWholeLines, ReadsEachLineOnceWhateverItsLength) {
    const WholeLineCase &c = GetParam();
    std::FILE *file = std::tmpfile();
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
    std::rewind(file);
    std::vector<std::pair<std::string, bool>> lines;
    char buffer[6];
    bool whole = false;
    while (ReadWholeLine(buffer, sizeof buffer, file, &whole)) lines.emplace_back(std::string(buffer), whole);
    std::fclose(file);
    EXPECT_EQ(lines, c.lines) << c.story;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadWholeLines,
    ::testing::Values(
        WholeLineCase{"short lines, their ends stripped", "ab\r\ncd\n", {{"ab", true}, {"cd", true}}},
        WholeLineCase{"a line that fills the buffer exactly", "abcde\nnext\n", {{"abcde", true}, {"next", true}}},
        WholeLineCase{"the same with CR LF", "abcde\r\nnext", {{"abcde", true}, {"next", true}}},
        WholeLineCase{"the same at the end of the file", "abcde", {{"abcde", true}}},
        WholeLineCase{"one character too long", "abcdef\nnext\n", {{"abcde", false}, {"next", true}}},
        WholeLineCase{"far longer than the buffer and the reader's own piece",
                      std::string(700, 'x') + "\rnext\r", {{"xxxxx", false}, {"next", true}}},
        WholeLineCase{"a NUL inside a long line", std::string("ab\0defgh\nnext", 13), {{"ab", false}, {"next", true}}}),
    zrtest::StoryName());

TEST(ReadLine, LeavesTheBufferUntouchedAtTheEndOfTheFile) {
    std::FILE *file = std::tmpfile();
    char buffer[8] = "keep";
    EXPECT_EQ(ReadLine(buffer, sizeof buffer, file), nullptr);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(ReadLine(buffer, 0, file), nullptr);
    std::fclose(file);
}

TEST(ReadLine, StripLineEndRemovesOneCarriageReturnThenOneLineFeed) {
    struct { const char *in, *out; } cases[] = {{"a\r", "a"}, {"a\n", "a"}, {"a\n\r", "a"}, {"a\r\n", "a\r"}, {"", ""}};
    for (auto &c : cases) {
        std::string text = c.in;
        StripLineEnd(text.data());
        EXPECT_STREQ(text.c_str(), c.out) << c.in;
    }
}

}  // namespace
