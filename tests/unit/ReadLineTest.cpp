// The line reader shared by the configuration and the batch list: every line-end convention a
// text file may have been saved with splits lines the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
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
