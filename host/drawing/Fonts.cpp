#include "drawing/Fonts.h"

#include <cstring>

namespace xphost {

namespace {

constexpr int kBasicWidth = 6;
constexpr int kAverageWidth = 6;
constexpr int kHeight = 10;
constexpr int kDescent = 2;

// Advance classes that follow the shapes of DejaVu Sans at the renderer's size: narrow strokes,
// medium, round and wide letters. Exact advances do not matter, only that they are fixed.
int proportionalAdvance(char c) {
    if (std::strchr("ijl'.,:;!|", c)) return 3;
    if (std::strchr("ftrI()[] -/\\\"`{}", c)) return 4;
    if (std::strchr("mwMW@%", c)) return 9;
    if (c >= 'A' && c <= 'Z') return 7;
    return kAverageWidth;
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
