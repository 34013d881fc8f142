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
    int x = 0, y = 0;          // Text: lower-left of the first character
    int font = 0;
    std::string text;
    std::vector<Vertex> vertices;   // Shape
    bool blend = false;        // alpha blending was on (XPLMSetGraphicsState)
    bool clipped = false;      // scissor test was on; clip is the scissor box
    ScreenRect clip;
};

struct DisplayList {
    std::vector<DrawCommand> commands;

    void clear() { commands.clear(); }
    std::vector<const DrawCommand *> ofKind(DrawKind kind) const;
    std::vector<std::string> texts() const;
    bool drewText(const std::string &text) const;
};

// The list the drawing calls append to. WidgetSystem::drawFrame clears it at the start of a frame.
DisplayList &currentDisplayList();

// The simulated main window: its size (XPLMGetScreenSize) and the last mouse position.
struct ScreenState {
    int width = 1024, height = 768;
    int mouseX = 0, mouseY = 0;
};
ScreenState &screenState();

// Forgets the frame, the GL state, textures and the mouse; the screen goes back to 1024 x 768.
void resetDrawing();

// Appends a command stamped with the current scissor and blending state.
void record(DrawCommand command);

// The colour last set with glColor*, which tints the art drawn after it.
Color currentGlColor();

}  // namespace xphost
