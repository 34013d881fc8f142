// Table cases that tell their story: a failing case prints it, and its ctest name is made
// from it. Needs only googletest, so unit suites use it too.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zrtest {

// A failing table case is named by its story rather than dumped as bytes.
#define ZR_PRINTS_STORY(Type) \
    [[maybe_unused]] inline void PrintTo(const Type &c, std::ostream *os) { *os << c.story; }

// A table case's ctest name from its story: "Windows line ends" runs as .../WindowsLineEnds.
struct StoryName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
        std::string name;
        bool wordStart = true;
        for (const char *c = info.param.story; *c; ++c) {
            if (*c == '\'') continue;   // "the list's" reads Lists, not ListS
            bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
            if (!alnum) {
                wordStart = true;
                continue;
            }
            name += wordStart && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
            wordStart = false;
        }
        return name;
    }
};

}  // namespace zrtest
