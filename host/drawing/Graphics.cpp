// The drawing state behind the XPLM graphics calls (GraphicsApi.cpp) and the gl* subset
// (GlSubset.cpp): the frame being recorded, the screen and the GL state.
#include "drawing/Graphics.h"

namespace xphost {

GlState &gl() {
    static GlState state;
    return state;
}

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

namespace {

ScreenRect shifted(ScreenRect r) {
    r.left -= gl().originX;
    r.right -= gl().originX;
    r.bottom -= gl().originY;
    r.top -= gl().originY;
    return r;
}

}  // namespace

DrawingInto::DrawingInto(void *surface, int originX, int originY)
    : surface_(gl().surface), x_(gl().originX), y_(gl().originY) {
    gl().surface = surface;
    gl().originX = originX;
    gl().originY = originY;
}

DrawingInto::~DrawingInto() {
    gl().surface = surface_;
    gl().originX = x_;
    gl().originY = y_;
}

// Coordinates are the drawer's (boxels in a modern window); the list keeps the surface's pixels,
// as the GL transform X-Plane sets up would. A plug-in's glScissor is in pixels already.
void record(DrawCommand command) {
    command.rect = shifted(command.rect);
    command.x -= gl().originX;
    command.y -= gl().originY;
    for (Vertex &v : command.vertices) {
        v.x -= static_cast<float>(gl().originX);
        v.y -= static_cast<float>(gl().originY);
    }
    command.surface = gl().surface;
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
    gl().scissorBox = shifted(box);
}

void leaveUiArtState() {
    gl().textureUnits = 1;
    gl().blend = true;
}

Color currentGlColor() { return gl().color; }

}  // namespace xphost
