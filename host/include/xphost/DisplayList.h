// What one simulated frame drew, kept as a list of commands so that tests can read it back and
// the renderer can turn it into a screenshot. The UI art is recorded by meaning (window, element,
// track with their styles), not as pixels: the renderer decides what X-Plane's art looks like.
#pragma once

#include <string>
#include <vector>

namespace xphost {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// Screen rectangle in GL orientation: y grows upward, top > bottom, edges inclusive.
struct ScreenRect {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    bool operator==(const ScreenRect &o) const {
        return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
    }
    bool operator!=(const ScreenRect &o) const { return !(*this == o); }
};

enum class DrawKind { Window, Element, Track, Text, DarkBox, Shape };

struct Vertex {
    float x = 0, y = 0;
    Color color;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    ScreenRect rect;           // Window, Element, Track, DarkBox
    int style = 0;             // window/element/track style, or the GL primitive of a Shape
    bool lit = false;
    int min = 0, max = 0, value = 0;   // Track
    Color color;               // Text colour, or the GL colour current when art was drawn
    int x = 0, y = 0;          // Text: the first character's left edge on the baseline
    int font = 0;
    int wrapWidth = 0;         // Text: the word-wrap width it was drawn with, 0 for none
    std::string text;
    std::vector<Vertex> vertices;   // Shape
    bool blend = false;        // alpha blending was on (XPLMSetGraphicsState)
    int textureUnits = 0;      // texture units on (XPLMSetGraphicsState): a shape drawn with
                               // one on would be textured with whatever is bound
    bool clipped = false;      // scissor test was on; clip is the scissor box
    ScreenRect clip;
    void *widget = nullptr;    // the widget whose xpMsg_Draw (or Paint) drew it, null outside one
    void *surface = nullptr;   // null: the main screen; else the window in the headset or popped
                               // out whose own view it was drawn into
};

// One call of the graphics state API (XPLMSetGraphicsState, XPLMBindTexture2d, XPLMGetTexture)
// or of immediate-mode GL, with its arguments in order, as a plug-in made it.
struct GlCall {
    std::string function;
    std::vector<double> args;
    void *widget = nullptr;    // as DrawCommand::widget

    std::string text() const;  // "glColor4f(1, 1, 1, 0.25)", for failure messages
};

struct DisplayList {
    std::vector<DrawCommand> commands;
    std::vector<GlCall> glCalls;

    void clear() {
        commands.clear();
        glCalls.clear();
    }
    std::vector<const DrawCommand *> ofKind(DrawKind kind) const;
    std::vector<const DrawCommand *> drawnBy(const void *widget) const;
    std::vector<GlCall> callsBy(const void *widget) const;
    std::vector<std::string> texts() const;
    std::vector<std::string> textsBy(const void *widget) const;   // e.g. a list box's rows, top down
    bool drewText(const std::string &text) const;
};

}  // namespace xphost
