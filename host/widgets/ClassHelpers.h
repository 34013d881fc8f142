// What the standard widget classes share: a widget's box, properties and text read through the
// library's own calls, the mouse and key records of a message, and drawing a string or a
// filled rectangle the way the shipped classes do.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/Palette.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

constexpr unsigned kGlLines = 1;
constexpr unsigned kGlQuads = 7;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

Box boxOf(void *widget);
std::intptr_t prop(void *widget, int property);
std::string textOf(void *widget);
bool isMouse(int message);
// The mouse state a mouse message points to.
inline const XPMouseState_t &mouseOf(std::intptr_t param) { return *reinterpret_cast<const XPMouseState_t *>(param); }

void drawText(palette::Rgb rgb, int x, int y, const std::string &text, int font);
int textWidth(const std::string &text, int font);
// The baseline that centres a line of the font's height (descenders included) in the box.
int centredBaseline(const Box &b, int font);
void fillRect(int left, int bottom, int right, int top, float r, float g, float b, float a);

}  // namespace xphost::standard
