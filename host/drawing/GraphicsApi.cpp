// XPLMGraphics and the screen/mouse part of XPLMDisplay. Nothing reaches a GPU: every call
// updates the drawing state (Graphics.h) or appends to the frame's display list.
#include <cstdio>
#include <string>

#include "drawing/Fonts.h"
#include "drawing/Graphics.h"
#include "xpsdk/XplmCore.h"

namespace xphost {

namespace {

Color rgb(const float *c) { return c ? Color{c[0], c[1], c[2], 1} : Color{}; }

void recordText(const float *colorRgb, int x, int y, std::string text, int font, int wrapWidth) {
    DrawCommand command;
    command.kind = DrawKind::Text;
    command.color = rgb(colorRgb);
    command.x = x;
    command.y = y;
    command.font = font;
    command.wrapWidth = wrapWidth;
    command.text = std::move(text);
    record(std::move(command));
    leaveUiArtState();
}

}  // namespace

}  // namespace xphost

using namespace xphost;

extern "C" {

XPLM_API void XPLMSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting, int inEnableAlphaTesting,
                                   int inEnableAlphaBlending, int inEnableDepthTesting, int inEnableDepthWriting) {
    recordCall("XPLMSetGraphicsState", {double(inEnableFog), double(inNumberTexUnits), double(inEnableLighting),
                                        double(inEnableAlphaTesting), double(inEnableAlphaBlending),
                                        double(inEnableDepthTesting), double(inEnableDepthWriting)});
    gl().blend = inEnableAlphaBlending != 0;
    gl().textureUnits = inNumberTexUnits;
}

XPLM_API void XPLMBindTexture2d(int inTextureNum, int inTextureUnit) {
    recordCall("XPLMBindTexture2d", {double(inTextureNum), double(inTextureUnit)});
    if (inTextureUnit >= 0 && inTextureUnit < kTextureUnits) gl().boundTextures[inTextureUnit] = inTextureNum;
}

XPLM_API void XPLMGenerateTextureNumbers(int *outTextureIDs, int inCount) {
    for (int i = 0; outTextureIDs && i < inCount; ++i) outTextureIDs[i] = gl().nextTexture++;
}

// The sim's own textures get small fixed names; assumed always loaded.
XPLM_API int XPLMGetTexture(XPLMTextureID inTexture) {
    recordCall("XPLMGetTexture", {double(inTexture)});
    return inTexture >= 0 && inTexture <= 4 ? inTexture + 1 : 0;
}

XPLM_API void XPLMDrawTranslucentDarkBox(int inLeft, int inTop, int inRight, int inBottom) {
    DrawCommand command;
    command.kind = DrawKind::DarkBox;
    command.rect = {inLeft, inBottom, inRight, inTop};
    record(std::move(command));
}

// (x, y) is where the first character's baseline starts. A wrapped string breaks at the last
// space that fits the width (or inside a word longer than it) and each line continues one
// character height lower (assumed: the SDK says only that lines wrap).
XPLM_API void XPLMDrawString(float *inColorRGB, int inXOffset, int inYOffset, const char *inChar,
                             int *inWordWrapWidth, XPLMFontID inFontID) {
    if (!inChar) return;
    std::string text(inChar);
    const int wrap = inWordWrapWidth && *inWordWrapWidth > 0 ? *inWordWrapWidth : 0;
    if (!wrap) {
        recordText(inColorRGB, inXOffset, inYOffset, text, inFontID, 0);
        return;
    }
    int y = inYOffset;
    while (!text.empty()) {
        size_t fit = 0;
        int width = 0;
        while (fit < text.size() && width + charAdvance(inFontID, text[fit]) <= wrap)
            width += charAdvance(inFontID, text[fit++]);
        if (fit == 0) fit = 1;
        size_t cut = fit;
        if (fit < text.size()) {
            size_t space = text.rfind(' ', fit);
            if (space != std::string::npos && space > 0) cut = space;
        }
        recordText(inColorRGB, inXOffset, y, text.substr(0, cut), inFontID, wrap);
        text.erase(0, cut);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        y -= fontCharHeight(inFontID);
    }
}

// Assumed layout: the integer part padded to inDigits with spaces, '+' shown when asked.
XPLM_API void XPLMDrawNumber(float *inColorRGB, int inXOffset, int inYOffset, double inValue, int inDigits,
                             int inDecimals, int inShowSign, XPLMFontID inFontID) {
    if (inDecimals < 0) inDecimals = 0;
    int width = inDigits + (inDecimals > 0 ? inDecimals + 1 : 0) + (inShowSign || inValue < 0 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, inShowSign ? "%+*.*f" : "%*.*f", width, inDecimals, inValue);
    recordText(inColorRGB, inXOffset, inYOffset, text, inFontID, 0);
}

XPLM_API void XPLMGetFontDimensions(XPLMFontID inFontID, int *outCharWidth, int *outCharHeight,
                                    int *outDigitsOnly) {
    if (outCharWidth) *outCharWidth = fontCharWidth(inFontID);
    if (outCharHeight) *outCharHeight = fontCharHeight(inFontID);
    if (outDigitsOnly) *outDigitsOnly = 0;
}

XPLM_API float XPLMMeasureString(XPLMFontID inFontID, const char *inChar, int inNumChars) {
    return measureText(inFontID, inChar, inNumChars);
}

XPLM_API void XPLMGetScreenSize(int *outWidth, int *outHeight) {
    if (outWidth) *outWidth = screenState().width;
    if (outHeight) *outHeight = screenState().height;
}

XPLM_API void XPLMGetMouseLocation(int *outX, int *outY) {
    if (outX) *outX = screenState().mouseX;
    if (outY) *outY = screenState().mouseY;
}

}  // extern "C"
