// The two UI fonts' metrics. X-Plane's own bitmap fonts are not available, so the host fixes
// sizes close to X-Plane 11's UI: a 7 x 10 monospaced basic font and a proportional font of the
// same height. Every width the plug-in can measure comes from here, and the renderer places
// glyphs at exactly these advances, so what is measured is what is drawn.
#pragma once

namespace xphost {

constexpr int kFontBasic = 0;
constexpr int kFontProportional = 18;

bool isProportional(int font);
int fontCharWidth(int font);     // proportional: the nominal average
int fontCharHeight(int font);
int charAdvance(int font, char c);
float measureText(int font, const char *text, int count);

}  // namespace xphost
