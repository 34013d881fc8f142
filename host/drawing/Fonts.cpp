#include "drawing/Fonts.h"

#include <array>

namespace xphost {

namespace {

constexpr int kBasicWidth = 6;
constexpr int kAverageWidth = 6;
constexpr int kHeight = 10;
constexpr int kDescent = 2;

// Advance classes that follow the shapes of DejaVu Sans at the renderer's size: narrow strokes,
// medium, round and wide letters. Exact advances do not matter, only that they are fixed. One
// table, since every string the host draws or measures goes through here character by character.
int proportionalAdvance(char c) {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        t.fill(kAverageWidth);
        auto set = [&t](const char *chars, unsigned char width) {
            for (const char *p = chars; *p; ++p) t[static_cast<unsigned char>(*p)] = width;
        };
        for (char upper = 'A'; upper <= 'Z'; ++upper) t[static_cast<unsigned char>(upper)] = 7;
        set("mwMW@%", 9);
        set("ftrI()[] -/\\\"`{}", 4);
        set("ijl'.,:;!|", 3);
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

}  // namespace

bool isProportional(int font) { return font == kFontProportional; }

int fontCharWidth(int font) { return isProportional(font) ? kAverageWidth : kBasicWidth; }

int fontCharHeight(int) { return kHeight; }

int fontDescent(int) { return kDescent; }

int charAdvance(int font, char c) { return isProportional(font) ? proportionalAdvance(c) : kBasicWidth; }

float measureText(int font, const char *text, int count) {
    if (!text) return 0;
    int width = 0;
    for (int i = 0; i < count; ++i) width += charAdvance(font, text[i]);
    return static_cast<float>(width);
}

}  // namespace xphost
