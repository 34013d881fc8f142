#include "widgets/ClassHelpers.h"

#include <string>

#include "drawing/Fonts.h"
#include "drawing/GlSubset.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

Box boxOf(XPWidgetID w) {
    Box b;
    XPGetWidgetGeometry(w, &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

intptr_t prop(XPWidgetID w, int property) { return XPGetWidgetProperty(w, property, nullptr); }

std::string textOf(XPWidgetID w) {
    const int length = XPGetWidgetDescriptor(w, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    XPGetWidgetDescriptor(w, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

bool isMouse(int message) {
    return message == xpMsg_MouseDown || message == xpMsg_MouseDrag || message == xpMsg_MouseUp;
}

void drawText(palette::Rgb rgb, int x, int y, const std::string &text, int font) {
    float color[3] = {rgb.r, rgb.g, rgb.b};
    XPLMDrawString(color, x, y, text.c_str(), nullptr, font);
}

int textWidth(const std::string &text, int font) {
    return static_cast<int>(XPLMMeasureString(font, text.c_str(), static_cast<int>(text.size())));
}

int centredBaseline(const Box &b, int font) {
    int height = 0;
    XPLMGetFontDimensions(font, nullptr, &height, nullptr);
    return b.bottom + (b.height() - height) / 2 + fontDescent(font);
}

void fillRect(int left, int bottom, int right, int top, float r, float g, float b, float a) {
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4f(r, g, b, a);
    glBegin(kGlQuads);
    glVertex2i(left, bottom);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glEnd();
    glColor4f(1, 1, 1, 1);
}

}  // namespace xphost::standard
