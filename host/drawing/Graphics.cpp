// XPLMGraphics, the screen/mouse part of XPLMDisplay and the immediate-mode OpenGL subset a
// plug-in's custom widgets use. Nothing reaches a GPU: every call updates a small GL state or
// appends to the frame's display list.
#include <cstdio>
#include <string>

#include "drawing/Graphics.h"
#include "drawing/Fonts.h"
#include "drawing/GlSubset.h"
#include "xpsdk/XplmCore.h"

namespace xphost {

namespace {

constexpr unsigned kGlScissorTest = ZR_GL_SCISSOR_TEST;
constexpr unsigned kGlBlend = 0x0BE2;
constexpr int kTextureUnits = 4;
constexpr int kFirstGeneratedTexture = 100;   // above the numbers XPLMGetTexture hands out

struct GlState {
    Color color;
    bool scissor = false;
    ScreenRect scissorBox;
    bool blend = false;
    bool inPrimitive = false;
    DrawCommand primitive;
    int boundTextures[kTextureUnits] = {};
    int nextTexture = kFirstGeneratedTexture;
    void *drawing = nullptr;
    int textureUnits = 0;
};

GlState &gl() {
    static GlState state;
    return state;
}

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

void addVertex(float x, float y) {
    if (gl().inPrimitive) gl().primitive.vertices.push_back({x, y, gl().color});
}

}  // namespace

DisplayList &currentDisplayList() {
    static DisplayList list;
    return list;
}

ScreenState &screenState() {
    static ScreenState state;
    return state;
}

void resetDrawing() {
    currentDisplayList().clear();
    screenState() = ScreenState{};
    gl() = GlState{};
}

void record(DrawCommand command) {
    command.blend = gl().blend;
    command.textureUnits = gl().textureUnits;
    command.clipped = gl().scissor;
    command.clip = gl().scissorBox;
    command.widget = gl().drawing;
    currentDisplayList().commands.push_back(std::move(command));
}

void recordCall(const char *function, std::vector<double> args) {
    currentDisplayList().glCalls.push_back(GlCall{function, std::move(args), gl().drawing});
}

void setDrawingWidget(void *widget) { gl().drawing = widget; }
void *drawingWidget() { return gl().drawing; }

void setScissor(bool on, const ScreenRect &box) {
    gl().scissor = on;
    gl().scissorBox = box;
}

void leaveUiArtState() {
    gl().textureUnits = 1;
    gl().blend = true;
}

Color currentGlColor() { return gl().color; }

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

// --- the OpenGL subset (GlSubset.h) -----------------------------------------------------------
// On 64-bit Windows APIENTRY is empty, so these names and signatures match opengl32's.

ZR_SDK_EXPORT void glBegin(unsigned int mode) {
    recordCall("glBegin", {double(mode)});
    gl().inPrimitive = true;
    gl().primitive = DrawCommand{};
    gl().primitive.kind = DrawKind::Shape;
    gl().primitive.style = static_cast<int>(mode);
}

ZR_SDK_EXPORT void glEnd(void) {
    recordCall("glEnd", {});
    if (!gl().inPrimitive) return;
    gl().inPrimitive = false;
    record(std::move(gl().primitive));
}

ZR_SDK_EXPORT void glVertex2i(int x, int y) {
    recordCall("glVertex2i", {double(x), double(y)});
    addVertex(static_cast<float>(x), static_cast<float>(y));
}
ZR_SDK_EXPORT void glVertex2f(float x, float y) {
    recordCall("glVertex2f", {x, y});
    addVertex(x, y);
}
ZR_SDK_EXPORT void glColor3f(float r, float g, float b) {
    recordCall("glColor3f", {r, g, b});
    gl().color = {r, g, b, 1};
}
ZR_SDK_EXPORT void glColor4f(float r, float g, float b, float a) {
    recordCall("glColor4f", {r, g, b, a});
    gl().color = {r, g, b, a};
}
ZR_SDK_EXPORT void glColor3fv(const float *v) {
    if (!v) return;
    recordCall("glColor3fv", {v[0], v[1], v[2]});
    gl().color = {v[0], v[1], v[2], 1};
}
ZR_SDK_EXPORT void glColor4fv(const float *v) {
    if (!v) return;
    recordCall("glColor4fv", {v[0], v[1], v[2], v[3]});
    gl().color = {v[0], v[1], v[2], v[3]};
}

ZR_SDK_EXPORT void glScissor(int x, int y, int width, int height) {
    recordCall("glScissor", {double(x), double(y), double(width), double(height)});
    gl().scissorBox = {x, y, x + width - 1, y + height - 1};
}

ZR_SDK_EXPORT void glEnable(unsigned int cap) {
    recordCall("glEnable", {double(cap)});
    if (cap == kGlScissorTest) gl().scissor = true;
    if (cap == kGlBlend) gl().blend = true;
}

ZR_SDK_EXPORT void glDisable(unsigned int cap) {
    recordCall("glDisable", {double(cap)});
    if (cap == kGlScissorTest) gl().scissor = false;
    if (cap == kGlBlend) gl().blend = false;
}

}  // extern "C"
