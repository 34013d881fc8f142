// The two UI fonts' metrics. X-Plane's own bitmap fonts are not available, so the host fixes
// sizes close to X-Plane's UI (assumed): a 6 x 10 monospaced basic font, which fills a 12-pixel
// list row with its baseline 10 below the row's top, and a proportional font of the same
// height. Strings are drawn from their baseline; descenders reach fontDescent below it. Every
// width the plug-in can measure comes from here, and the renderer places glyphs at exactly
// these advances, so what is measured is what is drawn.
#pragma once

namespace xphost {

constexpr int kFontBasic = 0;
constexpr int kFontProportional = 18;

bool isProportional(int font);
int fontCharWidth(int font);     // proportional: the nominal average
int fontCharHeight(int font);
int fontDescent(int font);       // pixels of the height below the baseline
int charAdvance(int font, char c);
float measureText(int font, const char *text, int count);

}  // namespace xphost
